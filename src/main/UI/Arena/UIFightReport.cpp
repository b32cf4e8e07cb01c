/*
 * Lists past fights and replays the one that is picked. Open chooses the palace's or the arena's
 * list and remembers the choice, because watch must send the matching request. The list holds no
 * fight records: only the report's id is sent, and the reply brings the record for the battle
 * screen.
 */
#include "main/UI/Arena/UIFightReport.h"

#include "main/UI/Arena/UIBattlePvp.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "protocol/messages/Arena.h"
#include "protocol/messages/War.h"

namespace velmora {

REGISTER_SCREEN(UIType_UIFightReport);

std::string ageText(int64_t seconds) {
    // The longest unit comes first, so the first match is the largest: 7200 seconds give 2 hours,
    // 86399 give 23 hours. Below 60, and for a time in the future, no unit matches.
    constexpr std::pair<int, std::string_view> Units[] = {{86400, "%d天前"}, {3600, "%d小时前"}, {60, "%d分钟前"}};
    for (const auto& [length, pattern] : Units)
        if (seconds >= length) return formatText(pattern, seconds / length);
    return "刚刚";
}

UIFightReport::UIFightReport() : UIBase("UIFightReport.csb") {
    onTap("_close", [this] { closeUI(); });
}

void UIFightReport::Open(const UIFightReportArgs& args) {
    _palace = args.palace;
    _reports.showFromTop(_palace ? GetPlayer()._HgReports : GetPlayer()._BattleReports);
    setShown("_emptyText", _reports.rows().empty());
    addUIAction("Panel_1", UIActionType::Pop);
}

void UIFightReport::fill(View& row, const BattleReport& report) {
    constexpr Color Won = Color::rgb(0x1f8e30), Lost = Color::rgb(0xc02418);
    // The row number is the report's distance from the start of the list, so `report` must refer
    // to an element of rows(), not to a copy. The third report has distance 2 and gets the stripe.
    row.setShown("_stripe", (&report - _reports.rows().data()) % 2 == 0);
    row.setText("_time", ageText(engine::wallClock().now() - report.time));
    row.setText("_name", report.name);
    row.setText("_result", report.result != 0 ? "胜利" : "失败");
    row.bind<Text>("_result").setColor(report.result != 0 ? Won : Lost);
    row.setText("_drop", std::to_string(report.drop));
    for (const auto name : {"_drop", "_reFlag"})
        row.setShown(name, report.drop > 0);
    // The id is captured by value, so the handler does not depend on the report reference.
    row.onTap("_watchButton", [this, id = report.id] { watch(id); });
}

void UIFightReport::watch(int reportId) {
    if (_palace) {
        request<msg::PlayOffical>({reportId}, onSuccess([this](const msg::PlayOffical::Reply& reply) {
                                      CloseUI(UIType_ShaChangDianBing, Closing::AtOnce);
                                      CloseUI(UIType_UIHg, Closing::AtOnce);
                                      closeUI(Closing::AtOnce);
                                      OpenUI(UIType_BattleUI_PVP,
                                             {.origin = PvpOriginTag::PalaceReport, .record = reply.record});
                                  }));
        return;
    }
    request<msg::PlayReport>({reportId}, onSuccess([this](const msg::PlayReport::Reply& reply) {
                                 // The arena screen is closed as well; the battle screen's return
                                 // button opens it again for this origin.
                                 CloseUI(UIType_ShaChangDianBing, Closing::AtOnce);
                                 closeUI(Closing::AtOnce);
                                 OpenUI(UIType_BattleUI_PVP,
                                        {.origin = PvpOriginTag::ArenaReport, .record = reply.record});
                             }));
}

} // namespace velmora
