#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Tabs.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/Utility/Animation.h"

#include <optional>

namespace velmora {

/// One technology in the grid. Its nodes keep the names of its layout, which the tutorial reads.
struct TechItem : public View {
    static constexpr std::string_view Layout = "csb/ui/TechnologyItem.csb";

    explicit TechItem(int valtype);

    const int valtype;
    engine::Widget& _touchPanel = bind<engine::Widget>("_touchPanel");
    engine::Sprite& _headImage = bind<engine::Sprite>("_headImage");
    engine::Node& _frameImage = bind("_frameImage");
    engine::Text& _nameText = bind<engine::Text>("_nameText");
    engine::Text& _timeText = bind<engine::Text>("_timeText");
    engine::Text& _limitText = bind<engine::Text>("_limitText");
    engine::Node& _completeImage = bind("_completeImage");
    engine::Node& _researchingImage = bind("_researchingImage");
    Animation* _researchingEffect = nullptr; ///< the ring while it is researched
    engine::Node* _tipSprite = nullptr;      ///< the red dot
    engine::Handle<Animation> _selected;
    engine::Handle<Animation> _completeEffect;
};

/// Research: four tabs of technologies, each level for copper and time, the time bought off with gold.
class UITechnology : public UIBase, public guide::TechnologyGuide {
public:
    UITechnology();
    /// The first tab's grid, its icons in colour and in grey, and the effects round the selected and the researching.
    std::vector<std::string> preloads() const;
    void Open();

    // What the tutorial reads and presses.
    engine::Button& _checkBox2 = bind<engine::Button>("_checkBox2");
    engine::Button& _checkBox4 = bind<engine::Button>("_checkBox4");
    std::optional<int> _curTechType; ///< the valtype selected
    std::map<int, TechItem*> _items; ///< the tab shown, by valtype
    engine::Button& _researchBtn = bind<engine::Button>("_researchBtn");
    engine::Button& _speedupBtn = bind<engine::Button>("_speedupBtn");
    engine::Button& _closeBtn = bind<engine::Button>("_closeBtn");
    /// Also the tile of a technology type in the tab shown, as "_items[type]._ns._touchPanel".
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override;
    std::optional<int> curTechType() const override { return _curTechType; }

private:
    void Close() override;

    static std::vector<const TechGroup*> getTechListByType(int tab);
    static bool isSilverFull(int64_t amount);
    static void removeEffect(engine::Handle<Animation>& effect);

    void createAllItems();
    TechItem* createItem(int valtype);
    void onSwitchHandler(int tab);
    void refreshItems();
    void refreshItemTime();
    void refreshTechInfo(int valtype);
    void refreshTime();
    void updateView();
    void showCompleteEffect(int valtype);
    void showShineBar();
    void attachSelected(int valtype);
    void dettachSelected(int valtype);
    bool checkByType(int tab) const;
    void updateTip();
    void onItemTouch(int valtype);
    void onResearchBtnClick();
    void onSpeedupBtnClick();

    std::map<int, std::map<int, TechItem*>> _allTechItems; ///< tab -> valtype -> item
    std::map<int, TouchTap> _taps;
    int _curTabIndex = 1;
    engine::ActionHandle _timerHandler;
    engine::Handle<Animation> _imageEffect;   ///< the circle behind the large icon
    engine::Handle<Animation> _shineEffect;   ///< at the head of the bar
    engine::Handle<Animation> _barGlowEffect; ///< along the bar

    engine::Node& _listView = bind("_listView");
    const engine::Vec2 _listBase = _listView.position();
    engine::Node& _titleNode = bind("_titleNode");
    engine::Node& _rightBg = bind("_rightBgImage");
    engine::Sprite& _techImage = bind<engine::Sprite>("_techImage");
    engine::Text& _nameText = bind<engine::Text>("_nameText");
    engine::Text& _curDesText = bind<engine::Text>("_curDesText");
    engine::Text& _nextDesText = bind<engine::Text>("_nextDesText");
    engine::Text& _needTime = bind<engine::Text>("_needTime");
    engine::Node& _costPanel = bind("_costPanel");
    engine::Text& _costText = bind<engine::Text>("_costText");
    engine::Text& _tipText = bind<engine::Text>("_tipText");
    engine::ProgressBar& _timeBar = bind<engine::ProgressBar>("_timeBar");
    engine::Node& _timeBarPanel = bind("_timeBarPanel");
    engine::Node& _shinePanel = bind("_shinePanel");
    Tabs _tabs{*this, "_checkBox", 4, [this](int tab) { onSwitchHandler(tab); }};
    GuideTargets _guideTargets;
};

} // namespace velmora
