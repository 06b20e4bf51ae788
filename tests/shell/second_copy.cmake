# A second Zurediroz while another holds the session's lock: one line on standard error, status
# 0, no window. The lock is held here by flock(1) on the very file the program locks.
# -DAPP=<zurediroz> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${WORK} QT_QPA_PLATFORM=offscreen
                        flock ${WORK}/Zurediroz-${uid}.lock ${APP}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second copy ended with ${rc}:\n${out}\n${err}")
endif()
# exactly one line of ours, and it is this one
string(REGEX MATCHALL "(^|\n)zurediroz: " ours "${err}")
list(LENGTH ours count)
string(FIND "${err}" "zurediroz: Zurediroz is already running in this session" at)
string(FIND "${err}" " this copy ends\n" end)
if(NOT count EQUAL 1 OR at LESS 0 OR end LESS at)
  message(FATAL_ERROR "expected the one line of the second copy, got:\n${err}")
endif()
