# Run by cpack after it has installed the package's files into its staging
# tree: adds the copyright and changelog Debian wants beside every package's
# files, and compresses the manual pages as Debian keeps them (gzip -9, no
# name or time inside, so the package is the same each time it is made).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${usr}/bin")
  message(FATAL_ERROR "no staged files in ${usr}")
endif()
file(COPY ${CPACK_TILMORA_DEBIAN_DOCS} DESTINATION "${usr}/share/doc/tilmora"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB pages "${usr}/share/man/man*/*.[1-9]")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
