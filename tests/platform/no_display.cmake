# Starts the emulator window with no display in the environment: it must end with status 1
# and its own one-line explanation, not the windowing layer's abort. The kt350sim command the
# line suggests must run as written from where the emulator was started: from the test's
# folder and from the programs' own folder, where scripts/run.sh starts it.
get_filename_component(bin ${APP} DIRECTORY)
foreach(where ${CMAKE_CURRENT_BINARY_DIR} ${bin})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${APP}
                  WORKING_DIRECTORY ${where}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  if(NOT rc STREQUAL "1")
    message(FATAL_ERROR "exit status ${rc}, expected 1\n${err}")
  endif()
  if(NOT err MATCHES "^zurediroz: no graphical display[^\n]*kt350sim[^\n]*examples/first-steps.ksim\n$")
    message(FATAL_ERROR "unexpected message:\n${err}")
  endif()
  string(REGEX REPLACE "^.*from a script: ([^\n]*)\n$" "\\1" suggested "${err}")
  separate_arguments(command UNIX_COMMAND "${suggested}")
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${where}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "the suggested \"${suggested}\" in ${where} ended with ${rc}\n${out}${err}")
  endif()
endforeach()
