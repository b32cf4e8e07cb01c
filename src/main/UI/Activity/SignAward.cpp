/*
 * Builds the monthly sign-in page: a cell for each day and a box for each reward for accumulated
 * sign-ins. The constructor creates the cells once, with their icons, tap handlers and endless
 * animations, and updateView afterwards only switches parts on and off according to the states
 * that States reports. Taps check the state again before anything is sent. After a successful
 * request the reward pops up and the page is redrawn, as it also is whenever the player's data
 * changes.
 */
#include "engine/scene/Action.h"
#include "main/Game/States.h"
#include "main/UI/Activity/ActivityPages.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "protocol/messages/Activities.h"

namespace velmora {
namespace {

// The counts come from the message types, so the page offers as many days and boxes as the
// protocol defines.
constexpr int SignDays = msg::Sign::Days, SignBoxes = msg::SignBox::Boxes;
constexpr int FreeMakeUps = msg::Sign::FreeMakeUps, MakeUpPrice = msg::Sign::MakeUpPrice;

// Fades between full and about half opacity, half a second each way, without end. It is started
// once for each node; later code just shows or hides the node, so repeated updates don't stack up
// animations.
void pulse(engine::Node& node) {
    node.run(act::forever(act::sequence(act::fadeTo(0.5f, 255), act::fadeTo(0.5f, 128))));
}

} // namespace

SignAward::SignAward() : View("SignAward.csb") {
    for (int day = 1; day <= SignDays; ++day) {
        const View& cell = bind(fmt::format("_node{}", day)).add<View>("SignAwardItem.csb");
        const ItemGiftRow& row = tables()._signConfig.at(day);
        AwardItem& icon = AwardItem::at(cell.bind("_itemNode"));
        icon.setOptions({.notShowInfo = true, .swallowTouch = false});
        icon.show(ItemAmount{row.itemid, row.num});
        cell.setText("_dayText", fmt::format("第{}天", day));
        // The day is captured by value, as the loop variable is gone by the time of a tap.
        onTap(cell.bind<Widget>("_touchPanel"), [this, day] { onSignClick(day); });
        pulse(cell.bind("_unCompleteSprite"));
        _days.push_back(&cell);
    }
    for (int box = 1; box <= SignBoxes; ++box) {
        const View& cell = bind(fmt::format("_accNode{}", box)).add<View>("SignAwardAccItem.csb");
        const SignRewardRow& row = tables()._signRewardConfig.at(box);
        cell.setImage("_countSprite", fmt::format("#UI_rchd_qd_leiji{}.png", box));
        AwardItem& icon = AwardItem::at(cell.bind("_itemNode"));
        icon.setOptions({.notShowInfo = true, .swallowTouch = false});
        icon.show(ItemAmount{row.itemid, row.num});
        CreateAnimation(cell.bind("_effectNode"), "csb/texiao/ui/T_u_kejiesuoguangxiao.csb", "animation0",
                        {.loop = true});
        onTap(cell.bind<Widget>("_touchPanel"), [this, box] { onSignBoxClick(box); });
        pulse(cell.bind("_completeSprite"));
        _boxes.push_back(&cell);
    }
    pulse(bind("_frame"));
    // Must follow both loops, because updateView indexes _days and _boxes for the full counts.
    updateView();
    addEvent(GameEvent_MyselfInfoChange, [this] { updateView(); });
}

// Redraws from the player's data alone, so it can be called at any time after construction. The
// icon options change with the day: with _signToday at 10, days 1 to 10 have the item info turned
// off and day 11 onwards has it on.
void SignAward::updateView() {
    setText("_amountText", formatText("已累计签到%d次", States::getTotalSignCount()));
    Node& marker = bind("_frame");
    // Hidden first and shown again only if today is still unsigned, so the frame disappears once
    // today's sign-in is done.
    marker.setVisible(false);
    for (int day = 1; day <= SignDays; ++day) {
        const View& cell = *_days[size_t(day - 1)];
        const SignDayState state = States::getSignState(day);
        // A day still to come tells what it brings; the others are for signing.
        AwardItem::at(cell.bind("_itemNode"))
            .setOptions({.notShowInfo = day <= GetPlayer()._signToday, .swallowTouch = false});
        cell.setShown("_maskSprite", state != ITEM_STATE_NORMAL);
        cell.setShown("_completeSprite", state == ITEM_STATE_CHECKED);
        cell.setShown("_unCompleteSprite", state == ITEM_STATE_UNCHECKED);
        if (day == GetPlayer()._signToday && state == ITEM_STATE_NORMAL) {
            // The frame and the cell have different parents, so the cell's centre goes through
            // world coordinates into the space of the frame's parent.
            marker.setPosition(marker.parent()->toLocal(cell.toWorld(cell.size().center())));
            marker.setVisible(true);
        }
    }
    for (int box = 1; box <= SignBoxes; ++box) {
        const View& cell = *_boxes[size_t(box - 1)];
        const SignBoxState state = States::getAccItemState(box);
        AwardItem::at(cell.bind("_itemNode"))
            .setOptions({.notShowInfo = state != ACC_STATE_NO_AWARD, .swallowTouch = false});
        cell.setShown("_effectNode", state == ACC_STATE_AWARD);
        cell.setShown("_completeSprite", state == ACC_STATE_AWARD);
        cell.setShown("_receivedSprite", state == ACC_STATE_RECEIVED);
    }
}

// Three outcomes: a signed day does nothing, a normal day signs in only if it is today, and a
// missed day asks for confirmation to make it up. A normal day other than today is ignored.
void SignAward::onSignClick(int day) {
    const SignDayState state = States::getSignState(day);
    if (state == ITEM_STATE_CHECKED) return;
    if (state == ITEM_STATE_NORMAL) {
        if (day == GetPlayer()._signToday) sendSign(day);
        return;
    }
    // With 3 free make-ups and 1 used, 2 remain and the dialog shows its first content; at 0 or
    // below it shows the second, and the price applies.
    const int free = FreeMakeUps - GetPlayer()._signFree;
    auto text = engine::make<View>("SignAwardText.csb");
    text->setShown("_content1", free > 0);
    text->setShown("_content2", free <= 0);
    text->setText("_text1", formatText("本月剩余免费补签%d次", free));
    UITip& dialog = confirm("", [this, day, free] {
        // The gold is read at confirmation, not when the dialog opens, while the free count is the
        // one the dialog displayed. Too little gold ends in a tip and no request.
        if (free <= 0 && GetPlayer()._Gold < MakeUpPrice) return CreateTipAction("元宝不足");
        sendSign(day);
    });
    dialog.setTitleSprite("#UI_rchd_buqianzi.png");
    dialog.setContentNode(std::move(text));
}

void SignAward::sendSign(int day) {
    // The message counts days from 0 and the page from 1, so day 1 is sent as 0. It carries no
    // word on whether a make-up is free or paid.
    request<msg::Sign>({day - 1}, onSuccess([this, day] {
                           const ItemGiftRow& row = tables()._signConfig.at(day);
                           showGetProps({{row.itemid, row.num}});
                           updateView();
                       }));
}

void SignAward::onSignBoxClick(int box) {
    // Only a box whose reward is ready sends anything; taps on the others end here. Boxes too are
    // sent counted from 0.
    if (States::getAccItemState(box) != ACC_STATE_AWARD) return;
    request<msg::SignBox>({box - 1}, onSuccess([this, box] {
                              const SignRewardRow& row = tables()._signRewardConfig.at(box);
                              showGetProps({{row.itemid, row.num}});
                              updateView();
                          }));
}

} // namespace velmora
