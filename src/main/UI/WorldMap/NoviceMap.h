#pragma once

#include "main/Guide/GuideScreens.h"
#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/Utility/Animation.h"
#include "protocol/FightInfo.h"

#include <array>
#include <optional>

namespace velmora {

class UIWorldMap;

/// The practice map that the tutorial lays over the world map: four Yellow Turban strongholds, taken one by one by the
/// lord's figure. It is a scene of its own and never reaches the map server: its fights are the client's alone, and the
/// first team keeps their survivors in the client's count, which the next refill fills again.
///
/// Made with a callback, which runs each time a city is taken, and the map screen that holds it in `_noviceMap`.
/// After the fourth city it removes itself.
class NoviceMap : public View, public guide::NoviceMapGuide {
public:
    static constexpr int Cities = 4;
    static constexpr int Roads = Cities;
    static constexpr int DotsPerRoad = 5;
    static constexpr int FirstLevel = 20000; ///< the stage of city n is this + n
    static constexpr int YellowTurbans = 4;  ///< a city's holder at the start
    static constexpr int MarchedTo = -1;     ///< a city's holder once the figure stands before it
    static constexpr float LegSeconds = 3;

    NoviceMap(engine::Callback taken, UIWorldMap& owner);

    std::string_view kind() const override { return "NoviceMap"; }

    /// What a tap on the city button, the panel's buttons, the surrender marker and the ground do, by tag.
    void touchEvent(int tag);
    /// The end of a city's fight, or of the surrender of city 3: the city becomes the lord's.
    void battleResult();

    /// The city buttons, the open panel's march and attack, and city 3's surrender marker and its accept.
    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }
    bool buildOpen() const override { return bool(_build); }
    /// Closes the surrender's box, or else a stronghold's panel, as a tap beside it does; false when neither shows.
    bool closeOwnBox();

    int _curLevel = 0;
    std::optional<int> _curPlayerCity;
    std::array<int, Cities + 1> _sideCity{}; ///< by city number, from 1
    bool _isShowBuild = false;
    engine::Handle<View> _build;
    engine::Handle<Animation> _stateAni, _stateAni1;
    engine::Handle<engine::Node> _eventcommitButton;
    engine::Handle<View> _surrender;
    engine::Node* _playerNode = nullptr;
    Animation* _player = nullptr;
    engine::Node* _playerInfoNode = nullptr;

    /// The fight's record of the chosen stage: the lord against the city's first hero, at the stage's level.
    FightInfo fightRecord() const;

private:
    void buildWings();
    void buildFigure();
    void placePlate();
    void showBuild();
    void closeBuild();
    void march();
    void showSurrender();
    void closeSurrender();
    engine::Vec2 pointOf(std::string_view name) const;

    engine::Callback _taken;
    UIWorldMap& _owner;
    GuideTargets _guideTargets;
};

} // namespace velmora
