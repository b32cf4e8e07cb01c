#pragma once

#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// How long ago, in the largest whole unit: "刚刚", "5分钟前", "2小时前", "3天前".
std::string ageText(int64_t seconds);

struct UIFightReportArgs {
    /// The palace's reports rather than the arena's.
    bool palace = false;
};

/// The lord's fights in the arena or the palace as they stood when it opened, each to be watched again.
class UIFightReport : public UIBase {
public:
    UIFightReport();
    void Open(const UIFightReportArgs& args);

private:
    void fill(View& row, const BattleReport& report);
    void watch(int reportId);

    bool _palace = false;

    List<BattleReport> _reports{bind<TableView>("_list"), "FightReportItem.csb",
                                [this](View& row, const BattleReport& report) { fill(row, report); }};
};

} // namespace velmora
