# A Debian package of what `cmake --install` puts in place, under /usr:
#   cpack -G DEB --config build/CPackConfig.cmake   (scripts/package.sh)
# The dependencies come from the programs' own libraries (dpkg-shlibdeps);
# the desktop's caches (file types, applications, icons) are brought up to
# date by the triggers of their own packages, so the package carries no
# scripts of its own.
set(TILMORA_PACKAGE_MAINTAINER "Tilmora developers <tilmora@packages.invalid>"
  CACHE STRING "The Maintainer field of the Debian package: Name <address>")

# Debian wants its changelog and copyright beside every package's files.
set(deb_doc "${PROJECT_BINARY_DIR}/debian-doc")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${TILMORA_RELEASE_EPOCH})
string(TIMESTAMP TILMORA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${deb_doc}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${deb_doc}/changelog
  OUTPUT_FILE ${deb_doc}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
# They go only into the package (cmake/DebianFiles.cmake), never into a prefix.
set(CPACK_TILMORA_DEBIAN_DOCS
  ${PROJECT_SOURCE_DIR}/data/debian/copyright ${deb_doc}/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilmora)
set(CPACK_PACKAGE_VENDOR "Tilmora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TILMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for ZX Spectrum graphics")
set(CPACK_PACKAGE_DESCRIPTION
"Tilmora draws sprites, tiles, fonts and whole screens for the ZX Spectrum
under the colour rules of the real machine: 8x8 character cells, each with
its own ink, paper, bright and flash. A graphic holds up to 32 animation
frames and a mask.
.
Graphics are kept in Tilmora's own .tlm files or as .scr screen snapshots;
pictures (PNG, BMP, GIF, ...) are fitted to Spectrum cells. Everything is
exported as assembler source, C source or raw binary in the byte order a Z80
program wants, from the window or with the command-line tilmora-export.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Through DESTDIR, so that the install step leaves the desktop's caches alone.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TILMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icon lies in the hicolor theme, whose folders that package owns.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
# Debian's own files are added, and the manual pages compressed, in the
# package's staging tree, after the install step.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)
include(CPack)
