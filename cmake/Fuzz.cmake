# velmora_fuzz(name USES layers...) makes the program <name>-fuzz from tests/fuzz/<name>.cpp, and a test that plays
# tests/fuzz/corpus/<name>/ through it. In the `fuzz` preset the program is a libFuzzer binary:
#
#     cmake --preset fuzz && cmake --build build-fuzz --target module-fuzz
#     build-fuzz/bin/module-fuzz $(mktemp -d) tests/fuzz/corpus/module -max_total_time=60
#
# tools/fuzz does that for every target at once. A target that loads table modules when it runs belongs in the list of
# cmake/Tables.cmake.

if(NOT VELMORA_FLAVOUR STREQUAL "fuzz")
    add_library(fuzz-replay OBJECT tests/fuzz/Replay.cpp)
    target_link_libraries(fuzz-replay PRIVATE base)
    _velmora_compile_as(fuzz-replay FALSE)
endif()

function(velmora_fuzz name)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    velmora_program(${name}-fuzz MAIN tests/fuzz/${name}.cpp USES ${ARG_USES})
    if(TARGET fuzz-replay)
        target_link_libraries(${name}-fuzz PRIVATE fuzz-replay)
    else()
        target_link_options(${name}-fuzz PRIVATE -fsanitize=fuzzer)
    endif()
    add_test(NAME fuzz.${name} COMMAND ${name}-fuzz -runs=0 ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
endfunction()

velmora_fuzz(module USES tables)
velmora_fuzz(sheet USES tables)
velmora_fuzz(literal USES runtime)
velmora_fuzz(client USES messages)
velmora_fuzz(server USES server)
velmora_fuzz(chattext USES screens)
