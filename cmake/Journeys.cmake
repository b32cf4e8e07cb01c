# Every journey is a test. Its screenshots land in journeys/<name>/ of the build folder.

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey ${journeys})
    get_filename_component(name ${journey} NAME_WE)
    set(shots ${CMAKE_BINARY_DIR}/journeys/${name})
    file(MAKE_DIRECTORY ${shots})
    add_test(NAME journey.${name} COMMAND velmora-drive ${journey} WORKING_DIRECTORY ${shots})
    set_tests_properties(journey.${name} PROPERTIES TIMEOUT 900 ENVIRONMENT TZ=UTC)
endforeach()
