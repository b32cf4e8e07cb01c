#include "main/UI/City/DeveloperKeys.h"

#include "engine/input/Input.h"
#include "main/Logic/GameLevel.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/TuJian/UITuJian.h"

namespace velmora {

namespace {

void openSkillEditor() {
    // There is one battle scene, so the test field cannot open during a fight.
    if (GetGameLevel() || isUIOpen(UIType_BattleUI_PVE_PVP) || isUIOpen(UIType_LoadingUI)) return;
    if (!OpenUI(UIType_BattleUI_PVE_PVP)) return;
    engine::scheduler().after(UISystem::OpenDelay, uiSystem().find(UIType_BattleUI_PVE_PVP)->whileOpen(),
                              [] { OpenUI(UIType_SkillEditor); });
}

/// The unit viewer over the codex, on the codex's list and entry.
void openUnitViewer() {
    const auto codex = GetUIInstance(UIType_UITuJian);
    if (!codex || !isUIOpen(UIType_UITuJian) || isUIOpen(UIType_UITuJianRole) || codex->currentList().empty()) return;
    const UITuJian& shown = *codex;
    if (!OpenUI(UIType_UITuJianRole, {.index = std::max(shown._curSelectIndex, 1),
                                      .list = shown.currentList(),
                                      .tab = shown._selectTab,
                                      .isBack = true}))
        return;
    SetVisible(UIType_UITuJian, false);
}

} // namespace

void listenToDeveloperKeys(engine::Lifetime owner) {
    engine::input().keyReleased.connect(std::move(owner), [](engine::Key key) {
        if (key == engine::Key::F1) openSkillEditor();
        // The editor and the formation screen would both take the soldier picker's answer.
        if (key == engine::Key::F2 && !isUIOpen(UIType_BuZhenEditor) && !isUIOpen(UIType_BuZhen))
            OpenUI(UIType_BuZhenEditor);
        if (key == engine::Key::F3) openUnitViewer();
    });
}

} // namespace velmora
