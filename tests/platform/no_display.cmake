# Starts the emulator window with no display in the environment: it must end with status 1
# and its own one-line explanation, not the windowing layer's abort.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        ${APP}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "exit status ${rc}, expected 1\n${err}")
endif()
if(NOT err MATCHES "^zurediroz: no graphical display[^\n]*kt350sim[^\n]*examples/first-steps.ksim\n$")
  message(FATAL_ERROR "unexpected message:\n${err}")
endif()
