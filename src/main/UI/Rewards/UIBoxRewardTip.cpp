/*
 * Fills a popup that shows the contents and claim state of one reward box. Open picks the title
 * picture, then hands over to the method for the box's kind, which reads the box from the config
 * tables and finishes through showStatus and showBox. Only stage boxes can be paged: the arrows
 * step from _curLevelIndex, which refreshClearnceRewardData keeps within the table.
 */
#include "main/UI/Rewards/UIBoxRewardTip.h"

#include "main/Config/rows/TextCells.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/RewardRow.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Map.h"

namespace velmora {

REGISTER_SCREEN(UIType_UIBoxRewardTip);

namespace {

// Darker than on a picture, since they stand on parchment.
constexpr Color Claimed = Color::rgb(0xc02418), Unclaimed = Color::rgb(0x1f6e30);

} // namespace

UIBoxRewardTip::UIBoxRewardTip() : UIBase("UIBoxRewardTip.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    onTap("_previousButton", [this] { refreshClearnceRewardData(_curLevelIndex - 1); });
    onTap("_nextButton", [this] { refreshClearnceRewardData(_curLevelIndex + 1); });
}

void UIBoxRewardTip::Open(const UIBoxRewardTipArgs& args) {
    constexpr int TreasureBundle = 50021;
    addUIAction("_window", UIActionType::Pop);
    setShown("_arrows", args.kind == BoxRewardKind::Stage);
    // The first three kinds number their own picture, so Feat, which is 2, loads
    // "#UI_gg_baoxiang2.png". Renumbering the enum would change the pictures.
    setImage("_titleSprite", args.kind == BoxRewardKind::Treasure
                                 ? "#UI_gg_tishiz_01.png"
                                 : fmt::format("#UI_gg_baoxiang{}.png", int(args.kind)));
    switch (args.kind) {
    case BoxRewardKind::Daily: return refreshDailyRewardData(args.index, args.received);
    case BoxRewardKind::Feat: return refreshFeatRewardData(args.index, args.received);
    case BoxRewardKind::Stage: return refreshClearnceRewardData(args.index, args.received);
    case BoxRewardKind::Treasure:
        // Called for its colour: not received gives the unclaimed green. The text it writes is
        // replaced on the next line, so the order matters.
        showStatus(false, true);
        setText("_statusText", "有几率获得奖励");
        return showBox("乾坤秘宝", tables().rewardItems(TreasureBundle));
    }
}

void UIBoxRewardTip::refreshDailyRewardData(int box, bool received) {
    constexpr std::array Titles{"15活跃度宝箱", "30活跃度宝箱", "50活跃度宝箱", "75活跃度宝箱", "100活跃度宝箱"};
    showStatus(received, false);
    // Boxes count from 1 and the array from 0, so box 3 takes Titles.at(2), the 50 point title.
    // The table is keyed by the box number itself.
    showBox(Titles.at(box - 1), tables().rewardItems(tables()._dailyRewardDataManager.at(box).rewardID));
}

void UIBoxRewardTip::refreshFeatRewardData(int box, bool received) {
    constexpr auto Percentages = msg::MexpOpen::BoxShares;
    const FeatBand* band = tables().featBand(GetPlayer()._mexpLastLevel);
    // A level without a band falls back on the first row, so _FeatConfig must not be empty.
    if (!band) band = &*tables()._FeatConfig.begin();
    // A fraction is dropped: a band value of 250 with a share of 15 needs 37 points.
    const int needed = band->value * Percentages.at(box - 1) / 100;
    showStatus(received, needed <= GetPlayer()._featsValue);
    showBox(formatText("%d功勋宝箱", needed), tables().rewardItems(band->awards.at(box - 1)));
}

void UIBoxRewardTip::refreshClearnceRewardData(int index, std::optional<bool> received) {
    const auto& boxes = tables()._clearanceRewardConfig;
    // The arrows ask for one step further without checking. On box 1 the previous arrow asks for 0
    // and gets box 1 again.
    _curLevelIndex = std::clamp(index, 1, int(boxes.size()));
    const ClearanceRewardRow& box = boxes.at(_curLevelIndex);
    // The claim record goes by the full box id, while the cleared check and the level table go by
    // the level number, which is the id less StageIdBase.
    const int level = box.id - StageIdBase;
    showStatus(received.value_or(GetPlayer().isStageBoxClaimed(box.id)), GetPlayer().hasCleared(level));

    const auto place = SplitSet(tables()._LevelDataManager.at(level).desc).at(0);
    showBox(_T(place.at(0)) + " " + _T(place.at(1)), box.items());
}

void UIBoxRewardTip::showStatus(bool received, bool reached) {
    // Claimed takes precedence over reached. The colour follows the claim alone, so an unreached
    // box is as green as an unclaimed one.
    setText("_statusText", received ? "奖励已领取" : reached ? "奖励未领取" : "未达到领取条件");
    bind<Text>("_statusText").setColor(received ? Claimed : Unclaimed);
}

void UIBoxRewardTip::showBox(std::string_view name, std::vector<ItemAmount> items) {
    constexpr size_t Slots = 5;
    // The min matters for short lists, since resize to a plain 5 would pad them with empty items.
    items.resize(std::min(items.size(), Slots));
    setText("_boxName", name);
    showRewardRow(bind("_items"), items, {.tile = {.named = true}});
}

} // namespace velmora
