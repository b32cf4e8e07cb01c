#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/HoldRepeat.h"
#include "main/UI/Toolkit/UnitCard.h"

namespace velmora {

struct ItemData;
class UnitCard;

/// The lord's items but his worn equipment, in three tabs: what he may open or use elsewhere, his free equipment
/// for sale, and the fragments that ten of make a hero or a piece.
class UIBag : public UIBase, public guide::BagGuide {
public:
    enum Tab { B_STATE_ITEM = 1, B_STATE_EQUIP, B_STATE_WARRIOR_FRAME };

    UIBag();

    void Open();

    // Read and pressed by the tutorial.
    engine::TableView& _gridView;
    engine::Button& _commandBtn;
    engine::Button& _closeButton;
    std::array<engine::Button*, 4> _tabButtons{}; ///< from 1
    bool _IsMoenyGift = false;
    bool _useFail = false;               ///< a hero compose refused here for the cap or too few souls
    engine::Handle<UnitCard> _nameSpace; ///< the card of the last unit that a refresh showed, while it shows

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    bool isMoneyGift() const override { return _IsMoenyGift; }
    bool useFail() const override { return _useFail; }
    bool heroShown() const override { return _nameSpace && _nameSpace->_startPlay; }

    int _tabBtnIndex = 0;
    int _itemIndex = 1;
    int _curItemUseNum = 1;
    bool _sendStart = false;

private:
    void Close() override;

    void buildLists();
    const std::vector<uint32_t>& currentList() const;
    std::vector<int> rowIndexes() const;
    ItemData* entry(int position) const;
    void initCell(View& cell, int row);
    void select(int position);
    void showArrows();
    void switchTab(int tab);
    void refresh(int32_t unitId);
    void showRedPoint();

    void showInfo();
    void clearInfo();
    void setupCommand(const ItemData& item);
    void command();
    void openItem(const ItemData& item);
    void useItem(const ItemData& item, int count);
    void goTo(int subtype);
    void sell(const ItemData& item);
    void compose(const ItemData& item);
    void composeHero(const ItemData& item);
    void lookup();
    void stepCount(int step);

    std::vector<uint32_t> _propIndex, _equipIndex, _warriorFrameIndex;
    uint32_t _curItem = 0;
    List<int> _rows;
    std::optional<HoldRepeat> _plus, _minus;
    GuideTargets _guideTargets;
};

} // namespace velmora
