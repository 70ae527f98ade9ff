# Where an install puts things, and the two calls a folder makes for a program the user runs:
#   vendril_install_program(target)               installs it into bin/
#   vendril_add_man_page(target "what it does")   makes man1/target.1 from its --help
# Included before the source folders; packaging/ reads what they declared, for the
# install test and the package.

# On a multiarch system the library goes into the multiarch folder whatever the prefix:
# /usr/lib/<triplet> and /usr/local/lib/<triplet> are both on the loader's path there,
# and a build configured for /usr/local still makes a package that installs into /usr.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
# Installed programs and the library need only the system's libraries, which the loader finds
# in its own folders: they carry no run path (Qt's project setup would add an $ORIGIN one).
set(CMAKE_SKIP_INSTALL_RPATH ON)
# The Debian package's name, also for `make install`, so that both lay out the same tree.
set(VENDRIL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vendril)

find_program(VENDRIL_GZIP gzip REQUIRED)
find_program(VENDRIL_HELP2MAN help2man)
if(NOT VENDRIL_HELP2MAN)
    message(WARNING "help2man not found: the programs get no manual pages from their --help "
                    "(scripts/install-deps installs it)")
endif()

function(vendril_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set_property(GLOBAL APPEND PROPERTY VENDRIL_PROGRAMS ${target})
endfunction()

# The page is written at build time by help2man, which runs the built program with --help,
# and is stored compressed as Debian wants it. help2man takes the synopsis from lines that
# start "Usage:" (continued by "or:" lines); the programs write "usage:", so it reads their
# help through a wrapper of the program's own name that capitalises the word. Under its
# default C locale help2man writes every letter outside ASCII as "?", so it runs under UTF-8.
# Beside the --help text, a page holds the sections of the program's help2man include file
# (FILES, ENVIRONMENT, EXAMPLES, SEE ALSO; the file sits beside the folder's CMakeLists.txt as
# target.h2m), its EXIT STATUS taken from the help's "Exit status:" block, and with COMMANDS the
# --help of each of those subcommands.
function(vendril_add_man_page target description)
    if(NOT VENDRIL_HELP2MAN)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 2 page "" "" "COMMANDS")
    set(dir ${CMAKE_BINARY_DIR}/man)
    set(wrapper ${dir}/help/${target})
    set(include ${CMAKE_CURRENT_SOURCE_DIR}/${target}.h2m)
    set(sections ${dir}/help/${target}.h2m)
    set(sections_script ${PROJECT_SOURCE_DIR}/packaging/man-sections.sh)
    # The exit status gets a section of its own, so the help's block is left out of the page.
    file(GENERATE OUTPUT ${wrapper}
        CONTENT "#!/bin/bash\nset -o pipefail\n\"$<TARGET_FILE:${target}>\" \"$@\" | sed -e 's/^usage:/Usage:/' -e '/^Exit status:/,$d'\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)
    add_custom_command(OUTPUT ${dir}/${target}.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/help
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
                ${sections_script} $<TARGET_FILE:${target}> ${include} ${sections}
                ${page_COMMANDS}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${VENDRIL_HELP2MAN} --no-info --locale=C.UTF-8 --version-string=${PROJECT_VERSION}
                --name=${description} --include=${sections} --output=${dir}/${target}.1
                ${wrapper}
        COMMAND ${VENDRIL_GZIP} -9nf ${dir}/${target}.1
        DEPENDS ${target} ${include} ${sections_script}
                ${PROJECT_SOURCE_DIR}/packaging/help-commands.sh
        COMMENT "Writing the manual page of ${target} from its --help"
        VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${dir}/${target}.1.gz)
    install(FILES ${dir}/${target}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set_property(GLOBAL APPEND PROPERTY VENDRIL_MAN_PAGES ${target})
endfunction()
