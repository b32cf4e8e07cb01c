# Table modules: the sheets of Data/ and those that tools/content generates are converted into the build folder. The
# generator also writes the world map's export and route table, as the modules "main.map" and "main.path".

set(generatedSheets ${CMAKE_BINARY_DIR}/sheets)
set(tablesStamp ${CMAKE_BINARY_DIR}/src/main/Config/ConfigManager.table)

file(GLOB_RECURSE sheetSources CONFIGURE_DEPENDS Data/* tools/content/*.py)
# The world map's generator reads the fixed places from the code that names them.
list(APPEND sheetSources ${PROJECT_SOURCE_DIR}/src/main/Config/DataConstDefine.h
     ${PROJECT_SOURCE_DIR}/src/main/UI/WorldMap/MapPlaces.h)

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

# The "tw" edition's text map gathers the shown texts of the sheets, the layouts and the code of client and server,
# and converts them with OpenCC; the stamp only moves when a sheet changes, so that editing code rarely converts the
# tables again. It also lists the characters that exist only in simplified script, and the hand words, for the journeys' driver.
set(textMapSheets ${CMAKE_BINARY_DIR}/sheets-tw)
set(simplifiedOnly ${CMAKE_BINARY_DIR}/src/main/Config/tw/simplified-only.txt)
set(handWords ${CMAKE_BINARY_DIR}/src/main/Config/tw/hand-words.txt)
file(GLOB_RECURSE shownTextSources CONFIGURE_DEPENDS src/*.cpp src/*.h server/*.cpp server/*.h server/*.ini res/csb/*.csb
     art/*.py)
add_custom_command(
    OUTPUT ${textMapSheets}.stamp ${simplifiedOnly} ${handWords}
    COMMAND Python3::Interpreter -B tools/content/textmap.py --out ${textMapSheets} --sheets Data ${generatedSheets}
            --layouts res/csb ${CMAKE_BINARY_DIR}/res/csb
            --characters ${simplifiedOnly} --words ${handWords} --stamp ${textMapSheets}.stamp
    DEPENDS ${generatedSheets}.stamp ${shownTextSources} tools/content/textmap.py Data/tw/words.txt
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Gathering the texts of the tw edition"
    VERBATIM)

# The load list is written last, so it stands for all modules.
add_custom_command(
    OUTPUT ${tablesStamp}
    COMMAND velmora-convert --all --quiet --sheets Data ${generatedSheets} --translations ${textMapSheets}
            --out ${CMAKE_BINARY_DIR}
    DEPENDS velmora-convert ${generatedSheets}.stamp ${textMapSheets}.stamp
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Converting sheets into table modules"
    VERBATIM)

add_custom_target(table-modules ALL DEPENDS ${tablesStamp})
# The baked layouts have texts of their own.
cmake_language(DEFER CALL add_dependencies table-modules art)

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
