# What the programs of the sanitizer build tell the sanitizers at their start: the suppressions of
# tests/platform-leaks.txt and the options below. Each program carries them, so that it runs by
# hand as it runs among the tests; the environment's options still come on top.

# A program may add its own to these: its definitions of the two hooks win over the build's.
set(VIRELLE_ASAN_OPTIONS "intercept_tls_get_addr=0")
set(VIRELLE_UBSAN_OPTIONS "print_stacktrace=1")
set(VIRELLE_LSAN_OPTIONS "print_suppressions=0")

# Writes the source of the hooks, from the list of leaks that the platform's libraries make.
function(virelle_write_sanitizer_hooks source)
    set(list "${CMAKE_SOURCE_DIR}/tests/platform-leaks.txt")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
    file(STRINGS "${list}" lines)
    set(suppressions "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line AND NOT line MATCHES "^#")
            string(REPLACE "\\" "\\\\" line "${line}")
            string(REPLACE "\"" "\\\"" line "${line}")
            string(APPEND suppressions "\n    \"${line}\\n\"")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT "${source}" @ONLY CONTENT [=[
// Made by cmake/Sanitizers.cmake from tests/platform-leaks.txt.

extern "C" {

const char* __lsan_default_suppressions() {
    return ""@suppressions@;
}

const char* __lsan_default_options() {
    return "@VIRELLE_LSAN_OPTIONS@";
}

__attribute__((weak)) const char* __asan_default_options() {
    return "@VIRELLE_ASAN_OPTIONS@";
}

__attribute__((weak)) const char* __ubsan_default_options() {
    return "@VIRELLE_UBSAN_OPTIONS@";
}

}
]=])
endfunction()

# Links the hooks into every program made so far, in every folder.
function(virelle_add_sanitizer_hooks)
    if(NOT VIRELLE_SANITIZE)
        return()
    endif()
    set(source "${CMAKE_BINARY_DIR}/sanitizer-hooks.cpp")
    virelle_write_sanitizer_hooks("${source}")
    add_library(virelle_sanitizer_hooks OBJECT "${source}")
    set(folders "${CMAKE_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE")
                target_link_libraries(${target} PRIVATE virelle_sanitizer_hooks)
            endif()
        endforeach()
    endwhile()
endfunction()
