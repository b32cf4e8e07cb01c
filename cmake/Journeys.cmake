# Every journey is a test. Its screenshots land in journeys/<name>/ of the build folder.

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey ${journeys})
    get_filename_component(name ${journey} NAME_WE)
    set(shots ${CMAKE_BINARY_DIR}/journeys/${name})
    file(MAKE_DIRECTORY ${shots})
    add_test(NAME journey.${name} COMMAND velmora-drive ${journey} WORKING_DIRECTORY ${shots})
    set_tests_properties(journey.${name} PROPERTIES TIMEOUT 900 ENVIRONMENT TZ=UTC)
    if(name MATCHES "^tw-")
        set_tests_properties(journey.${name} PROPERTIES LABELS tw)
    endif()
endforeach()

# A handful run again in the tw edition, on the same files: the driver reads their quotes through the edition's
# conversion and fails on simplified script. Their screenshots land in journeys/tw/<name>/.
set(twJourneys arena bag city-life city-locks equipment first-recharge forge formation-save hero-rebirth
    kicked-while-waiting monkey-map-and-battle monkey-new-lord soldier-advance soldier-line stage-outcomes war-boss war-fog
    war-flag worldmap worldmap-convoy)
foreach(name ${twJourneys})
    set(shots ${CMAKE_BINARY_DIR}/journeys/tw/${name})
    file(MAKE_DIRECTORY ${shots})
    add_test(NAME journey-tw.${name} COMMAND velmora-drive --edition tw ${PROJECT_SOURCE_DIR}/tests/journeys/${name}.journey
             WORKING_DIRECTORY ${shots})
    set_tests_properties(journey-tw.${name} PROPERTIES TIMEOUT 900 ENVIRONMENT TZ=UTC LABELS tw)
endforeach()
