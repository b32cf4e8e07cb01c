#pragma once

#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// How long ago, in the largest whole unit: "刚刚", "5分钟前", "2小时前", "3天前".
std::string ageText(int64_t seconds);

/// The lord's fights in the arena as they stood when it opened, each to be watched again.
class UIFightReport : public UIBase {
public:
    UIFightReport();
    void Open();

private:
    void fill(View& row, const BattleReport& report);
    void watch(int reportId);

    List<BattleReport> _reports{bind<TableView>("_list"), "FightReportItem.csb",
                                [this](View& row, const BattleReport& report) { fill(row, report); }};
};

} // namespace velmora
