#pragma once

#include "main/UI/Battle/HeroSlot.h"

namespace velmora {

/// Aims a hero's skill at the field: by a drag out of his slot, or by a tap on the slot and then a touch of the field.
/// A ring shows the area, a line of arrows leads to it, and the ground darkens. All points are in the world.
class SkillAim : public Node {
public:
    using Fire = std::function<void(HeroSlot& hero, Vec2 point)>;

    /// `touchPanel` covers the window and lets touches pass. `veil` lies under the units.
    SkillAim(Panel& touchPanel, ScrollView& field, Node& veil, Fire fire);

    /// Null while nothing is aimed.
    HeroSlot* hero() const { return _hero.get(); }

    void begin(HeroSlot& hero, int skillId, Vec2 point);
    /// For the rest of a touch that began on a hero's slot.
    void dragged(const Touch& touch);
    /// Fires without asking the player, and ends any aim of his.
    void fireAt(HeroSlot& hero, Vec2 point);
    void cancel();

private:
    void fieldTouched(const Touch& touch);
    void createMarker(int skillId, Vec2 point);
    void moveMarker(Vec2 point);
    void drawLine(Vec2 end);
    void release(Vec2 point);
    void darken();

    Panel& _touchPanel;
    ScrollView& _field;
    Node& _skillBack;
    Fire _fire;
    Node& _skillPointPath = add<Node>();
    Handle<HeroSlot> _hero;
    Handle<> _skillRangeSprite;
};

} // namespace velmora
