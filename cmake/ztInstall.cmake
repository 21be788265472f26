# cmake --install: bin/ (zt.dll and the mingw run-time DLLs), lib/ (import
# library, CMake package, pkg-config file) and include/zt/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS zt EXPORT ztTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zt DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${ZT_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ZT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zt)
install(EXPORT ztTargets NAMESPACE zt:: DESTINATION ${ZT_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ztConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ztConfig.cmake INSTALL_DESTINATION ${ZT_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ztConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ztConfig.cmake ${PROJECT_BINARY_DIR}/ztConfigVersion.cmake
  DESTINATION ${ZT_CMAKE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/zt.pc.in ${PROJECT_BINARY_DIR}/zt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
