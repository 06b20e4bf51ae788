# cmake --install: the three programs, the language modules (their own rules in
# resources/lang), the help files, and the desktop integration: menu
# entries with icons for Zurediroz and Regscope, and the .ktp project type, which a file
# manager then opens in Zurediroz.
include(GNUInstallDirs)
set(KT_INSTALL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/kt350)

foreach(program zurediroz regscope kt350sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The help pane looks for "help/" below its help path; the menu entry starts Zurediroz in the
# folder that holds it, which is where a first start without a stored help path looks. The
# folder is made even without help, as the menu entry changes into it. The help files are
# written by the build (KT_HELP_FOLDER, bin/help of the build tree).
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/kt350)
if(TARGET kt_help_files AND DEFINED KT_HELP_FOLDER)
  install(DIRECTORY ${KT_HELP_FOLDER} DESTINATION ${CMAKE_INSTALL_DATADIR}/kt350)
endif()

# The example projects and scripts, where "Plik" > "Przykłady" looks in an installation
# (share/zurediroz/examples beside bin/): without them the menu of an installed Zurediroz
# would depend on the source tree still being there.
install(DIRECTORY ${KT_SOURCE_ROOT}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zurediroz/examples)

set(KT_DESKTOP ${KT_SOURCE_ROOT}/resources/desktop)
foreach(program zurediroz regscope)
  if(TARGET ${program})
    configure_file(${KT_DESKTOP}/${program}.desktop.in ${CMAKE_BINARY_DIR}/desktop/${program}.desktop @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/desktop/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KT_DESKTOP}/${program}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endforeach()
install(FILES ${KT_DESKTOP}/kt350-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KT_DESKTOP}/application-x-kt350-project.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)

# Installed straight onto this machine (not into a package's staging folder), the desktop's
# caches learn the new type and entries at once.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(KT_UPDATE_MIME update-mime-database)
    find_program(KT_UPDATE_DESKTOP update-desktop-database)
    if(KT_UPDATE_MIME)
      execute_process(COMMAND ${KT_UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(KT_UPDATE_DESKTOP)
      execute_process(COMMAND ${KT_UPDATE_DESKTOP} "${CMAKE_INSTALL_PREFIX}/share/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])
