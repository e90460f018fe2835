# The project's version for the code: qx_version.h, which the programs' titles,
# their --version lines and make-sample-bbs include; the package takes the same
# version (qx_package.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/qx_version.h.in
               ${CMAKE_BINARY_DIR}/generated/qx_version.h @ONLY)
add_library(qx_version INTERFACE)
target_include_directories(qx_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
