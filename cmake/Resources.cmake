# Copies the files of the calling folder that match the patterns into a folder of the resources,
# as they are. The copy runs with every build and compares contents, not times: a copy that was
# changed in place, as the developer harness changes the language files, is put back.
function(virelle_copy_resources target folder comment)
    file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
    add_custom_target(${target}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${VIRELLE_RESOURCES}/${folder}"
        COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${sources} "${VIRELLE_RESOURCES}/${folder}"
        COMMENT "${comment}"
        VERBATIM)
    add_dependencies(resources ${target})
endfunction()
