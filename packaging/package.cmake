# What `cmake --install` installs beside the two programs, and the Debian package made of it:
# `cpack -G DEB` in the build directory writes tankplot_<version>_<arch>.deb, laid out under
# /usr, its Depends worked out from the programs' shared libraries.

# The manual pages, compressed as Debian installs them (no name or time stamp in the gzip
# header, so the package's bytes do not change with the build time).
foreach(page tankplot tankplot-report)
  set(gz ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${PROJECT_SOURCE_DIR}/doc/${page}.1 ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page}.1
    VERBATIM)
  list(APPEND TP_MAN_PAGES ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${TP_MAN_PAGES})
install(FILES ${TP_MAN_PAGES} DESTINATION share/man/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/tankplot)
# tankplot --sample finds it at ../share/tankplot/sample beside the program.
install(DIRECTORY ${TP_PRISTINE_SAMPLE_DIR}/ DESTINATION share/tankplot/sample)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tankplot-report.bash-completion
  DESTINATION share/bash-completion/completions RENAME tankplot-report)

set(TANKPLOT_PACKAGE_MAINTAINER "The Tankplot developers <tankplot@example.org>" CACHE STRING
  "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tankplot)
set(CPACK_PACKAGE_VENDOR "The Tankplot developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mission planning assistant for the flight simulator Falcon 3.01")
set(CPACK_PACKAGE_DESCRIPTION
  "Tankplot reads the campaign and Red Flag mission files of Falcon 3.01 and works out, for
every F-16 of every flight, how much fuel its route needs against what it carries, and when
each flight reaches each waypoint. It runs in a terminal of 80 x 25 with the screens, texts
and file formats of its DOS design, prints the reports and a knee board sheet, backs up the
game's files and runs the game (in DOSBox) and comes back. tankplot-report writes the same
reports, JSON, or a mission briefing as PDF or PNG, on standard output. tankplot --sample
copies a sample game directory to try it in.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TANKPLOT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# DOSBox runs the game's DOS programs; lp sends reports to the printer.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, cups-client")
# The fonts of tankplot-report --pdf and --png (it says so when they are missing); bash loads
# the completion of tankplot-report only through bash-completion.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, bash-completion")
include(CPack)
