/*
 * Asks the player to pick a team or to accept a refill, and answers small questions about the
 * formations. Both prompts are built on one pop-up template that maps controls to answers, removes
 * itself on a tap and passes the answer to its callback. Team numbers run from 1, while the
 * caption and tag arrays start at 0, hence the `team - 1` lookups.
 */
#include "main/UI/Toolkit/Teams.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {

namespace {

const ZhenXing& formationOf(int team) {
    return GetCharacterServerDataManager().GetZhenXingData(team);
}

// Three purposes have a title picture, named with a leading '#'. Convoy leaves the switch and
// takes its title from `_TTeam`.
std::string titleOf(TeamPurpose purpose) {
    switch (purpose) {
    case TeamPurpose::Command: return "#UI_wj_guashuai.png";
    case TeamPurpose::BossFlight: return "#UI_boss_z_chongxin.png";
    case TeamPurpose::Convene: return "#UI_gzdt_zhaojiling.png";
    case TeamPurpose::Convoy: break;
    }
    return _TTeam(int(TeamPurpose::Convoy));
}

/// A pop-up that goes with the first answer; a tap on `_cancelPanel` or `_closeButton` is the answer `Answer{}`.
template <class Answer>
class Question : public Popup {
public:
    // The cancelling answer `{}` depends on the type: an empty optional in the team picker,
    // `false` in the refill prompt.
    Question(std::string_view file, std::function<void(Answer)> answered)
        : Popup(file), _answered(std::move(answered)) {
        offer("_cancelPanel", {});
        offer("_closeButton", {});
    }

    // Ties one more control to an answer. The answer is copied into the handler, so the caller's
    // value need not last.
    void offer(std::string_view control, Answer answer) {
        onTap(control, [this, answer] {
            remove();
            _answered(answer);
        });
    }

private:
    std::function<void(Answer)> _answered;
};

/// Fills the picker of `drawTeam` with the teams.
void offerTeams(Question<std::optional<int>>& picker, TeamPurpose purpose,
                const std::function<bool(int team)>& allowed) {
    constexpr std::array Captions{"阵型一", "阵型二", "阵型三"};
    picker.setImage("_teamTitle", titleOf(purpose));
    for (int team = 1; team <= TeamCount; ++team) {
        const std::string name = fmt::format("_formationButton{}", team);
        const ZhenXing& formation = formationOf(team);
        picker.offer(name, team);
        picker.setText(name, Captions.at(team - 1));
        // A team needs a formation even if `allowed` would accept it. Without `allowed`, the
        // formation alone decides.
        const bool open = !formation.empty() && (!allowed || allowed(team));
        picker.bind<Button>(name).setBright(open);
        // Brightness and touch change together, so a team that looks closed cannot be tapped
        // either.
        picker.bind<Button>(name).setTouchable(open);
        UnitHead& head = UnitHead::at(picker.bind(fmt::format("_teamHead{}", team)));
        // The head is that of the first entry in the formation, whose key is an army id that the
        // army table must hold. A team without a formation has no first entry to read.
        if (!formation.empty()) head.show(tables()._CharacterDataManager.at(formation.begin()->first));
    }
}

} // namespace

void drawTeam(View& owner, TeamPurpose purpose, std::function<void(std::optional<int>)> picked,
              std::function<bool(int team)> allowed) {
    offerTeams(owner.showPopup<Question<std::optional<int>>>("TeamList.csb", std::move(picked)), purpose, allowed);
}

View& drawTeam(TeamPurpose purpose, std::function<void(std::optional<int>)> picked,
               std::function<bool(int team)> allowed) {
    auto& picker = openPopup<Question<std::optional<int>>>("TeamList.csb", std::move(picked));
    offerTeams(picker, purpose, allowed);
    return picker;
}

View& drawTeamTip(View& owner, int freeRefills, std::function<void(bool)> answered) {
    auto& prompt = owner.showPopup<Question<bool>>("TeamTip.csb", std::move(answered));
    prompt.setText("_title", formatText("还可免费募兵%d次，是否募兵？", freeRefills));
    prompt.offer("_team1", true);
    prompt.offer("_team2", false);
    return prompt;
}

// The first team with a formation settles it, so `action` runs at most once, even if all three are
// set up.
void CheckRunForFormation(const std::function<void()>& action) {
    for (int team = 1; team <= TeamCount; ++team)
        if (!formationOf(team).empty()) return action();
    showConfirm("请先部署一只队伍", [] { OpenUI(UIType(UIType_BuZhen)); }).setConfirmBtnName("前往");
}

// Counts 40 troops for each entry of the formation: five entries give 200, and an empty formation
// gives 0.
int getTeamCount(int team) {
    constexpr int TroopsPerBlock = 40;
    return TroopsPerBlock * int(formationOf(team).size());
}

// `at` throws for a team outside 1 to `TeamCount`. Team 2 gives "(将)" before any translation by
// `_T`.
std::string teamTag(int team) {
    constexpr std::array<const char*, TeamCount> Tags{"帅", "将", "锋"};
    return fmt::format("({})", _T(Tags.at(team - 1)));
}

} // namespace velmora
