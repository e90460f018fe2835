# cpack -G DEB in a build directory: a Debian package of what cmake --install
# puts in place (the programs, make-sample-bbs, the manual pages, the README and
# the copyright file), depending on the run-time libraries the programs link,
# as dpkg-shlibdeps finds them.
set(QX_PACKAGE_NAME quorvex-file-tools)
install(FILES README.md packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${QX_PACKAGE_NAME})

set(CPACK_PACKAGE_NAME ${QX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvex file area tools developers <maintainers@quorvex-file-tools.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file area tools for a Quorvex 2.00 bulletin board")
set(CPACK_PACKAGE_DESCRIPTION
    "tovask moves files between file areas and packs area databases, merrith changes one "
    "setting in many areas at once, pallidor reorders the area list and renumbers the "
    "database files. They read and write the BBS's own binary files byte for byte.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
