# Runs ABC2MIDI on SCORE to make MIDI. abc2midi exits with 0 whatever it thinks of a score, but a
# bar of the wrong length must stop the build.
execute_process(COMMAND "${ABC2MIDI}" "${SCORE}" -o "${MIDI}"
    OUTPUT_VARIABLE report ERROR_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
if(report MATCHES "(Error|Warning) in line")
    message(FATAL_ERROR "${SCORE}:\n${report}")
endif()
