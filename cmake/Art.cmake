# Pictures, figures, effects and sound are baked from art/ into the build folder. The bake finds out for itself what
# changed, so it runs with every build.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

add_custom_target(art ALL
    COMMAND Python3::Interpreter -m art --build ${CMAKE_BINARY_DIR} bake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Baking art")

# Deferred, because the programs and their tests are declared after this file.
function(_velmora_depend_on_art)
    foreach(user velmora velmora-drive client-tests client-bench)
        if(TARGET ${user})
            add_dependencies(${user} art)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER CALL _velmora_depend_on_art)

add_test(NAME art.pipeline COMMAND Python3::Interpreter -m unittest discover -s tests/art -p *_test.py
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
