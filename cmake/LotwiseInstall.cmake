# Installing and packaging. The program and its shipped data files are
# installed as one folder, <prefix>/lib/lotwise, with a relative link to it in
# <prefix>/bin, so that the folder can move with its prefix. The marker file
# lotwise.installed in that folder tells the program that it is an installed
# copy: it then keeps every file it writes in the user's data folder
# ($XDG_DATA_HOME/lotwise) and only takes the shipped data files from its own
# folder. A copied folder without the marker, like the build's bin/, keeps
# everything beside the executable.

set(LOTWISE_INSTALL_DIR lib/lotwise)
set(lotwise_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(lotwise_debian ${PROJECT_SOURCE_DIR}/debian)

install(TARGETS lotwise RUNTIME DESTINATION ${LOTWISE_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/words.wdb ${PROJECT_SOURCE_DIR}/data/dictionary.wdb
              ${lotwise_packaging}/lotwise.installed
        DESTINATION ${LOTWISE_INSTALL_DIR})

# The link is made in the build tree and installed as a link (file(INSTALL)
# copies links as links), so that DESTDIR and CPack staging need nothing
# special.
set(lotwise_link_dir ${PROJECT_BINARY_DIR}/install-link)
file(MAKE_DIRECTORY ${lotwise_link_dir})
file(CREATE_LINK ../${LOTWISE_INSTALL_DIR}/lotwise ${lotwise_link_dir}/lotwise SYMBOLIC)
install(FILES ${lotwise_link_dir}/lotwise DESTINATION bin)

install(FILES ${PROJECT_SOURCE_DIR}/src/app/lotwise.desktop DESTINATION share/applications)
foreach(size 16 32 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/lotwise-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME lotwise.png)
endforeach()
install(FILES ${lotwise_packaging}/org.example.lotwise.metainfo.xml DESTINATION share/metainfo)

# debian/changelog is the one changelog, and debian/copyright the one
# copyright file, of both packages: dpkg-buildpackage's and CPack's.
# Debian wants the changelog and the manual page compressed with gzip -9n
# (-n keeps name and time out of the header, so that the same text always
# gives the same bytes). They are made with the program, so that building
# only the lotwise target is enough for cmake --install.
find_program(LOTWISE_GZIP gzip REQUIRED)
set(lotwise_docs_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(${lotwise_packaging}/lotwise.1.in ${lotwise_docs_dir}/lotwise.1 @ONLY)
add_custom_command(
  OUTPUT ${lotwise_docs_dir}/lotwise.1.gz
  COMMAND ${LOTWISE_GZIP} -9nc ${lotwise_docs_dir}/lotwise.1 > ${lotwise_docs_dir}/lotwise.1.gz
  DEPENDS ${lotwise_docs_dir}/lotwise.1
  VERBATIM)
add_custom_command(
  OUTPUT ${lotwise_docs_dir}/changelog.gz
  COMMAND ${LOTWISE_GZIP} -9nc ${lotwise_debian}/changelog > ${lotwise_docs_dir}/changelog.gz
  DEPENDS ${lotwise_debian}/changelog
  VERBATIM)
add_custom_target(lotwise_docs DEPENDS ${lotwise_docs_dir}/lotwise.1.gz ${lotwise_docs_dir}/changelog.gz)
add_dependencies(lotwise lotwise_docs)

install(FILES ${lotwise_docs_dir}/lotwise.1.gz DESTINATION share/man/man1)
install(FILES ${lotwise_debian}/copyright ${lotwise_docs_dir}/changelog.gz DESTINATION share/doc/lotwise)
install(FILES ${lotwise_packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME lotwise)

# CPack's Debian package: the same layout under /usr, and the fields of the
# binary package in debian/control, so that it says what the package built
# by dpkg-buildpackage says. dpkg-shlibdeps adds the Qt and C++ runtime
# packages, which debian/control leaves to ${shlibs:Depends}.
file(READ ${lotwise_debian}/control lotwise_control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lotwise_debian}/control)
string(REGEX REPLACE "\n#[^\n]*" "" lotwise_control "\n${lotwise_control}")
function(lotwise_control_field variable field)
  if(NOT lotwise_control MATCHES "\n${field}: ([^\n]*)")
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  # Without the substitution variables that only debhelper fills in.
  string(REGEX REPLACE "\\$\\{[^}]*\\}(, *)?" "" value "${CMAKE_MATCH_1}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lotwise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hollow Oak Works")
lotwise_control_field(CPACK_PACKAGE_CONTACT Maintainer)
lotwise_control_field(CPACK_DEBIAN_PACKAGE_SECTION Section)
lotwise_control_field(CPACK_DEBIAN_PACKAGE_PRIORITY Priority)
lotwise_control_field(CPACK_DEBIAN_PACKAGE_HOMEPAGE Homepage)
lotwise_control_field(CPACK_DEBIAN_PACKAGE_DEPENDS Depends)
lotwise_control_field(CPACK_DEBIAN_PACKAGE_RECOMMENDS Recommends)
# The summary is the first line of the description; CPack wants the rest as
# plain text, without the leading space and with " ." for an empty line.
if(NOT lotwise_control MATCHES "\nDescription: ([^\n]*)((\n [^\n]*)*)")
  message(FATAL_ERROR "debian/control has no Description field")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^\n " "" description "${CMAKE_MATCH_2}")
string(REPLACE "\n .\n " "\n\n" description "${description}")
string(REPLACE "\n " "\n" description "${description}")
set(CPACK_PACKAGE_DESCRIPTION "${description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Older versions could leave a scratch page behind in /usr/lib/lotwise. The
# prerm of debian/ without the place that debhelper fills in, which lintian
# would see in CPack's package as left unexpanded.
file(READ ${lotwise_debian}/prerm lotwise_prerm)
string(REGEX REPLACE "\n#[^\n]*\n#DEBHELPER#\n" "" lotwise_prerm "${lotwise_prerm}")
file(WRITE ${lotwise_docs_dir}/prerm "${lotwise_prerm}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lotwise_debian}/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${lotwise_docs_dir}/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
