# Copies the files of the calling folder that match the patterns into a folder of the resources,
# as they are, whenever one of them changes.
function(virelle_copy_resources target folder comment)
    file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
    list(TRANSFORM sources REPLACE "^.*/" "${VIRELLE_RESOURCES}/${folder}/" OUTPUT_VARIABLE copies)
    add_custom_command(OUTPUT ${copies}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${VIRELLE_RESOURCES}/${folder}"
        COMMAND "${CMAKE_COMMAND}" -E copy ${sources} "${VIRELLE_RESOURCES}/${folder}"
        DEPENDS ${sources}
        COMMENT "${comment}")
    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(resources ${target})
endfunction()
