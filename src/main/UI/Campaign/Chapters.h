#pragma once

#include "engine/base/Color.h"
#include "main/Config/TableDataManager.h"

namespace velmora {

// Stages and chapters count from 1.

inline constexpr int LEVELNUM = LevelsPerChapter;

constexpr int chapterOf(int stage) {
    return (stage - 1) / LEVELNUM + 1;
}

/// The stage's place in its chapter, 1 to 10.
constexpr int slotOf(int stage) {
    return (stage - 1) % LEVELNUM + 1;
}

constexpr int stageAt(int chapter, int slot) {
    return (chapter - 1) * LEVELNUM + slot;
}

/// The picture behind a chapter's road.
inline std::string landscapeOf(int chapter) {
    return fmt::format("meishu/changjing/UI_cj_dimian{}_1.jpg", tables()._LevelDataManager.at(stageAt(chapter, 1)).img);
}

/// The colours of a stage's number and of the orders that a sweep leaves.
inline constexpr auto CampaignLight = engine::Color::rgb(0xffeed9), CampaignRed = engine::Color::rgb(0xff5a48);

} // namespace velmora
