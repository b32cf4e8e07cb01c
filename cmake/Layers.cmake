# The functions that declare a layer, its tests and a program. Sources are globbed, so a new file needs no edit here.

include(GoogleTest)

# One precompiled header of library headers for each optimisation level, shared by all targets.
function(_velmora_precompiled name)
    cmake_parse_arguments(ARG "" "" "OPTIONS;HEADERS" ${ARGN})
    set(headers <algorithm> <array> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional> <set>
        <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector> <fmt/format.h> <fmt/printf.h>
        ${ARG_HEADERS})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${headers})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch.sum
         CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${Fmt_VERSION} ${GTest_VERSION} ${headers}")
endfunction()

_velmora_precompiled(pch)
_velmora_precompiled(pch-hot OPTIONS ${VELMORA_HOT_OPTIONS})
_velmora_precompiled(pch-tests HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Collects the .cpp files of the given folders (with their sub-folders) and files, all relative to `root`.
function(_velmora_sources result root)
    set(sources)
    foreach(entry ${ARGN})
        if(entry MATCHES "\\.cpp$")
            file(GLOB found CONFIGURE_DEPENDS ${root}/${entry})
        else()
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${entry}/*.cpp)
        endif()
        list(APPEND sources ${found})
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_velmora_compile_as target hot)
    if(hot)
        target_compile_options(${target} PRIVATE ${VELMORA_HOT_OPTIONS})
        target_precompile_headers(${target} REUSE_FROM pch-hot)
    else()
        target_precompile_headers(${target} REUSE_FROM pch)
    endif()
endfunction()

set(VELMORA_LAYER_LIST ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${VELMORA_LAYER_LIST} "")
add_test(NAME layers COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${VELMORA_LAYER_LIST})
add_test(NAME layers.check COMMAND Python3::Interpreter -B -m unittest discover -s tests/layers -p *_test.py
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
# Functions compiled only where they are used, which the test `unused` cannot see, are checked by name in every build.
add_test(NAME unused.inline COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/check_unused_inline.py
         ${PROJECT_SOURCE_DIR})

# The programs, a name for each line. Only the sanitizer build drops what nothing calls (cmake/Toolchain.cmake), and
# there every program is built, the benchmarks too.
set(VELMORA_PROGRAM_LIST ${CMAKE_BINARY_DIR}/programs.txt)
file(WRITE ${VELMORA_PROGRAM_LIST} "")
if(VELMORA_FLAVOUR STREQUAL "sanitize")
    add_test(NAME unused COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check_unused.py ${CMAKE_BINARY_DIR})
    set(VELMORA_BENCHMARK_BUILT "")
else()
    set(VELMORA_BENCHMARK_BUILT EXCLUDE_FROM_ALL)
endif()

# velmora_layer(name [HOT] SOURCES folders... [EXCEPT regex] [USES layers...] [INCLUDES layers...]
#               [PRIVATE libraries...])
# INCLUDES names the layers that the layer's headers include without its linking them: each program that includes such
# a header links them itself. A layer that uses this one may not include them for that.
# A file named main.cpp is a program's, never a layer's.
function(velmora_layer name)
    cmake_parse_arguments(ARG "HOT" "EXCEPT" "SOURCES;USES;INCLUDES;PRIVATE" ${ARGN})
    _velmora_sources(sources ${PROJECT_SOURCE_DIR} ${ARG_SOURCES})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCEPT}")
    endif()
    file(APPEND ${VELMORA_LAYER_LIST} "${name}|${ARG_SOURCES}|${ARG_USES}|${ARG_INCLUDES}\n")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    _velmora_compile_as(${name} ${ARG_HOT})
endfunction()

# velmora_program(name MAIN file USES layers...)
function(velmora_program name)
    cmake_parse_arguments(ARG "" "MAIN" "USES" ${ARGN})
    add_executable(${name} ${ARG_MAIN})
    file(APPEND ${VELMORA_PROGRAM_LIST} "${name}\n")
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    _velmora_compile_as(${name} FALSE)
endfunction()

# velmora_tests(name SOURCES folders under tests/... USES layers...) makes the program <name>-tests.
function(velmora_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    _velmora_sources(sources ${PROJECT_SOURCE_DIR}/tests ${ARG_SOURCES})
    add_executable(${name}-tests ${sources})
    file(APPEND ${VELMORA_PROGRAM_LIST} "${name}-tests\n")
    target_link_libraries(${name}-tests PRIVATE ${ARG_USES} gmock gtest gtest_main)
    target_precompile_headers(${name}-tests REUSE_FROM pch-tests)
    gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 600)
endfunction()

# velmora_benchmark(name SOURCES files under bench/... USES layers...) makes <name>-bench, built by the target `bench`.
# What every benchmark program shares, its registration, options and report, is a library of its own, which its
# test links too.
add_custom_target(bench)
add_library(bench-support STATIC ${PROJECT_SOURCE_DIR}/bench/Bench.cpp)
target_include_directories(bench-support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bench-support PUBLIC benchmark::benchmark)
function(velmora_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    _velmora_sources(sources ${PROJECT_SOURCE_DIR}/bench ${ARG_SOURCES})
    add_executable(${name}-bench ${VELMORA_BENCHMARK_BUILT} ${sources} ${PROJECT_SOURCE_DIR}/bench/Main.cpp)
    file(APPEND ${VELMORA_PROGRAM_LIST} "${name}-bench\n")
    target_link_libraries(${name}-bench PRIVATE ${ARG_USES} bench-support)
    target_compile_options(${name}-bench PRIVATE ${VELMORA_HOT_OPTIONS})
    add_dependencies(bench ${name}-bench)
endfunction()
