/*
 * Shows the day's merit against a cap that depends on the player's level band, and lets the player
 * claim five boxes, buy the missing merit or view the ranking. The cap from getIndex feeds the
 * bar, the box thresholds and the fill-up price, so these move together. Claimed flags arrive once
 * with the opening arguments and are then kept by the screen itself: the player event redraws
 * merit but does not reload them, and claim updates them from the server's reply. The ranking
 * popup is built from its own reply.
 */
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Rewards/UIBoxRewardTip.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Map.h"

#include <numeric>

namespace velmora {
namespace {

// Shares and box count come from the message definition, so the thresholds drawn here follow the
// same numbers as the protocol.
constexpr auto PERCENT = msg::MexpOpen::BoxShares;
constexpr int Boxes = msg::MexpOpen::BoxCount, Tips = 4, LastRankedPlace = 20, OtherPlacesRow = 21;
constexpr engine::Vec2 TipPlace{480, 270};
constexpr engine::Color Claimable{234, 241, 173}, ClaimableOutline{33, 97, 19}, Grey{168, 168, 168};

// Finds the band whose inclusive range holds the stored level. A level outside all bands falls
// back to the first one, so the table must not be empty.
const FeatBand& getIndex() {
    const int level = GetPlayer()._mexpLastLevel;
    for (const FeatBand& band : tables()._FeatConfig)
        if (level >= band.min && level <= band.max) return band;
    return *tables()._FeatConfig.begin();
}

int getCurLevelMaxFeats() {
    return getIndex().value;
}

// Rounds up, so a remainder still costs one whole gold: if one gold bought 10 merit, 25 missing
// would cost (25 + 9) / 10 = 3.
int needMoneyFullFeats() {
    const int missing = getCurLevelMaxFeats() - GetPlayer()._featsValue;
    return (missing + msg::MexpBuy::MeritPerGold - 1) / msg::MexpBuy::MeritPerGold;
}

// Places 1 to 20 have their own row; 0 for unranked and anything past 20 share row 21. Place 7
// reads row 7, place 35 reads row 21. Only the first item's count is returned, or 0 when there is
// no row or no item.
int getRankingAward(int place) {
    const int row = place >= 1 && place <= LastRankedPlace ? place : OtherPlacesRow;
    const ExploitRankRow* reward = tables()._exploitrankConfig.find(row);
    if (!reward) return 0;
    const auto items = tables().rewardItems(reward->rewardid);
    return items.empty() ? 0 : items.front().count;
}

} // namespace

/// The ranking of the day's merit, over the feats screen.
class FeatsRank : public Popup {
public:
    explicit FeatsRank(const msg::MexpRankingList::Reply& reply)
        : Popup("FeatsRank.csb"), _rows(reply.ranking), _begin(1) {
        onTap("_closeButton", [this] { close(); });
        // Rank 0 stands for a player who is not on the list.
        setText("_rankText", reply.selfRank == 0 ? std::string("未上榜") : std::to_string(reply.selfRank));
        setText("_nameText", GetPlayer()._UserName);
        setText("_featsValueText", std::to_string(GetPlayer()._featsValue));
        setText("_moneyText", std::to_string(getRankingAward(reply.selfRank)));
        setText("_expText", "0");
        // The list is given positions, not entries, because fill needs the index for both the
        // place number and the alternating background.
        std::vector<size_t> indexes(_rows.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        _list.show(indexes);
    }

private:
    void fill(View& cell, size_t index) const {
        const auto& row = _rows.at(index);
        cell.setShown("_bgImage", index % 2 == 0);
        cell.setText("_rankText", std::to_string(_begin + int(index)));
        cell.setText("_nameText", row.name);
        // Rounds up when scaling down, so an entry with a small amount above zero still shows at
        // least 1.
        cell.setText("_featsValueText", std::to_string((row.mexp + MeritScale - 1) / MeritScale));
    }

    // Own copy of the entries, since the list reads them after the reply has gone. Declared before
    // _list so that it is ready when the list is built.
    std::vector<msg::MexpRankingList::Entry> _rows;
    int _begin;
    List<size_t> _list{bind<TableView>("_listViweBgPanel"), "FeatsItem.csb",
                       [this](View& cell, const size_t& index) { fill(cell, index); }};
};

/// The day's merit against the cap of the lord's band, its five boxes, the fill-up and the ranking.
class UIFeats : public UIBase {
public:
    UIFeats() : UIBase("UIFeats.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_fullFeatsButton", [this] { fillUp(); });
        onTap("_rankButton", [this] {
            request<msg::MexpRankingList>(
                {1, 30}, onSuccess([this](const msg::MexpRankingList::Reply& reply) { showPopup<FeatsRank>(reply); }));
        });
        // A tap on the mask closes whichever tip is open.
        onTap("_maskPanel", [this] {
            setShown("_descTipFrame", false);
            setShown("_awardTipImage", false);
        });
        for (int box = 1; box <= Boxes; ++box) {
            onTap(fmt::format("_awardButton{}", box), [this, box] { claim(box); });
            onTap(fmt::format("_awardImage{}", box), [this, box] {
                // The flag is read at the moment of the tap, so a box claimed since opening is
                // passed on as received.
                OpenUI(UIType_UIBoxRewardTip,
                       {.kind = BoxRewardKind::Feat, .index = box, .received = _boxStates[size_t(box - 1)] != 0});
            });
        }
        for (int tip = 1; tip <= Tips; ++tip)
            onTap(fmt::format("_descBtn{}", tip), [this, tip] {
                Node& frame = bind("_descTipFrame");
                frame.setVisible(true);
                // One frame serves all four tips: it moves to the tapped button's x and keeps its
                // own height on the screen.
                frame.setX(bind(fmt::format("_descBtn{}", tip)).position().x);
                setText("_descTipText", tables().GetTipDataManager(fmt::format("UIFeatTip_{}", tip)));
            });
    }

