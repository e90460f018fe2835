# What cmake --install puts in place and what cpack -G DEB packs of it: the
# programs and make-sample-bbs, the manual pages, and the package's documents
# (README, copyright, changelog). Manual pages and the changelog are installed
# gzipped, as Debian policy wants them.
include(GNUInstallDirs)
set(QX_PACKAGE_NAME quorvex-file-tools)
set(QX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${QX_PACKAGE_NAME})
find_program(QX_GZIP gzip REQUIRED)

# Appends to the list `outputs` the file <OUTPUT_DIR>/<name of SOURCE>.gz, made
# at build time. gzip -n keeps no name or time in the header, so two builds
# give the same bytes.
function(qx_gzipped source output_dir outputs)
  get_filename_component(name ${source} NAME)
  set(copy ${output_dir}/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${QX_GZIP} -9nf ${copy}
                     DEPENDS ${source} VERBATIM)
  set(${outputs} ${${outputs}} ${copy}.gz PARENT_SCOPE)
endfunction()

set(manual_pages)
foreach(page tovask merrith pallidor make-sample-bbs)
  qx_gzipped(${PROJECT_SOURCE_DIR}/man/${page}.1 ${CMAKE_BINARY_DIR}/man manual_pages)
endforeach()
set(changelog)
qx_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc changelog)
add_custom_target(qx_gzipped_documents ALL DEPENDS ${manual_pages} ${changelog})

install(TARGETS tovask merrith pallidor make-sample-bbs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/copyright ${changelog} DESTINATION ${QX_DOC_DIR})

# cpack -G DEB in a build directory: a Debian package of what cmake --install
# puts in place, depending on the run-time libraries the programs link, as
# dpkg-shlibdeps finds them. The version is the project's: a native package,
# whose changelog is packaging/changelog.
set(CPACK_PACKAGE_NAME ${QX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvex file area tools developers <maintainers@quorvex-file-tools.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file area tools for a Quorvex 2.00 bulletin board")
# One string with its own line breaks: the lines of the package's long
# description, each shorter than the 80 columns apt shows.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "tovask moves files between file areas and packs area databases,\n"
       "merrith changes one setting in many areas at once, pallidor reorders\n"
       "the area list and renumbers the database files. They read and write\n"
       "the BBS's own binary files byte for byte.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
