# The folders of src/ as libraries, and the rule about who may include whom.

# Makes the library virelle_<name> of src/<name>, on top of the layer declared before it.
# Further arguments go to target_link_libraries.
function(virelle_layer name)
    get_property(layers GLOBAL PROPERTY VIRELLE_LAYERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "src/${name}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(virelle_${name} STATIC ${sources})
    if(ARGN)
        # The platform's libraries bring definitions that the precompiled headers were made without.
        target_link_libraries(virelle_${name} ${ARGN})
    else()
        target_precompile_headers(virelle_${name} REUSE_FROM standard_headers)
    endif()
    if(layers)
        list(GET layers -1 below)
        target_link_libraries(virelle_${name} PUBLIC virelle_${below})
    else()
        target_include_directories(virelle_${name} PUBLIC src)
        target_link_libraries(virelle_${name} PUBLIC nlohmann_json::nlohmann_json)
    endif()
    set_property(GLOBAL APPEND PROPERTY VIRELLE_LAYERS ${name})
endfunction()

# Fails the build on an include against the order of the layers declared so far.
function(virelle_enforce_layers)
    get_property(layers GLOBAL PROPERTY VIRELLE_LAYERS)
    add_custom_target(check_layers
        COMMAND "${CMAKE_SOURCE_DIR}/tools/check-layers" "${CMAKE_SOURCE_DIR}/src" ${layers})
    list(GET layers 0 lowest)
    add_dependencies(virelle_${lowest} check_layers)
endfunction()

function(virelle_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS "${parent}/*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory("${folder}")
    endforeach()
endfunction()
