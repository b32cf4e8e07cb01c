/*
 * Decides which invitation, if any, a map event calls for, and shows it as a popup with time,
 * reward and a way to the world map. The kind's number selects both the text row and the pictures,
 * so enum, tables and image names must keep the same order.
 */
#include "main/UI/City/WarNotice.h"

#include "app/config/BuildSettings.h"
#include "main/ServerData/MapRecords.h"
#include "main/UI/City/Destinations.h"

namespace velmora {
namespace {

struct Lines {
    std::string_view time;
    std::string_view reward;
};

// Rows follow WarNoticeKind, which starts at 1: world boss, treasure, country war.
constexpr Lines DefaultLines[] = {{"活动时间：每日10:00和14:00", "活动奖励：海量铜币"},
                                  {"活动时间：每日20:00", "活动奖励：乾坤秘宝"},
                                  {"活动时间：每周六20:00", "活动奖励：将魂宝箱"}};
constexpr Lines TwLines[] = {{"活動時間：每日12:00和19:30", "活動獎勵：海量銅幣"},
                             {"活動時間：每日21:00", "活動獎勵：乾坤秘寶"},
                             {"活動時間：每周六21:00", "活動獎勵：將魂寶箱"}};

} // namespace

std::optional<WarNoticeKind> warNoticeFor(const MapEvent& event) {
    constexpr int TreasureType = 3, CountryWarType = 8;
    constexpr int BossAlive = 14, TreasureResult = 19, BossKilled = 20, CountryWarEnd = 23;
    // The first match wins, so an event of type 3 is a treasure even if its typeId is 14.
    if (event.type == TreasureType || event.typeId == TreasureResult) return WarNoticeKind::Treasure;
    if (event.type == CountryWarType || event.typeId == CountryWarEnd) return WarNoticeKind::CountryWar;
    if (event.typeId == BossAlive || event.typeId == BossKilled) return WarNoticeKind::WorldBoss;
    return std::nullopt;
}

WarNotice::WarNotice(WarNoticeKind kind) : Popup("UIGuoZhanActivity.csb", {.closesOnTapOutside = true}) {
    // The kind less one is the row: Treasure is 2 and takes row 1.
    const Lines& lines = (isTwEdition() ? TwLines : DefaultLines)[int(kind) - 1];
    setText("_timeText", lines.time);
    setText("_awardText", lines.reward);
    setImage("_titleSprite", fmt::format("#UI_gzhd_chatu{}.png", int(kind)));
    setImage("_nameSprite", fmt::format("#UI_gzhd_biaoti{}.png", int(kind)));
    onTap("_closeButton", [this] { close(); });
    onTap("_jumpButton", [this] {
        close();
        openWorldMap();
    });

    Node& box = bind("_panelRoot");
    // The box grows from a fifth of its size to slightly too large, then settles at 1, all in a
    // quarter of a second.
    box.setScale(0.2f);
    box.run(act::sequence(act::scaleTo(0.2f, 1.05f), act::scaleTo(0.05f, 1)));
}

} // namespace velmora
