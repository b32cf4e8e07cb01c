#pragma once

// Small boxes of information over the screens. One shows at a time, and a tap beside it closes it. Unless said
// otherwise, `top` is the middle of the box's top edge, with its y counted down from the top of a screen.

#include "engine/base/Geometry.h"
#include "main/Config/rows/RewardRows.h"
#include "main/UI/Toolkit/InfoBox.h"

namespace velmora {

struct CharacterRow;
struct SoldierData;

enum class InfoTip { Energy, Gold, Copper, BattleValue };

/// Hears how a box was closed: by its button, or by a tap beside it.
using InfoAnswer = std::function<void(bool pressedButton)>;

/// Explains a value of the HUD bar. The box hangs down and to the right from a point of the window. Only energy has a
/// `limit`. Nothing happens while another box shows.
void OpenTipsInfo(engine::Vec2 corner, InfoTip kind, int64_t value, int limit = 0);

/// A hero or soldier of the army table at a level.
void OpenWarriorTips(engine::Vec2 top, const CharacterRow& unit, int level, InfoAnswer answer = {});
/// One of the lord's soldier lines.
void OpenSoldierTips(engine::Vec2 top, const SoldierData& soldier, InfoAnswer answer = {});

/// Removes the box, and forgets who waits for its answer.
void closeInfoPopup();

} // namespace velmora
