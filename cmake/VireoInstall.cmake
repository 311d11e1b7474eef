# Installs the libraries and their headers as a CMake package, so that
# another project can say find_package(Vireo) and link vireo::vireo,
# vireo::tabula and (when it is built) vireo::ferry.
include(CMakePackageConfigHelpers)

set(VIREO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vireo)

set(vireo_installed_targets vireo)
install(FILES ${PROJECT_SOURCE_DIR}/platform/include/vireo.h ${PROJECT_SOURCE_DIR}/platform/include/vireo_automation.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The topic headers vireo.h is assembled from.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/vireo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(part tabula ferry)
  if(TARGET ${part})
    list(APPEND vireo_installed_targets ${part})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${part}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endif()
endforeach()

install(TARGETS ${vireo_installed_targets} EXPORT VireoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VireoTargets NAMESPACE vireo:: DESTINATION ${VIREO_INSTALL_CMAKEDIR})

set(VIREO_PKG_DEPENDENCIES "CAIRO:cairo PIXMAN:pixman-1 FONTCONFIG:fontconfig FREETYPE:freetype2 WEBSOCKETS:libwebsockets")
if(VIREO_HAVE_SDL)
  string(APPEND VIREO_PKG_DEPENDENCIES " SDL2:sdl2 X11:x11")
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VireoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VireoConfig.cmake INSTALL_DESTINATION ${VIREO_INSTALL_CMAKEDIR})
# Before 1.0 a minor version may change the interface, so only the same
# minor version is compatible; from 1.0 on, the same major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(vireo_compatibility SameMinorVersion)
else()
  set(vireo_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VireoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${vireo_compatibility})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VireoConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VireoConfigVersion.cmake
        DESTINATION ${VIREO_INSTALL_CMAKEDIR})

# pkg-config files beside the CMake package, for projects built without
# CMake: `pkg-config --static --cflags --libs ferry tabula vireo`. The
# libraries are static, so what they link comes under Requires.private and
# Libs.private. The prefix is found from the file's own place, so the
# files hold for any --prefix given to cmake --install.
# (An absolute library or include folder is written as it stands.)
file(RELATIVE_PATH vireo_up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" vireo_up "${vireo_up}")
set(VIREO_PC_PREFIX "\${pcfiledir}/${vireo_up}")
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(VIREO_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(VIREO_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
set(VIREO_PC_REQUIRES_PRIVATE "pixman-1 cairo fontconfig freetype2 libwebsockets")
if(VIREO_HAVE_SDL)
  string(APPEND VIREO_PC_REQUIRES_PRIVATE " sdl2 x11")
endif()
set(VIREO_PC_LIBS_PRIVATE "-lm")
foreach(part vireo tabula ferry)
  if(TARGET ${part})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${part}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${part}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${part}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endforeach()
