# Table modules: the sheets of Data/ and those that tools/content generates are converted into the build folder. The
# generator also writes the world map's export and route table, as the modules "main.map" and "main.path".

set(generatedSheets ${CMAKE_BINARY_DIR}/sheets)
set(tablesStamp ${CMAKE_BINARY_DIR}/src/main/Config/ConfigManager.table)

file(GLOB_RECURSE sheetSources CONFIGURE_DEPENDS Data/* DataTw/* tools/content/*.py)

# The folder is emptied first, so that a sheet which is no longer generated does not linger.
add_custom_command(
    OUTPUT ${generatedSheets}.stamp ${CMAKE_BINARY_DIR}/src/main/map.table ${CMAKE_BINARY_DIR}/src/main/path.table
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${generatedSheets}
    COMMAND Python3::Interpreter -B tools/content/generate.py --out ${generatedSheets} --maps ${CMAKE_BINARY_DIR}/src/main
    COMMAND ${CMAKE_COMMAND} -E touch ${generatedSheets}.stamp
    DEPENDS ${sheetSources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Generating sheets"
    VERBATIM)

# The load list is written last, so it stands for all modules.
add_custom_command(
    OUTPUT ${tablesStamp}
    COMMAND velmora-convert --all --quiet --sheets Data ${generatedSheets} --out ${CMAKE_BINARY_DIR}
    DEPENDS velmora-convert ${generatedSheets}.stamp
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Converting sheets into table modules"
    VERBATIM)

add_custom_target(table-modules ALL DEPENDS ${tablesStamp})

# Whatever loads tables when it runs is built after them. Some of these targets are declared later.
function(_velmora_build_after_tables)
    foreach(target velmora velmora-server velmora-drive tables-tests fight-tests server-tests runtime-tests models-tests
                   messages-tests client-tests tables-bench fight-bench client-bench server-fuzz)
        if(TARGET ${target})
            add_dependencies(${target} table-modules)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER CALL _velmora_build_after_tables)

add_test(NAME content.worldmap COMMAND Python3::Interpreter -B -m unittest discover -s tests/content -p *_test.py
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
