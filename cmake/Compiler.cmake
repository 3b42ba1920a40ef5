# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

# Options are structs with defaults, filled by designated initialisers: leaving a member out is
# the normal case, not a slip.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC)
# When it optimises, g++ 12 raises these two on sound uses of std::optional and std::string.
add_compile_options("$<$<CONFIG:Release>:-Wno-maybe-uninitialized;-Wno-restrict>")
add_compile_definitions(QT_NO_KEYWORDS)

if(VIRELLE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With paths relative to the checkout, several checkouts share one cache.
    # The sloppiness and -fpch-preprocess are what ccache needs to work with precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_INODECACHE=1 "${CCACHE}")
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Parsing the standard headers is half the cost of a typical file, so it is done once. This makes a
# target that holds them, and any further ones, for `target_precompile_headers(... REUSE_FROM)`.
function(virelle_precompile name)
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/empty.cpp" CONTENT "")
    add_library(${name} OBJECT "${CMAKE_BINARY_DIR}/empty.cpp")
    target_precompile_headers(${name} PRIVATE <algorithm> <any> <array> <chrono> <cmath> <filesystem>
        <functional> <map> <memory> <optional> <set> <span> <string> <variant> <vector> ${ARGN})
endfunction()

virelle_precompile(standard_headers)
