/*
 * Shows a small copy of the world with the war's phase and the lord's supply figures, working on a
 * map context that it borrows from the screen beneath. Opening stores that context with its
 * lifetime, lays the small map, then fills in the phase and the figures. An award update fills the
 * figures again, while the phase is read once per opening. Claiming is left to the award screen,
 * which replaces this one.
 */
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Countdown.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/WorldMap/MiniMap.h"
#include "main/UI/WorldMap/Supplies.h"

#include <cmath>

namespace velmora {

/// The whole world small over the world map: its touches move the map's camera. Beside it the war's phase and time
/// left, the cities that the lord's country holds, what they produce, and the supply awards that wait.
class UIMiniWorldMap : public UIBase, public guide::GuideScreen {
public:
    UIMiniWorldMap() : UIBase("UIMiniWorldMap.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_reciveBtn", [this] {
            OpenUI(UIType_UIMapAward);
            closeUI(Closing::AtOnce);
        });
    }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override {
        return name == "_closeButton" ? &bind<engine::Widget>("_closeButton") : nullptr;
    }

    void Open(const UIMiniWorldMapArgs& args) {
        _worldMap = args.map;
        // With no map given, the default lifetime stands in; the small map is then left out and
        // the city count is 0.
        _worldMapOpen = args.map ? args.map->open : engine::Lifetime();
        if (const MapContext* map = openMap()) {
            auto mini = engine::make<MiniMap>(*map, args.camera);
            mini->setPosition({9, 10});
            _miniMap = _centerPanel.addChild(std::move(mini));
        }
        addUIAction("_panelRoot", UIActionType::Pop);
        addUIAction("_bgImage", UIActionType::Fade);
        updateWorldStateTime();
        refreshMiniWorldUI();
        addEvent(GameEvent_UIMapAwardUpdate_Succeed, [this] { refreshMiniWorldUI(); });
    }

    void refreshMiniWorldUI() {
        const MapContext* map = openMap();
        const int country = GetPlayer()._Country;
        const int cities = map ? int(std::ranges::count_if(
                                     map->cities, [country](const auto& city) { return city.second.side == country; }))
                               : 0;
        // The fraction is dropped only after the factor is applied: one city at level 1 gives 102,
        // and a factor of 1.25 makes 127.5, shown as 127. No award multiple is counted in.
        setText("_moneyText1",
                std::to_string(int64_t(std::floor(double(cityProduce(cities, GetPlayer()._Level)) * supplyFactor()))));
        setText("_cityCountText", formatText("城池：%d", cities));
        // State 0 is the same test that newestUnclaimed makes, so the button is enabled just when
        // the award screen has something to show.
        const auto waiting = std::ranges::count(GetMapData()._MapAwardList, 0, &MapAwardEntry::state);
        setText("_reciveTimesText", std::to_string(waiting));
        auto& claim = bind<engine::Button>("_reciveBtn");
        claim.setEnabled(waiting > 0);
        claim.setBright(waiting > 0);
    }

private:
    // Ask for the map through here, not through the raw pointer: the pointer is not cleared when
    // the map closes, and only the lifetime tells.
    const MapContext* openMap() const { return _worldMapOpen.alive() ? _worldMap : nullptr; }

    // The countdown takes an end time, the phase's start plus its length: 1000 and 60 give 1060.
    void updateWorldStateTime() {
        const WarPhase& now = GetMapData();
        setImage("_stateImage", periodBadge(now.gMapState));
        // Before the first phase push there is no phase to count down.
        if (now.gSystemMapTime)
            _phase.start(*now.gSystemMapTime + now.gMapTime);
        else
            _phase.stop();
    }

    void Close() override {
        _miniMap.remove();
        _phase.stop();
    }

    engine::Node& _centerPanel = bind("_centerPanel");
    Countdown _phase{bind<engine::Text>("_stateTimeText")};
    engine::Handle<MiniMap> _miniMap;
    const MapContext* _worldMap = nullptr;
    engine::Lifetime _worldMapOpen;
};

REGISTER_SCREEN(UIType_MiniMap);

} // namespace velmora
