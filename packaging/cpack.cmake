# `make package`: one Debian package, vendril_<version>_<arch>.deb, holding everything the
# install rules put under /usr. Its dependencies are computed by dpkg-shlibdeps from the
# programs and the library, so they follow whatever Qt the build linked.

set(VENDRIL_PACKAGE_MAINTAINER "Vendril developers <vendril@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendril)
set(CPACK_PACKAGE_VENDOR "Vendril developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VENDRIL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the computed ones: the font the windows are drawn in, whose sizes their boxes fit, the
# SQLite driver of the journal, which Qt loads as a plugin that dpkg-shlibdeps cannot see, and
# Qt's own translations, which word the standard buttons, file dialog and calendar in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6sql6-sqlite, qt6-translations-l10n")
# The central store of a team's journals is optional: Qt loads its driver when journal.conf
# names a store. The font formhost shows a classic form's Chinese, Japanese and Korean captions
# in: without it they come in whatever font has the glyphs, and may overflow their boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, fonts-wqy-microhei")
# A package holding a shared library in the system's library folder carries its shlibs file
# and a trigger that refreshes the loader's cache. (CPack also writes postinst and postrm
# scripts that run ldconfig themselves; they do no harm beside the trigger.)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders are created 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "data exchange with multi-tariff electricity meters")
# The summary above is the first line; CPack puts it before this.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Vendril is the operator program for service staff who work with multi-tariff
electricity meters wired to a serial port (COM1 to COM4). It reads the energy
registers, the tariff switching times, the weekly tariff schedule and the meter
clock; it sets the clock, clears the meter, switches summer time and writes the
tariff schedule. Its user interface is Russian; it starts from the menu.
.
Opening a serial port needs membership of the dialout group, the one step to
take by hand after installing: sudo adduser $USER dialout, then log in again.
.
The package also holds metersim, a simulated meter on a pseudo-terminal for
trying Vendril without hardware, and the Tenbrace control library
(libtenbrace.so) with formhost, a small form host that registers it and runs
forms using its Anchorel control.")

include(CPack)
