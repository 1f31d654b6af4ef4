# Run by cpack once the package's files are staged: the programs lose the sections that
# Debian's own packaging strips besides the symbols (the compilers' .comment, the bare .note),
# keeping the notes that matter (build id, control-flow protection).
foreach(program pokorina pokorina-sim)
    execute_process(
        COMMAND ${CPACK_POKORINA_OBJCOPY} --remove-section=.comment --remove-section=.note
            "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
