/*
 * Fills the convoy screen and turns its buttons into requests to the server. The selection is kept
 * from 1 to 3, as the widgets are numbered, while tables and messages count cart types from 0,
 * hence the steps of one between them. A start goes one of two ways: with an escort it is sent
 * right after the confirmation, without one it first passes the limits, the item check and the
 * choice of a team. The running cart and the escort live in the map data and are read again when a
 * timer or a confirmation fires. Timers of the view end with `whileOpen()`, but the wait for an
 * escort has a scope of its own.
 */
#include "main/UI/Convoy/UIRunDart.h"

#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Convoy/ConvoyPanels.h"
#include "main/UI/Convoy/ConvoyRules.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Social.h"

namespace velmora {

REGISTER_SCREEN(UIType_RunDart);

namespace {

// Indexed by cart type from 0, so the order has to follow the types.
constexpr std::array<std::string_view, 3> CartAnimations{
    "csb/texiao/ui/T_zb_Cbiaoche.csb", "csb/texiao/ui/T_zb_Bbiaoche.csb", "csb/texiao/ui/T_zb_Abiaoche.csb"};
/// The carts are drawn for the map, where they march at 1.8 times; here they stand larger.
constexpr float CartScale = 2.6f;

std::string cartTag(int type) {
    return "【" + cartName(type) + "】";
}

// An overdue cart has negative seconds; it shows as zero.
std::string timeLeft(int64_t seconds) {
    return numberToTime(double(std::max<int64_t>(0, seconds)));
}

} // namespace

UIRunDart::UIRunDart() : UIBase("UIPaoBiao.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    for (int type = 1; type <= 3; ++type)
        onTap(fmt::format("_confirmButton{}", type), [this, type] { select(type); });
    onTap("_darkCarButton", [this] { showAllCarts(); });
    onTap("_recordButton", [this] { showHistory(); });
    onTap("_requestButton", [this] { start(); });
    // The item slots open the purchase dialog when the bag holds none of the item; with some in
    // the bag a tap changes nothing.
    onTap("_item2", [] { checkGetItem(G_WAGON_WEAPON, true); });
    onTap("_item3", [] { checkGetItem(G_WAGON_TREASURE, true); });
    onTap("_inviteButton", [this] { inviteEscort(); });
}

std::vector<int32_t> UIRunDart::getPath(int32_t from, int32_t to) {
    return convoyPath(from, to);
}

// `_from` has to be set here before a start can be sent, as both ways of starting build their path
// from it.
void UIRunDart::Open(const UIRunDartArgs& args) {
    _centre = args.centre;
    select(1);
    _from = routeStart();
    setText("_progressTime", "0");
    // Full bar and "0" are the look without a timed cart; showProgress() overwrites them when
    // there is one.
    bind<ProgressBar>("_progressBar").setPercent(100);

    const int level = GetPlayer()._Level;
    for (int type = 0; type < 3; ++type) {
        // Widgets are numbered from 1: type 0 fills `_targetPlace1`, `_reward1_0` to `_reward1_2`
        // and `_animNode1`.
        const int k = type + 1;
        setText(fmt::format("_targetPlace{}", k), formatText("开往%s", convoyCityName(routeGoal(type))));
        setText(fmt::format("_reward{}_0", k), _T("铜钱") + formatText("x %d", runCopper(type, level)));
        const auto items = runItems(type);
        // Both slots are written even when the gift has fewer items, so that no text of an earlier
        // opening stays behind.
        for (size_t item = 0; item < 2; ++item)
            setText(fmt::format("_reward{}_{}", k, item + 1),
                    item < items.size() ? fmt::format("{}x{}", _T(GetPropName(items[item].id)), items[item].count)
                                        : "");
        auto& holder = bind(fmt::format("_animNode{}", k));
        holder.removeChildren();
        if (Animation* cart = CreateAnimation(holder, CartAnimations[size_t(type)], "animation0", {.loop = true}))
            cart->setScale(CartScale);
    }
    showCounters();
    showProgress();
    showItemCounts();
    addUIAction("_panelBg", UIActionType::Pop);

    addEvent(GameEvent_UIRunDart_Protecter, [this] { setText("_stateText", GetMapData()._escort.gProtecterName); });
    // A purchase made from this screen changes the bag while the screen stays open, so the counts
    // are drawn again.
    addEvent(GameEvent_UIStoreBuy_Succeed, [this] { showItemCounts(); });
    addEvent(GameEvent_MyselfInfoChange, [this] { showCounters(); });
}

/// The orders that the weapon and the treasure carts take, by name, and how many of each the lord holds.
void UIRunDart::showItemCounts() {
    // The pairs join a cart type to the number in its widgets' names; the provision cart takes no
    // item and has no pair.
    for (const auto& [type, k] : {std::pair{G_WAGON_WEAPON, 2}, std::pair{G_WAGON_TREASURE, 3}}) {
        setText(fmt::format("_itemName{}", k), _T(GetPropName(cartItem(type))));
        setText(fmt::format("_itemNum{}", k), std::to_string(GetItemDataManager().GetItemCount(cartItem(type))));
    }
}

// Only the cart animations are dropped here, and Open() makes them anew. The escort countdown is
// left running on purpose of its separate scope.
void UIRunDart::Close() {
    for (int k = 1; k <= 3; ++k)
        bind(fmt::format("_animNode{}", k)).removeChildren();
}

// Takes the number from 1 to 3, not the cart type; whoever needs the type subtracts one from
// `_selectIndex`.
void UIRunDart::select(int type) {
    _selectIndex = type;
    for (int k = 1; k <= 3; ++k) {
        setShown(fmt::format("_select{}", k), k == type);
        // The chosen cart is the bright one; the others are dimmed, and stay readable.
        bind<Button>(fmt::format("_confirmButton{}", k))
            .setTint(k == type ? Color{255, 255, 255} : Color{196, 188, 176});
    }
}

void UIRunDart::showCounters() {
    const PlayerSelfData& lord = GetPlayer();
    setText("_count1", fmt::format("{}/{}", lord._runWagonTimes, ConvoyRunsPerDay));
    setText("_count2", fmt::format("{}/{}", lord._protectWagonTimes, ConvoyEscortsPerDay));
    setText("_count3", fmt::format("{}/{}", lord._robWagonTimes, ConvoyRobberiesPerDay));
}

/// The running cart's share of its way, and the time it still needs.
void UIRunDart::showProgress() {
    // The look without a cart is set first, so the early return below leaves a complete state.
    setShown("_timeFrame", false);
    setShown("_requestButton", true);
    const auto& cart = GetMapData()._wagonInfo;
    if (!cart) return;
    setShown("_requestButton", false);
    setShown("_inviteButton", true);
    const auto left = cartSecondsLeft(*cart);
    // A cart known only from its move has no times to show.
    if (!left) return;
    // Needs a timed cart, since it reads the seconds left without asking whether there are any.
    // With totalTime 600 and 150 left, 450 are gone and 450 * 100 / 600 gives 75 percent;
    // multiplying first keeps the whole-number division from dropping the share to 0. A total of 0
    // counts as a full bar.
    const auto draw = [this](const WagonInfo& info) {
        const int64_t rest = *cartSecondsLeft(info);
        const int64_t gone = info.totalTime - rest;
        bind<ProgressBar>("_progressBar")
            .setPercent(info.totalTime > 0 ? float(std::clamp<int64_t>(gone * 100 / info.totalTime, 0, 100)) : 100.f);
        setText("_progressTime", timeLeft(rest));
        return rest;
    };
    // A cart whose time is already up gets no ticker: the start button comes back and cartRanOut()
    // is told at once.
    if (draw(*cart) <= 0) {
        setShown("_requestButton", true);
        cartRanOut(cart->id);
        return;
    }
    setShown("_timeFrame", true);
    // The callback has to cancel its own timer, whose handle exists only after every() returns;
    // the shared pointer lets the callback reach the handle that is stored afterwards.
    auto ticker = std::make_shared<engine::TimerHandle>();
    *ticker = engine::scheduler().every(1, whileOpen(), [this, draw, ticker] {
        // The cart is looked up on each tick because it may have gone or been replaced since. The
        // test of `timed` has to stand before draw(), which relies on it.
        const auto& running = GetMapData()._wagonInfo;
        if (!running || !running->timed || draw(*running) <= 0) {
            setShown("_requestButton", true);
            ticker->cancel();
        }
    });
}

// The question is put together at once, with the escort and level of this moment, and shown a
// frame later if the screen is still open. `confirmed` runs from that dialog.
void UIRunDart::askToStart(int type, engine::Callback confirmed) {
    const ConvoyEscort& escort = GetMapData()._escort;
    const std::string name = escort.gProtecterId ? escort.gProtecterName : _T("无");
    const std::string question =
        formatText(_T("目的地:%s\n护卫:%s\n奖励:%s%s%s\n是否开始此次运镖"), convoyCityName(routeGoal(type)), name,
                   _T("铜钱") + formatText("x %d", runCopper(type, GetPlayer()._Level)), runItemsText(type), "");
    engine::scheduler().nextFrame(whileOpen(),
                                  [this, question, confirmed = std::move(confirmed)] { confirm(question, confirmed); });
}

void UIRunDart::start() {
    const ConvoyEscort& escort = GetMapData()._escort;
    if (escort.gProtecterId) {
        // With an escort the cart is of the type he was invited for, whatever is selected now.
        const int type = escort.gProtecterType;
        askToStart(type, [this, type] {
            // The type stays the one named in the question, while the escort's id is read at the
            // moment of confirming.
            const ConvoyEscort& now = GetMapData()._escort;
            SendMsg<msg::RunWagon>({WagonType(type), getPath(_from, routeGoal(type)), now.gProtecterId});
            closeUI();
        });
        return;
    }
    // The limits are tested after the confirmation, so they judge the state at that time: first
    // the runs of the day, then a cart on the road, then the item.
    askToStart(_selectIndex - 1, [this] {
        const auto& cart = GetMapData()._wagonInfo;
        if (GetPlayer()._runWagonTimes >= ConvoyRunsPerDay) return CreateTipAction(_T("运镖次数已达上限"));
        if (cart) {
            // A cart without known times does not stop the start here.
            if (const auto left = cartSecondsLeft(*cart))
                return CreateTipAction(formatText(_T("距离下次运镖还需等待%d秒"), int(std::max<int64_t>(0, *left))));
        }
        // With no item in the bag this opens the purchase dialog and the start ends; the player
        // has to begin it again after buying.
        if (checkGetItem(_selectIndex - 1, true) > 0) startWithTeam();
    });
}

// The run is sent from the success handler of the formation request, so a refused formation sends
// no cart.
void UIRunDart::startWithTeam() {
    drawTeam(*this, TeamPurpose::Convoy, [this](std::optional<int> team) {
        // No team means that none was chosen, and the screen may have closed in the meantime.
        if (!team || !isOpen()) return;
        // Teams come numbered from 1 and are sent from 0: team 1 becomes index 0.
        const auto index = uint8_t(*team - 1);
        // Fixed before the request goes out, so a new selection made while waiting does not change
        // the cart that is sent. The closing 0 in the run message stands for no escort.
        const int type = _selectIndex - 1;
        _sendMsg<msg::MapTeam>({index});
        _sendMsg<msg::FormationUse>({FormationUseKind::Convoy, index}, whileOpen(), onSuccess([this, type] {
                                        SendMsg<msg::RunWagon>({WagonType(type), getPath(_from, routeGoal(type)), 0});
                                        closeUI();
                                    }));
    });
}

void UIRunDart::inviteEscort() {
    // A cart whose times are unknown refuses nothing here: the server judges.
    if (const auto& cart = GetMapData()._wagonInfo; cart && cart->timed) {
        const int64_t left = std::max<int64_t>(0, *cartSecondsLeft(*cart));
        return CreateTipAction(formatText(_T("距离下次运镖还需等待%d秒"), int(left)));
    }
    // An escort is not asked for a cart that the lord has no item for; the purchase dialog opens
    // instead.
    if (checkGetItem(_selectIndex - 1, true) == 0) return;
    request<msg::ProtectList>({}, [this](const msg::ProtectList::Reply& reply) {
        // The popup gets `_waiting` through a function, so it can see an invitation that began
        // after it was opened.
        _friends = reply.candidates;
        showPopup<InvitePanel>(
            _friends, [this](const msg::EscortCandidate& candidate) { invite(candidate); },
            [this] { return _waiting; });
    });
}

void UIRunDart::invite(const msg::EscortCandidate& candidate) {
    const PlayerSelfData& lord = GetPlayer();
    const int type = _selectIndex - 1;
    SendMsg<msg::ChatSend>({.channel = msg::ChatLine::PrivateChannel,
                            .magic = lord._Country,
                            .text = msg::ChatLine::escortInvitation(_T("玩家"), lord._UserName, _T("邀请你"),
                                                                    _T("护送"), cartTag(type), lord._Level),
                            .time = 0,
                            .msgType = uint8_t(msg::ChatLine::FirstEscortType + _selectIndex),
                            .target = candidate.id});
    _waiting = true;
    setShown("_stateTime", true);
    setShown("_inviteButton", false);
    setText("_stateTime", "01:00");
    // Ends an earlier countdown, so that two of them do not write to the same label.
    _escortWait.reset();
    auto seconds = std::make_shared<int>(0);
    // Tied to `_escortWait` rather than to the opening, so closing the screen does not stop the
    // count.
    engine::scheduler().every(1, _escortWait, [this, seconds] {
        ++*seconds;
        // 59 seconds left are shown as 00:59.
        const int left = EscortWaitSeconds - *seconds;
        setText("_stateTime", fmt::format("{:02}:{:02}", left / 60, left % 60));
        if (*seconds < EscortWaitSeconds) return;
        _escortWait.reset();
        _waiting = false;
        escortRequestExpired();
        setShown("_stateTime", false);
        setText("_stateText", _T("当前无护卫"));
        setShown("_inviteButton", true);
    });
}

void UIRunDart::showAllCarts() {
    // The reply serves as the signal that the list is there; the popup takes its rows from the map
    // data.
    request<msg::WagonAllList>({0}, [this](const msg::WagonAllList::Reply&) {
        showPopup<LookupPanel>(GetMapData().G_MapWagon, [this](int32_t cart, int32_t city) {
            // `_centre` is empty when no map opened the screen; the screen closes either way.
            if (_centre) _centre(cart, city);
            closeUI();
        });
    });
}

void UIRunDart::showHistory() {
    request<msg::WagonHistory>(
        {}, [this](const msg::WagonHistory::Reply&) { showPopup<RecordPanel>(GetMapData().G_WagonRecord); });
}

} // namespace velmora
