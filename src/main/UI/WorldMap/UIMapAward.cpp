#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/MapEvents.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/WorldMap/Supplies.h"

#include <cmath>
#include <fmt/chrono.h>

namespace velmora {

/// Claims the supplies of the three daily award times, newest first, and closes when none is left.
class UIMapAward : public UIBase {
public:
    UIMapAward() : UIBase("UIMapAward.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_reciveBtn", [] {
            PlaySound("ui_gold_01");
            if (const auto position = newestUnclaimed(GetMapData()._MapAwardList)) claimMapAward(int(*position));
        });
    }

    void Open() {
        addUIAction("_window", UIActionType::Pop);
        addEvent(GameEvent_UIMapAwardUpdate_Succeed, [this] {
            if (!refresh()) closeUI();
        });
        // With nothing to claim it goes again at once, though not from inside its own opening.
        if (!refresh()) after(0, [this] { closeUI(); });
    }

private:
    /// False when nothing is left to claim.
    bool refresh() {
        const auto& awards = GetMapData()._MapAwardList;
        const auto position = newestUnclaimed(awards);
        if (!position) return false;
        const MapAwardEntry& award = awards[*position - 1];
        const std::tm day = fmt::localtime(std::time_t(award.time));
        setText("_mapAwardTitleText",
                formatText("主公，您在%s%s%s获得的军资未领取", formatText("%01d月", day.tm_mon + 1),
                           formatText("%01d日", day.tm_mday), awardHour(award.type)));
        const int64_t produce = cityProduce(award.count, GetPlayer()._Level);
        const int multiple = awardMultiple(award.type);
        setText("_cityCountText", formatText("%d座", award.count));
        setText("_cityProduceText", std::to_string(produce));
        setText("_awardMultipleText", formatText("%d倍", multiple));
        setText("_awardAllWealth", std::to_string(int64_t(std::floor(double(produce * multiple) * supplyFactor()))));
        return true;
    }
};

REGISTER_SCREEN(UIType_UIMapAward);

/// What the lord's teams did in the city battle that has just ended.
class UIMapBattleRes : public UIBase {
public:
    UIMapBattleRes() : UIBase("UIMapBattleRes.csb") {
        bind<engine::Sprite>("_bgImage1").setImage(_TP1("ui/BackGround", "UI_gzdt_js_heidi"));
        onTap("_close", [this] { closeUI(); });
    }

    void Open(const UIMapBattleResArgs& args) {
        addUIAction("Panel_1", UIActionType::Pop);
        const WarSettlement& settlement = args.settlement;
        setText("_valueText3", std::to_string(settlement.kills));
        setText("_valueText5", std::to_string(settlement.attacks));
        setText("_valueText4", std::to_string(settlement.defences));
        setText("_valueText6", std::to_string(settlement.finalBlows));
        setText("_valueText8", std::to_string(settlement.merit));
    }
};

REGISTER_SCREEN(UIType_UIMapBattleRes);

} // namespace velmora
