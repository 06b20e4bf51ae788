# cmake --install into a staging folder: the programs, the language modules where the
# installed programs look for them, the desktop entries, icons, the .ktp type and the examples.
# -DBUILD=<build folder> -DWORK=<scratch folder> -DPREFIX=<configured prefix>
#  -DBINDIR=<bin dir> -DMODULES=<modules dir relative to bin dir> -DDATADIR=<data dir> -DREGSCOPE=ON|OFF
#  -DHELP=ON|OFF (the build writes the help files)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK} ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()
set(root ${WORK}${PREFIX})
set(expected
  ${BINDIR}/zurediroz ${BINDIR}/kt350sim
  ${BINDIR}/${MODULES}/dovidezoz_en.so ${BINDIR}/${MODULES}/regscope_en.so
  ${DATADIR}/applications/zurediroz.desktop
  ${DATADIR}/icons/hicolor/scalable/apps/zurediroz.svg
  ${DATADIR}/icons/hicolor/scalable/mimetypes/application-x-kt350-project.svg
  ${DATADIR}/mime/packages/kt350-project.xml
  ${DATADIR}/zurediroz/examples/pi-heater.ktp ${DATADIR}/zurediroz/examples/pi-heater.ktm
  ${DATADIR}/zurediroz/examples/first-steps.ksim)
if(HELP)
  list(APPEND expected ${DATADIR}/kt350/help/hlpDefault.rtf ${DATADIR}/kt350/help/hlpDefault_en.rtf)
endif()
if(REGSCOPE)
  list(APPEND expected ${BINDIR}/regscope ${DATADIR}/applications/regscope.desktop
                       ${DATADIR}/icons/hicolor/scalable/apps/regscope.svg)
endif()
if(NOT IS_DIRECTORY ${root}/${DATADIR}/kt350)
  message(FATAL_ERROR "no ${DATADIR}/kt350, the folder the menu entry starts Zurediroz in")
endif()
foreach(f ${expected})
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${root}/${DATADIR}/applications/zurediroz.desktop desktop)
foreach(line "Exec=${PREFIX}/${BINDIR}/zurediroz %f" "MimeType=application/x-kt350-project;" "Icon=zurediroz"
             "Type=Application" "Path=${PREFIX}/${DATADIR}/kt350")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "zurediroz.desktop lacks \"${line}\":\n${desktop}")
  endif()
endforeach()
file(READ ${root}/${DATADIR}/mime/packages/kt350-project.xml mime)
string(FIND "${mime}" "<glob pattern=\"*.ktp\"/>" at)
if(at LESS 0)
  message(FATAL_ERROR "the project type does not claim *.ktp")
endif()
message(STATUS "installed into ${root}")
