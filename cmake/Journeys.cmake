# Every journey is a test. Its screenshots land in journeys/<name>/ of the build folder.

# The test NAME of the journey FILE, with its screenshots in SHOTS.
function(add_journey name file shots)
    file(MAKE_DIRECTORY ${shots})
    add_test(NAME ${name} COMMAND velmora-drive ${ARGN} ${file} WORKING_DIRECTORY ${shots})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "TZ=UTC")
endfunction()

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey ${journeys})
    get_filename_component(name ${journey} NAME_WE)
    add_journey(journey.${name} ${journey} ${CMAKE_BINARY_DIR}/journeys/${name})
    if(name MATCHES "^tw-")
        set_tests_properties(journey.${name} PROPERTIES LABELS tw)
    endif()
endforeach()

# A handful run again in the tw edition, on the same files: the driver reads their quotes through the edition's
# conversion and fails on simplified script. Their screenshots land in journeys/tw/<name>/.
set(twJourneys arena bag city-life city-locks equipment first-recharge forge formation-save hero-rebirth
    kicked-while-waiting monkey-battle-under-faults monkey-lesson-behind-a-screen monkey-maintenance
    monkey monkey-map-and-battle monkey-map-under-faults monkey-new-lord
    monkey-new-lord-kicked monkey-new-lord-later monkey-new-lord-maintenance
    monkey-offline monkey-payments monkey-under-faults monkey-vip-offers soldier-advance soldier-line stage-outcomes
    seeded-lord war-boss war-fog fog-refusal war-merit-kinds war-flag worldmap worldmap-convoy worldmap-plates convoy-route convoy-fogged-cart currency-bar
    escape escape-dead-ends escape-map-boxes widest-window-screens widest-window-city guide-bag guide-novice-map tutorial-one-speaker worldmap-monkey
    war-figures war-boss-again war-boss-again-dead war-boss-again-refused fight-shakes-boss fight-shakes-arena
    fight-shakes-stages fight-shakes-live war-uprising-box war-uprising-fight war-boss-fight war-rob-from-list war-rob-on-the-road
    war-rob-chase war-rob-rolled-on war-rob-rolled-on-other-team war-rob-beyond-enemy war-fight-offline war-rob-after-beaten
    war-rob-list-early war-cart-found-clear war-event-bubbles-clear war-two-teams-settled war-active-team war-event-fogged war-camp-plates-by-cards
    war-event-star war-event-edge war-event-row-under-calls war-calls-cart-marker war-watch-sides war-calls-boss-dead war-calls-clear-of-home war-calls-view-kept war-camp-plates
    war-boss-rally-dead war-boss-fallen-panel war-boss-fallen-count war-boss-flight-dead war-boss-refund war-boss-coming-names novice-surrender-box novice-map-clear
    novice-map-award tutorial-war-settlement-over-refill
    tutorial-holds-the-battle award-rays-under-bar shades-follow-window cart-sets-out-clear wide-world-map wide-war-map-edges
    wide-war-map-corners
    wide-war-map-folded-cards wide-war-calls-edge wide-war-calls-crowded wide-war-calls-boss wide-novice-map wide-stage-battle wide-arena-battle wide-rob-battle war-prison-wide
    war-prison-pages war-prison-freed war-prison-jailers war-fight-ends-offline war-rob-from-prison war-quiet-city-panel
    war-beaten-settled-in-siege war-lord-under-cards war-lord-clear-at-opening war-lord-under-refill-hint war-boss-flames-clear war-city-plate-counts-walker-in
    war-boss-plates-under-controls-wide cart-set-out-plates-under-controls war-locked-team war-city-panel-honest war-fog-rim
    war-city-panel-honest-4x3 war-cart-plate-clear war-chat-ticker-clear war-own-lord-under-broadcast
    war-own-lord-named-under-broadcast war-lord-header-follows-level war-map-clear-of-round-buttons
    war-map-clear-of-round-buttons-wide war-map-makes-way-while-it-glides)
foreach(name ${twJourneys})
    add_journey(journey-tw.${name} ${PROJECT_SOURCE_DIR}/tests/journeys/${name}.journey
                ${CMAKE_BINARY_DIR}/journeys/tw/${name} --edition tw)
    set_tests_properties(journey-tw.${name} PROPERTIES LABELS tw)
endforeach()
