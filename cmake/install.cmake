# Installing and packaging.
#
# `cmake --install` lays out a program folder: velmarion, velmarion-cli, LANGUAGE/ with the shipped
# language files and flags, velmarion_mibs.txt with the built-in MIB names, LICENSE, and share/ with
# the desktop entry, the AppStream metainfo and the icons. The programs find their folder at run time,
# so it may be anywhere. They write into it only
# when it holds the marker file velmarion.portable (a portable copy); otherwise they keep their files
# in the user's data and configuration folders, even when they could write the program folder.
#
# CPack makes two packages of it:
#   velmarion-VERSION-Linux.tar.gz  the program folder itself with the marker and a README, to unpack
#                                   anywhere and run: a portable copy;
#   velmarion_VERSION_ARCH.deb      the program folder as /opt/velmarion, without the marker, with both
#                                   programs linked into /usr/bin, and the desktop entry, metainfo,
#                                   icons, manual pages, bash completion and Debian's copyright,
#                                   changelog and lintian overrides under /usr/share.

set(VELMARION_PACKAGE_FOLDER /opt/velmarion CACHE PATH "Program folder that the .deb installs")
# A program folder rather than a Unix tree: without --prefix it goes where the .deb puts it.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX ${VELMARION_PACKAGE_FOLDER} CACHE PATH "Program folder to install into" FORCE)
endif()
set(VELMARION_PACKAGE_CONTACT "Velmarion developers <velmarion@korvex.com>" CACHE STRING
    "Maintainer named in the .deb")

# Components: `program` is in both packages; `portable` (desktop entry, metainfo, icons, manual pages,
# bash completion and LICENSE inside the program folder) only in the archive; `archive` (the portable marker and the README) only
# in the archive, and not in a plain `cmake --install`, whose folder is an installed copy; `system`
# (links, desktop files and Debian's files outside the program folder) only in the .deb, and never in
# a plain `cmake --install`, which must not write outside its prefix.
set(velmarion_programs velmarion-cli)
if(TARGET velmarion)
  list(APPEND velmarion_programs velmarion)
endif()
install(TARGETS ${velmarion_programs} RUNTIME DESTINATION . COMPONENT program)
# The modules beside the programs, where the programs look for them (common/module_loader.h).
get_property(velmarion_modules GLOBAL PROPERTY VELMARION_MODULES)
install(TARGETS ${velmarion_modules} LIBRARY DESTINATION . COMPONENT program)
install(DIRECTORY LANGUAGE/ DESTINATION LANGUAGE COMPONENT program
        FILES_MATCHING PATTERN "*.lng" PATTERN "*.bmp")
# The standard MIB modules' names, written at build time by tools/mib_data.py (src/mib/CMakeLists.txt).
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmarion_mibs.txt DESTINATION . COMPONENT program)

