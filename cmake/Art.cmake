# Pictures, figures, effects and sound are baked from art/ into the build folder. The bake lists what it read (its own
# code, the recipes, their folders and the tables they draw from), so it runs again only when one of those changed; it
# then finds out for itself which files to write. Its manifest stands for all of them.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

set(artManifest ${CMAKE_BINARY_DIR}/res/baked.json)
add_custom_command(
    OUTPUT ${artManifest}
    COMMAND Python3::Interpreter -m art --build ${CMAKE_BINARY_DIR} bake --depfile ${CMAKE_BINARY_DIR}/art.d
    DEPFILE ${CMAKE_BINARY_DIR}/art.d
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Baking art"
    VERBATIM)
add_custom_target(art ALL DEPENDS ${artManifest})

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
