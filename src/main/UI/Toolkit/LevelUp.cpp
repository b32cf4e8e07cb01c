/*
 * Shows the lord's new level as a pop-up, or holds it back while a fog encounter runs.
 * showMaxLevel makes that choice, and LevelUpShow plays the animation, lists the research for the
 * level and waits for a tap. Both work on the shared levelUpState, whose flag is set while the
 * show stands and whose callback runs after it is dismissed.
 */
#include "main/UI/Toolkit/LevelUp.h"

#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Prelude.h"
#include "main/Utility/Animation.h"

namespace velmora {

namespace {

/// The names of the research that has just come within reach; none while there is nowhere to research it.
std::string unlockedResearch(int level) {
    constexpr int PerLine = 5;
    if (!hasUIScreen(UIType_Technology)) return {};
    const Technology& research = GetServerTechnologyDataManager();
    std::string names;
    int count = 0;
    for (const auto& [valtype, group] : research.getAllTechs()) {
        // Research groups in any other state are left out whole.
        if (research.getState(valtype) != Technology::NORMAL) continue;
        for (const TechnologyRow* row : group.data) {
            // The match is exact, so research that needed an earlier level is not named again.
            if (row->unval1 != level) continue;
            // The separator goes before a name, never after the last. Seven names give a line of
            // five and a line of two.
            if (count > 0) names += count % PerLine == 0 ? "\n" : "  ";
            names += _T(row->techname);
            ++count;
        }
    }
    return names;
}

class LevelUpShow : public Popup {
public:
    explicit LevelUpShow(int level) : Popup(_TC("T_zjm_shengji-shengli-shibai")), _level(level) {
        constexpr int OverEverything = 1000;
        setZOrder(OverEverything);
        setText("_level", std::to_string(level));
        const std::string research = unlockedResearch(level);
        setText("_str1", research);
        setShown("_researchCaption", !research.empty());
        bind("FileNode_1").add<Animation>("csb/texiao/ui/T_zjm_shengji_0.csb").gotoPlay(true);
        // The panel that takes the dismissing tap is added when the clip calls back, so an early
        // tap cannot cut the show short.
        layout().play("1", false, [this] { addChild(warpTouchPanel(nullptr, 0, true, [this] { dismiss(); })); });
        PlaySound1(sound::LevelUp);
        levelUpState().gLevelUpShow = true;
        for (const auto event : {GameEvent_LeavingScreens, GameEvent_ConnectionGivenUp})
            addEvent(event, [this] {
                // Clears the callback and any held rise along with the flag, so nothing follows a
                // show that is ended this way.
                levelUpState() = {};
                remove();
            });
    }

private:
    void dismiss() {
        remove();
        levelUpState().gLevelUpShow = false;
        // The callback is emptied before it runs, with the flag already down, so it can set up a
        // new one that is not wiped afterwards.
        if (const auto next = std::exchange(levelUpState().gLevelUpCallBack, {})) next(_level);
    }

    int _level;
};

} // namespace

void showMaxLevel(LevelRise rise) {
    LevelUpState& state = levelUpState();
    // A newer rise replaces one still held back; they do not queue up.
    state.heldBack.reset();
    if (GetMapData()._fogEncounter.running)
        state.heldBack = rise;
    else
        openPopup<LevelUpShow>(rise.to);
}

} // namespace velmora
