#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct CharacterRow;

/// A soldier line in the tray of a stage battle. While it is selected, its soldiers keep marching out.
class SoldierSlot : public View {
public:
    explicit SoldierSlot(const CharacterRow& soldier);

    int soldierId() const { return _soldierId; }
    Widget& touchArea() const { return _headImage; }
    void showSelected(bool selected) { _circleFrameSprite.setVisible(selected); }

private:
    int _soldierId;
    Sprite& _headImage = bind<Sprite>("_headImage");
    Node& _circleFrameSprite = bind("_circleFrameSprite");
};

} // namespace velmora
