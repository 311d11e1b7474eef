#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds a small separate
# project against it with find_package(Vireo), the way another project
# would use the controls; the consumer opens and closes the window system.
# Usage: install_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
for f in include/vireo.h include/vireo/types.h include/vireo/windows.h include/vireo/controls.h \
         include/vireo/painting.h include/vireo/dialogs.h include/vireo_automation.h lib/cmake/Vireo/VireoConfig.cmake lib/cmake/Vireo/VireoTargets.cmake; do
  if [ ! -f "$work/prefix/$f" ] && [ ! -f "$work/prefix/${f/lib\//lib64/}" ]; then
    echo "FAIL: $f was not installed"; cat "$work/install.log"; exit 1
  fi
done

mkdir -p "$work/consumer"
# The consumer asks for the version being built (major.minor), and the
# library, the package's version file and the pkg-config files must agree.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for pc in vireo tabula ferry; do
  if [ -f "$src/$pc/CMakeLists.txt" ] || [ "$pc" = vireo ]; then
    got="$(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib64/pkgconfig" pkg-config --modversion "$pc" 2>&1 || true)"
    if [ "$got" != "$version" ]; then
      echo "FAIL: pkg-config --modversion $pc is '$got', not $version"; exit 1
    fi
  fi
done
cat >"$work/consumer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(VireoConsumer CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Vireo ${version%.*} REQUIRED)
add_executable(consumer main.cpp)
target_compile_definitions(consumer PRIVATE PACKAGE_VERSION="\${Vireo_VERSION}")
target_link_libraries(consumer PRIVATE vireo::vireo)
foreach(part tabula ferry)
  if(TARGET vireo::\${part})
    message(STATUS "consumer: found vireo::\${part}")
  endif()
endforeach()
if(TARGET vireo::tabula)
  target_link_libraries(consumer PRIVATE vireo::tabula)
  target_compile_definitions(consumer PRIVATE HAVE_TABULA)
endif()
if(TARGET vireo::ferry)
  target_link_libraries(consumer PRIVATE vireo::ferry)
  target_compile_definitions(consumer PRIVATE HAVE_FERRY)
endif()
CMAKE
cat >"$work/consumer/main.cpp" <<'CPP'
#include <cstring>
#include <vireo.h>
#include <vireo_automation.h>
#ifdef HAVE_TABULA
#include <tabula.h>
#endif
#ifdef HAVE_FERRY
#include <cstdint>
#include <ferry.h>
// The README's owner: accepts every drop as a move.
static vireo::MResult ownerProc(vireo::Window window, vireo::Message message, vireo::MParam param1,
                                vireo::MParam param2) {
    switch (message) {
    case vireo::MSG_CONTROL:
        if (vireo::hiUShort(param1) == FERRYN_QUERYDROP)
            return vireo::makeParam(std::uint16_t{1}, FERRYMODE_MOVE);
        break;
    default:
        break;
    }
    return vireo::defaultWindowProc(window, message, param1, param2);
}
#endif
int main() {
    vireo::automation::useHeadless(640, 480);
    vireo::AppHandle app = vireo::initialize(0);
    bool ok = app && vireo::querySysValue(vireo::SYS_CXSCREEN) == 640 &&
              std::strcmp(vireo::version(), PACKAGE_VERSION) == 0;
#ifdef HAVE_TABULA
    // The README's example: a three-column control with one row.
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = "Title!Author!Publisher";
    info.columnCount = 3;
    info.delimiter = '!';
    vireo::Window grid = TabulaCreateWindow(vireo::WINDOW_DESKTOP, vireo::WINDOW_DESKTOP, vireo::STYLE_VISIBLE,
                                            10, 40, 400, 200, vireo::WINDOW_TOP, 500, &info);
    vireo::sendMessage(grid, vireo::LIST_INSERTITEM, vireo::makeParam(vireo::LIST_END, 0),
                       vireo::paramFromPtr("Practical C++ Design!Anna Kessler!Harbour Press"));
    ok = ok && grid && vireo::sendMessage(grid, vireo::LIST_QUERYITEMCOUNT, 0, 0) == 1;
#endif
#ifdef HAVE_FERRY
    // The README's example: a list box with drag and drop, its pointers carried.
    vireo::registerClass(app, "ConsumerDialog", ownerProc, 0, 8);
    vireo::Window dialog = vireo::createWindow(vireo::WINDOW_DESKTOP, "ConsumerDialog", "", vireo::STYLE_VISIBLE,
                                               0, 0, 600, 400, vireo::WINDOW_NULL, vireo::WINDOW_TOP, 1, nullptr,
                                               nullptr);
    vireo::Window list = vireo::createWindow(dialog, vireo::CLASS_LISTBOX, "", vireo::STYLE_VISIBLE,
                                             10, 40, 200, 240, dialog, vireo::WINDOW_TOP, 101, nullptr, nullptr);
    ok = ok && FerryInitialize(list, vireo::Module{});
    vireo::Pointer move = vireo::loadPointer(vireo::Module{}, FERRYPTR_MOVE);
    ok = ok && move && vireo::destroyPointer(move);
#endif
    return ok && vireo::terminate(app) ? 0 : 1;
}
CPP

# A sanitized build's library needs the sanitizer runtime in the consumer too.
flags=""
if grep -q '^VIREO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  flags="-fsanitize=address,undefined"
fi
if ! cmake -S "$work/consumer" -B "$work/consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
       -DCMAKE_CXX_FLAGS="$flags" >"$work/configure.log" 2>&1; then
  echo "FAIL: the consumer project did not configure"; cat "$work/configure.log"; exit 1
fi
if ! cmake --build "$work/consumer/build" >"$work/build.log" 2>&1; then
  echo "FAIL: the consumer project did not build"; cat "$work/build.log"; exit 1
fi
# Every library part in the source tree must be exported too.
for part in tabula ferry; do
  if compgen -G "$src/$part/src/*.cpp" >/dev/null && ! grep -q "found vireo::$part" "$work/configure.log"; then
    echo "FAIL: vireo::$part is built but not exported"; cat "$work/configure.log"; exit 1
  fi
done
if ! VIREO_BACKEND=headless "$work/consumer/build/consumer"; then
  echo "FAIL: the consumer program failed"; exit 1
fi
echo "install_package: find_package(Vireo) consumer built and ran"
