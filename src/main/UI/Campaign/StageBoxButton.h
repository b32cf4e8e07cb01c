#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

struct LevelRow;

/// The box beside a chapter's fourth or eighth stage: claimed by a tap once that stage is cleared, and otherwise shown.
class StageBoxButton {
public:
    /// Over a box that can be claimed.
    static constexpr std::string_view ClaimEffect = "csb/texiao/ui/T_xg_tongguanjiangli.csb";

    /// Takes over the panel's nodes that end in `number`.
    StageBoxButton(View& panel, int number, const LevelRow& stage);
    StageBoxButton(const StageBoxButton&) = delete;

    int lIndex() const;
    bool claimed() const { return _claimed; }

private:
    void tapped();
    void refresh();

    View& _panel;
    const LevelRow& _stage;
    Button& _button;
    Sprite& _label;
    Handle<> _awardBoxEffect;
    bool _claimed;
};

} // namespace velmora
