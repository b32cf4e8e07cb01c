#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct CharacterRow;

/// A hero in the tray of a stage battle: waiting, on the field with his hit points and charge, or fallen.
class HeroSlot : public View {
public:
    enum class State { Waiting, Deployed, Dead };

    explicit HeroSlot(const CharacterRow& hero);

    int heroId() const { return _heroId; }
    State state() const { return _state; }
    Widget& touchArea() const { return _warriorImage; }
    /// Where the line of his aim begins, in the world.
    Vec2 aimOrigin() const { return bind("_outFrameSprite").worldPosition(); }

    void showSelected(bool selected) { setShown("_selectSprite", selected); }
    void deploy();
    void die();
    void showHp(float percent) { _hpProgressBar.setPercent(percent); }
    void showCharge(float percent) { _powerProgressBar.setPercent(percent); }
    void showReady(bool ready) { _fullIconImage.setVisible(ready); }

    /// Points at the slot, for a lord who is still learning to use skills.
    void showHint(bool shown);

private:
    int _heroId;
    State _state = State::Waiting;
    Sprite& _warriorImage = bind<Sprite>("_warriorImage");
    ProgressBar& _hpProgressBar = bind<ProgressBar>("_hpProgressBar");
    ProgressBar& _powerProgressBar = bind<ProgressBar>("_powerProgressBar");
    Node& _fullIconImage = bind("_fullIconImage");
    Handle<> _hint;
};

} // namespace velmora
