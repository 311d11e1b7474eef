#!/usr/bin/env bash
# A project that takes this source tree in with FetchContent (from a local
# folder, no network) builds and runs a program linking vireo::tabula and
# vireo::ferry, and builds none of the tree's own tests, benchmarks or
# programs.
# Usage: fetch_content.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(FetchConsumer CXX)
set(CMAKE_CXX_STANDARD 20)
include(FetchContent)
FetchContent_Declare(vireo SOURCE_DIR "$src")
FetchContent_MakeAvailable(vireo)
add_executable(consumer main.cpp)
target_link_libraries(consumer PRIVATE vireo::tabula vireo::ferry)
CMAKE
cat >"$work/project/main.cpp" <<'CPP'
#include <cstring>
#include <ferry.h>
#include <tabula.h>
#include <vireo.h>
#include <vireo_automation.h>
int main() {
    vireo::automation::useHeadless(640, 480);
    vireo::AppHandle app = vireo::initialize(0);
    TabulaInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = TABULAINFO_SIZE;
    info.titles = "Title!Author";
    info.columnCount = 2;
    info.delimiter = '!';
    vireo::Window grid = TabulaCreateWindow(vireo::WINDOW_DESKTOP, vireo::WINDOW_DESKTOP, vireo::STYLE_VISIBLE,
                                            10, 10, 300, 200, vireo::WINDOW_TOP, 500, &info);
    vireo::sendMessage(grid, vireo::LIST_INSERTITEM, vireo::lowParam(vireo::LIST_END),
                       vireo::paramFromPtr("Dune!Frank Herbert"));
    bool ok = app && FerryInitialize(grid, vireo::Module{}) &&
              vireo::sendMessage(grid, vireo::LIST_QUERYITEMCOUNT, 0, 0) == 1 && *vireo::version() != '\0';
    return ok && vireo::terminate(app) ? 0 : 1;
}
CPP

# Under a sanitized build the consumer and the tree it builds are
# sanitized alike.
flags=()
if grep -q '^VIREO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  flags=(-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined")
fi
# The fetched libraries build in batches, as ./run builds them, to keep the
# test short.
if ! cmake -S "$work/project" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
       -DVIREO_UNITY_BUILD=ON "${flags[@]}" >"$work/configure.log" 2>&1; then
  echo "FAIL: the FetchContent project did not configure"; cat "$work/configure.log"; exit 1
fi
# Only the libraries come along: no test, benchmark or program targets.
targets="$(cmake --build "$work/build" --target help)"
for target in test_listbox bench_tabula bookgrid program_main; do
  if grep -q "^$target:" <<<"$targets"; then
    echo "FAIL: the fetched tree defines its own target $target"; exit 1
  fi
done
if ! cmake --build "$work/build" -j 2 --target consumer >"$work/build.log" 2>&1; then
  echo "FAIL: the FetchContent project did not build"; tail -n 40 "$work/build.log"; exit 1
fi
if ! VIREO_BACKEND=headless "$work/build/consumer"; then
  echo "FAIL: the FetchContent consumer failed"; exit 1
fi
echo "fetch_content: FetchContent_Declare(vireo SOURCE_DIR ...) consumer built and ran"
