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

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VireoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VireoConfig.cmake INSTALL_DESTINATION ${VIREO_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VireoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VireoConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VireoConfigVersion.cmake
        DESTINATION ${VIREO_INSTALL_CMAKEDIR})
