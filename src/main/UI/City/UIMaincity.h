#pragma once

#include "engine/services/Audio.h"
#include "main/Guide/GuideScreens.h"
#include "main/UI/City/ActivityCorner.h"
#include "main/UI/City/CityBuildings.h"
#include "main/UI/Toolkit/GuideTargets.h"

namespace velmora {

class Animation;

/// The home screen: a city that scrolls sideways, whose buildings and corner buttons lead to the game's features.
class UIMaincity : public UIBase, public guide::MainCityGuide {
public:
    UIMaincity();
    void Open();

    /// The lord is back from a stage battle.
    void pveExit();
    /// Follows the HUD bar's feature row down as it folds away, or up as it comes back.
    void MoveCallBack(bool isShown);
    /// Works out every button, dot and lock anew.
    void RefreshLeftTopInfo();

    /// Whether the city's ground, which goes on beside its buildings, reaches every edge of the window, bars and all.
    bool groundFillsWindow() const;

    /// For the settings, after the sound was switched on or its volume has changed.
    void startAmbience();
    void setAmbienceVolume(float volume) const;

    /// Tells the tutorial that it may point at the country war.
    bool _exitBattle = false;
    /// The arena building, as the tutorial knows it.
    Button& _ShaChangButton = bind<Button>("_arenaButton");

    /// The buildings, the corner buttons, and the online gift and the seven-day award that they open.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    bool exitBattle() const override { return _exitBattle; }
    bool rootShown() const override { return layout().visible(); }
    void scrollTo(float percent) override { _scrollView.scrollToPercent(percent); }
    void setScrollEnabled(bool enabled) override { _scrollView.setTouchable(enabled); }
    void swallowTouches(std::string_view name) override;
    void closeWeekAward() override { CloseUI(UIType_WeekAward); }
    /// What the campaign button does.
    static void onTouchLeftButtons();
    /// The buildings scroll sideways, from 0 at the left end to 100 at the right end.
    ScrollView& _scrollView = bind<ScrollView>("_scrollView");

private:
    void Close() override;

    void slideTaskPanel();
    void openAssistant();
    void replayAtRandom(Animation& shine);
    void sendTroopsWalking();
    void createGuozhanAcitiveView();
    void showWarNotices();
    void endWarCheck();
    void addGuideTargets();

    Button& _customMapButton = bind<Button>("_customMapButton");
    Sprite& _ground = bind<Sprite>("_ground");
    CityBuildings _buildings{*this};
    ActivityCorner _corner{*this};
    Handle<> _customMapAni;
    std::vector<Animation*> _shines;
    engine::PlayId _mainSoundHandler = engine::PlayId::Invalid;
    /// Lasts while a look at the world map's events is under way.
    std::optional<engine::Scope> _warCheck;
    GuideTargets _guideTargets;
};

} // namespace velmora
