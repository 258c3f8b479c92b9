# The installed program and its Debian package: the program in bin, the
# manual page (compressed, as Debian keeps them) and the demo data that a
# new user copies to start from.
include(GNUInstallDirs)

install(TARGETS brelkin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

find_program(GZIP_PROGRAM gzip REQUIRED)
set(BRELKIN_MAN_PAGE ${CMAKE_BINARY_DIR}/brelkin.1.gz)
add_custom_command(OUTPUT ${BRELKIN_MAN_PAGE}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/doc/brelkin.1 > ${BRELKIN_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/brelkin.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(brelkin_man ALL DEPENDS ${BRELKIN_MAN_PAGE})
install(FILES ${BRELKIN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brelkin/demo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brelkin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "observations of variable stars on an 80 x 25 text screen")
set(CPACK_PACKAGE_DESCRIPTION
  "brelkin keeps the observations of variable stars: one star file per star,
estimates, imports, light curves, reports and sunspot counts, in a German
text-screen program with a menu bar for the terminal.")
set(CPACK_PACKAGE_CONTACT "brelkin developers <brelkin@localhost>")
set(CPACK_PACKAGE_FILE_NAME brelkin)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