# A copy run from the build folder (tools/run) offers the shipped languages as well.
file(GLOB velmarion_shipped_languages CONFIGURE_DEPENDS LANGUAGE/*.lng LANGUAGE/*.bmp)
set(velmarion_language_copies)
foreach(file ${velmarion_shipped_languages})
  get_filename_component(name ${file} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/LANGUAGE/${name})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file} VERBATIM)
  list(APPEND velmarion_language_copies ${copy})
endforeach()
add_custom_target(velmarion_languages ALL DEPENDS ${velmarion_language_copies})

# The build folder is a portable copy too: tools/run keeps its settings and configurations there.
set(velmarion_marker_copy ${CMAKE_CURRENT_BINARY_DIR}/velmarion.portable)
add_custom_command(OUTPUT ${velmarion_marker_copy}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/velmarion.portable
                           ${velmarion_marker_copy}
                   DEPENDS packaging/velmarion.portable VERBATIM)
add_custom_target(velmarion_portable_marker ALL DEPENDS ${velmarion_marker_copy})
foreach(program ${velmarion_programs})
  add_dependencies(${program} velmarion_portable_marker)
endforeach()
install(FILES packaging/velmarion.portable DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES packaging/README.portable DESTINATION . RENAME README COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES LICENSE DESTINATION . COMPONENT portable)

set(velmarion_icons
  packaging/icons/velmarion-48.png    48x48
  packaging/icons/velmarion-256.png   256x256
  packaging/icons/velmarion.svg       scalable)

# AppStream looks a component up by the file name, which is its id: the metainfo's own <id>, so that
# the two cannot differ.
file(STRINGS packaging/velmarion.metainfo.xml velmarion_appstream_id REGEX "<id>.*</id>" LIMIT_COUNT 1)
string(REGEX REPLACE ".*<id>(.*)</id>.*" "\\1" velmarion_appstream_id "${velmarion_appstream_id}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/velmarion.metainfo.xml)

function(velmarion_install_desktop_files prefix component)
  install(FILES packaging/velmarion.desktop DESTINATION ${prefix}share/applications COMPONENT ${component} ${ARGN})
  install(FILES packaging/velmarion.metainfo.xml DESTINATION ${prefix}share/metainfo
          RENAME ${velmarion_appstream_id}.metainfo.xml COMPONENT ${component} ${ARGN})
  set(icons ${velmarion_icons})
  while(icons)
    list(POP_FRONT icons file size)
    get_filename_component(extension ${file} LAST_EXT)
    install(FILES ${file} DESTINATION ${prefix}share/icons/hicolor/${size}/apps RENAME velmarion${extension}
            COMPONENT ${component} ${ARGN})
  endwhile()
endfunction()

velmarion_install_desktop_files("" portable)
velmarion_install_desktop_files(/usr/ system EXCLUDE_FROM_ALL)

set(velmarion_links ${CMAKE_CURRENT_BINARY_DIR}/packaging/usr-bin)
file(MAKE_DIRECTORY ${velmarion_links})
foreach(program ${velmarion_programs})
  file(CREATE_LINK ${VELMARION_PACKAGE_FOLDER}/${program} ${velmarion_links}/${program} SYMBOLIC)
  install(FILES ${velmarion_links}/${program} DESTINATION /usr/bin COMPONENT system EXCLUDE_FROM_ALL)
endforeach()

# Debian's own files: the copyright in its machine-readable format, the changelog compressed as
# Debian wants it (gzip -9n: no name, no time stamp, so that the package is reproducible), and the
# lintian overrides for what a vendor package in /opt implies.
set(velmarion_debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/debian/changelog)
execute_process(COMMAND gzip -9n INPUT_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog
                OUTPUT_FILE ${velmarion_debian_changelog} COMMAND_ERROR_IS_FATAL ANY)
install(FILES packaging/debian/copyright ${velmarion_debian_changelog} DESTINATION /usr/share/doc/velmarion
        COMPONENT system EXCLUDE_FROM_ALL)
install(FILES packaging/debian/lintian-overrides DESTINATION /usr/share/lintian/overrides RENAME velmarion
        COMPONENT system EXCLUDE_FROM_ALL)
# The manual pages are made at build time by help2man from each program's --help and --version, with
# the sections --help does not hold (exit status, files, examples) from packaging/<program>.h2m. Their
# date is the latest changelog entry's, so that a rebuild gives the same page. The .deb has them
# compressed under /usr/share/man, the archive as they are under share/man (man -l reads them there).
find_program(VELMARION_HELP2MAN help2man REQUIRED)
execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog -STimestamp
                OUTPUT_VARIABLE velmarion_changelog_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(velmarion_manual_page_date)
if(velmarion_changelog_time)
  set(velmarion_manual_page_date SOURCE_DATE_EPOCH=${velmarion_changelog_time})
endif()
set(velmarion_manual_pages)
foreach(program ${velmarion_programs})
  set(page ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program}.1)
  set(include ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${program}.h2m)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env ${velmarion_manual_page_date}
            ${VELMARION_HELP2MAN} --no-info --section=1 --source=Velmarion --include=${include}
            --output=${page} $<TARGET_FILE:${program}>
    # Option names are words to type: hyphenation would split them at a line's end ("--prod-uct-number").
    COMMAND sed -i -e "/^\\.TH /a .nh" ${page}
    COMMAND gzip -9n --keep --force ${page}
    DEPENDS ${program} ${include} VERBATIM)
  list(APPEND velmarion_manual_pages ${page})
  install(FILES ${page}.gz DESTINATION /usr/share/man/man1 COMPONENT system EXCLUDE_FROM_ALL)
  install(FILES ${page} DESTINATION share/man/man1 COMPONENT portable)
endforeach()
add_custom_target(velmarion_manual_pages ALL DEPENDS ${velmarion_manual_pages})

# Completion of velmarion-cli's commands, options and file names in bash: bash-completion loads it by
# the command's name from /usr/share; the archive ships it in share/ for the user to source.
install(FILES packaging/velmarion-cli.bash-completion DESTINATION /usr/share/bash-completion/completions
        RENAME velmarion-cli COMPONENT system EXCLUDE_FROM_ALL)
install(FILES packaging/velmarion-cli.bash-completion DESTINATION share/bash-completion/completions
        RENAME velmarion-cli COMPONENT portable)

set(CPACK_PACKAGE_NAME velmarion)
set(CPACK_PACKAGE_VENDOR "Korvex")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VELMARION_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator of the KS84Q13 CANopen / SNMP Manager converter")
# In lines that fit the 80 columns of Debian's package descriptions.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmarion edits the configuration of the KS84Q13 converter (Ethernet SNMP\n"
    "Manager on one side, CANopen node on the other): its communication\n"
    "parameters, SNMP Manager rules, SDO server and client tables and PDOs. It\n"
    "builds the converter's device image, writes its CANopen EDS file and starts\n"
    "the device update. velmarion-cli does the same from the command line.")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-Linux)
set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMARION_MAKER_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The linker drops Qt SVG from the program (nothing calls it directly), but its plugins draw every icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# Links to the maker's pages open in the desktop's browser; Qt's own texts (Yes, No, the file dialog)
# come in the chosen language from Qt's translations, in English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/cpack_per_generator.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
if(CPACK_GENERATOR STREQUAL \"DEB\")
  set(CPACK_COMPONENTS_ALL program system)
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_INSTALL_PREFIX ${VELMARION_PACKAGE_FOLDER})
  set(CPACK_PACKAGING_INSTALL_PREFIX ${VELMARION_PACKAGE_FOLDER})
else()
  set(CPACK_COMPONENTS_ALL program portable archive)
  # The archive unpacks into one folder, the program folder.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
")
include(CPack)