    void Open(const UIFeatsArgs& args) {
        // Stored before refreshAwardView runs below, which reads the flags to draw the boxes.
        _boxStates = args.boxStates;
        const PlayerSelfData& player = GetPlayer();
        setText("_defText", std::to_string(player._mexpDefe));
        setText("_peopleText", std::to_string(player._mexpKill));
        setText("_warriorText", std::to_string(player._mexpAtta));
        setText("_yijiText", std::to_string(player._mexpLast));
        setShown("_descTipFrame", false);
        refreshAwardView();
        addUIAction("_panelRoot", UIActionType::Pop);
        addUIAction("_bgImage", UIActionType::Fade);
        addEvent(GameEvent_MyselfInfoChange, [this] { refreshAwardView(); });
    }

private:
    void refreshAwardView() {
        const int cap = getCurLevelMaxFeats();
        const int merit = GetPlayer()._featsValue;
        setText("_featsAmountText", formatText("%d/%d", merit, cap));
        // At the cap the fill-up only says so ("功勋已满"): it still takes the tap, but no longer looks as if it sold.
        bind<Button>("_fullFeatsButton").setBright(merit < cap);
        // A cap of 0 gives an empty bar instead of a division by zero; merit above the cap stays
        // at 100.
        const float percent = cap > 0 ? std::min(100.f, 100.f * float(merit) / float(cap)) : 0;
        bind<ProgressBar>("_featsLoadingBar").setPercent(percent);
        Node& barGlow = bind("_featsGlowNode");
        relight(barGlow, "T_u_GXjindutiaoguang.csb", true,
                {barGlow.size().width * percent / 100, barGlow.size().height / 2});
        for (int box = 1; box <= Boxes; ++box) {
            // Integer division drops the fraction: a cap of 250 with a share of 15 needs 37, not
            // 37.5.
            const int needed = cap * PERCENT[size_t(box - 1)] / 100;
            const bool reached = merit >= needed;
            const bool claimed = _boxStates[size_t(box - 1)] != 0;
            relight(bind(fmt::format("_boxGlowBack{}", box)), "T_u_kejiesuoguangxiao.csb", reached && !claimed);
            relight(bind(fmt::format("_boxGlowFront{}", box)), "T_u_kejiesuoguangxiao2.csb", reached && !claimed);
            Button& button = bind<Button>(fmt::format("_awardButton{}", box));
            Text& value = bind<Text>(fmt::format("_awardValueText{}", box));
            // The completed look requires both reached and claimed. It hides the button and its
            // text and swaps the chest image.
            setShown(fmt::format("_completedImage{}", box), reached && claimed);
            button.setVisible(!(reached && claimed));
            setAllowed(button, reached);
            value.setVisible(!(reached && claimed));
            bind<Button>(fmt::format("_awardImage{}", box))
                .setImages(reached && claimed ? "#UI_gx_baoxiang_03.png" : "#UI_gx_baoxiang_01.png");
            // A claimable box carries the claim label in highlight colors; otherwise the text
            // gives the merit needed. Colors are set in both branches because the same node is
            // redrawn as its state changes.
            if (reached && !claimed) {
                value.setString("领取");
                value.setColor(Claimable);
                value.setOutline(ClaimableOutline, 1);
            } else {
                value.setString(std::to_string(needed));
                value.setColor({0, 0, 0});
                value.setOutline(Grey, 1);
            }
        }
    }

    void claim(int box) {
        // The message counts boxes from 0, so box 3 is sent as 2. The reply is handled here in
        // full, not through onSuccess, because refusals need their own text and one of them
        // changes state.
        request<msg::MexpBox>({box - 1}, [this, box](const msg::MexpBox::Reply& reply) {
            // A reply that the box was already claimed also sets the flag: the local copy was
            // behind, and without this the box would keep offering itself.
            if (reply.result == PacketState::Success || reply.result == PacketState::GX_EDUP) {
                _boxStates[size_t(box - 1)] = 1;
                refreshAwardView();
            }
            // Rewards are shown for a real claim only; the duplicate case goes on to the refusal
            // text.
            if (reply.result == PacketState::Success)
                return showGetProps(tables().rewardItems(getIndex().awards[size_t(box - 1)]));
            CreateTipAction(refusal(reply.result), TipPlace);
        });
    }

    static std::string_view refusal(int32_t result) {
        switch (result) {
        case PacketState::GX_EDUP: return "该宝箱已经领取";
        case PacketState::GX_EFAIL: return "功勋不足，无法领取";
        default: return "领取失败，请稍后再试";
        }
    }

    void fillUp() {
        if (GetPlayer()._featsValue >= getCurLevelMaxFeats()) return CreateTipAction("功勋已满", TipPlace);
        // Asked only below the cap, so the quoted price is for a positive amount.
        confirm(formatText("是否花费%d元宝补满功勋", needMoneyFullFeats()), [this] {
            // Price and gold are read again on confirmation, as both may have changed while the
            // dialog was open.
            if (GetPlayer()._Gold < needMoneyFullFeats()) return CreateTipAction("元宝不足,请充值", TipPlace);
            request<msg::MexpBuy>();
        });
    }

    // Indexed from 0, so box n is at n - 1. All count as unclaimed until Open copies in the real
    // flags.
    std::array<int, Boxes> _boxStates{};
};

REGISTER_SCREEN(UIType_Feats);

} // namespace velmora
