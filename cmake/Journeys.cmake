# Every journey is a test. Its screenshots land in journeys/<name>/ of the build folder.
#
# A journey that starts past the tutorial (`past-tutorial`, in it or in a common journey that it includes) starts from
# the lord whom the journey kept-lord keeps for its edition in journeys/kept-lords/, and so needs that test first.

set(keptLords ${CMAKE_BINARY_DIR}/journeys/kept-lords)
file(GLOB commonJourneys CONFIGURE_DEPENDS tests/journeys/common/*.journey)
# Sets `result` to whether a journey's text starts past the tutorial, itself or through a common journey in
# `startingPast`.
function(starts_past text result)
    set(past OFF)
    if(text MATCHES "(^|\n)past-tutorial")
        set(past ON)
    endif()
    foreach(other ${startingPast})
        string(FIND "${text}" "include ${other}" at)
        if(at GREATER -1)
            set(past ON)
        endif()
    endforeach()
    set(${result} ${past} PARENT_SCOPE)
endfunction()

# The common journeys that start past the tutorial, themselves or through those that they include.
set(startingPast "")
set(grown ON)
while(grown)
    set(grown OFF)
    foreach(common ${commonJourneys})
        get_filename_component(name ${common} NAME)
        if("common/${name}" IN_LIST startingPast)
            continue()
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${common})
        file(READ ${common} text)
        starts_past("${text}" past)
        if(past)
            list(APPEND startingPast "common/${name}")
            set(grown ON)
        endif()
    endforeach()
endwhile()

# Sets `journeyEdition` to the edition of a journey's options line, and `journeyPast` to whether it starts past the
# tutorial.
function(read_journey file)
    # What a journey starts from is read here, so a change to its text must configure again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    set(edition cn)
    if(text MATCHES "^options [^\n]*--edition ([a-z]+)")
        set(edition ${CMAKE_MATCH_1})
    endif()
    starts_past("${text}" past)
    set(journeyEdition ${edition} PARENT_SCOPE)
    set(journeyPast ${past} PARENT_SCOPE)
endfunction()

# The test NAME of the journey FILE in EDITION, with its screenshots in SHOTS.
function(add_journey name file edition shots)
    file(MAKE_DIRECTORY ${shots})
    add_test(NAME ${name} COMMAND velmora-drive ${ARGN} ${file} WORKING_DIRECTORY ${shots})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "TZ=UTC;VELMORA_KEPT_LORDS=${keptLords}")
    get_filename_component(base ${file} NAME_WE)
    read_journey(${file})
    if(base STREQUAL "kept-lord")
        set_tests_properties(${name} PROPERTIES FIXTURES_SETUP kept-lord-${edition})
    elseif(journeyPast)
        if(NOT edition MATCHES "^(cn|tw)$")
            message(FATAL_ERROR "${file}: no lord is kept for the edition ${edition}")
        endif()
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED kept-lord-${edition})
    endif()
endfunction()

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey ${journeys})
    get_filename_component(name ${journey} NAME_WE)
    read_journey(${journey})
    add_journey(journey.${name} ${journey} ${journeyEdition} ${CMAKE_BINARY_DIR}/journeys/${name})
    if(name MATCHES "^tw-")
        set_tests_properties(journey.${name} PROPERTIES LABELS tw)
    endif()
endforeach()

# A handful run again in the tw edition, on the same files: the driver reads their quotes through the edition's
# conversion and fails on simplified script. Their screenshots land in journeys/tw/<name>/.
set(twJourneys arena bag city-life city-locks equipment first-recharge forge formation-save hero-rebirth kept-lord
    kicked-while-waiting monkey-map-and-battle monkey-new-lord monkey-new-lord-later monkey-new-lord-kicked monkey-offline
    monkey-under-faults soldier-advance soldier-line stage-outcomes war-boss war-fog war-flag worldmap worldmap-convoy
    worldmap-plates convoy-route convoy-fogged-cart currency-bar escape guide-novice-map tutorial-one-speaker)
foreach(name ${twJourneys})
    add_journey(journey-tw.${name} ${PROJECT_SOURCE_DIR}/tests/journeys/${name}.journey tw
                ${CMAKE_BINARY_DIR}/journeys/tw/${name} --edition tw)
    set_tests_properties(journey-tw.${name} PROPERTIES LABELS tw)
endforeach()
