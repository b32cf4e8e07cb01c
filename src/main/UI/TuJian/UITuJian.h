#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// What the codex hands its unit viewer: a list of army ids, the position shown, and the kind.
struct UITuJianRoleArgs {
    int index = 1; ///< from 1
    std::vector<int32_t> list = {};
    int tab = 1; ///< 1 heroes, 2 soldiers
    bool isBack = false;
};

/// The codex: every hero and soldier line of the game, by kind, quality and soldier type.
class UITuJian : public UIBase {
public:
    static constexpr int WARRIORTAB = 1, SOLDIERTAB = 2;
    /// The entries on a page of the list.
    static constexpr int ITEMCOUTNINPAGE = 15;

    UITuJian();
    void Open();

    /// Scrolls to a page of the list, counted from 0.
    void showPage(int page);
    /// The list of the kind shown.
    const std::vector<int32_t>& currentList() const;

    // Read by the unit card and the viewer.
    int _selectTab = WARRIORTAB;
    int _curSelectIndex = 0; ///< from 1; 0 after opening
    std::vector<int32_t> _warriorIdList, _soldierIdList;

private:
    void Close() override;

    void changeSelectTab(int tab);
    void changeSelectList(int list);
    void changeSelectQuaTab(int quality);
    void resortListByType();
    void refreshListView();
    void initListItem(engine::Node& row, size_t first);

    std::vector<int32_t> _allWarriorListId, _allSoldierListId;
    int _selectQuaTab = 6;
    int _list3Type = 0;
    int _selectListTab = 0;
};

} // namespace velmora
