/*
 * Lets the lord mark idle units of one class, prices the three drill kinds for the marked set and
 * hands that set to the owner's `start` callback; a second popup lists units that gained levels.
 * `show` must run first, since it creates the selection that taps and cost texts work on. A tap
 * goes through `toggle` to `refreshTrainNeed`, while a class change empties the selection and
 * rebuilds the list. Picked ids may outlive their units, so `forgetGone` runs before prices are
 * computed or a drill is started.
 */
#include "main/UI/Train/TrainSelect.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;
using drill::getData;

namespace {

constexpr int32_t Token = msg::Train::Token;
constexpr std::string_view KindNames[] = {"初级训练", "中级训练", "高级训练"};
constexpr Color Covered{241, 204, 145}, Short{255, 0, 0};
constexpr float CostIconSide = 28;

// Token drills cost one token a unit; the copper kinds add up a price from the row of each unit's
// current level. Two units whose rows hold 100 and 150 as `lowCost` make 250 for kind 1. The ids
// must still have units, because `getData` is dereferenced unchecked.
int64_t trainCost(const std::set<int32_t>& set, int kind) {
    if (kind == msg::Train::TokenKind) return int64_t(set.size());
    int64_t copper = 0;
    for (const int32_t id : set) {
        const ExpRow& row = tables()._SoldierExpDataManager.at(getData(id)->_Level);
        copper += kind == 1 ? row.lowCost : row.middleCost;
    }
    return copper;
}

// An empty set costs 0 and passes with a balance of 0, so `onTrainBtnClick` has to refuse it
// separately.
bool isEnough(const std::set<int32_t>& set, int kind) {
    const int64_t cost = trainCost(set, kind);
    return kind == msg::Train::TokenKind ? GetItemDataManager().GetItemCount(Token) >= cost
                                         : GetPlayer()._Silver >= cost;
}

// A single unit at the lord's level refuses the whole set: under a lord of level 30, a unit of
// level 29 may drill and one of level 30 may not.
bool checkFull(const std::set<int32_t>& set) {
    return std::ranges::any_of(set, [](int32_t id) { return getData(id)->_Level >= GetPlayer()._Level; });
}

} // namespace

TrainSelect::TrainSelect(const DrillContext& drill, Callbacks callbacks)
    : Popup("TrainSelectLayer.csb", {.shade = drill::DialogShade}), _drill(drill), _callbacks(std::move(callbacks)) {}

// Here `kind` is the class, 1 or 2, whereas the buttons set up below pass a drill kind from 1 to
// 3.
void TrainSelect::show(int kind) {
    _curDialogType = kind;
    _selected.emplace();
    _tabs.setupBtnGroup(*this, kind, [this](int box) { onTrainSwitch(box); });
    onTap("_closeBtn", [this] { notify(_callbacks.closed); });
    // The third kind is paid in drill tokens, the others in copper.
    auto& tokenIcon = bind<Sprite>(fmt::format("_costIcon{}", msg::Train::TokenKind));
    tokenIcon.setImage(GetPropPath(Token));
    fitInto(tokenIcon, CostIconSide);
    for (int each = 1; each <= 3; ++each) {
        setText(fmt::format("_kindName{}", each), KindNames[each - 1]);
        onTap(fmt::format("_trainBtn{}", each), [this, each] {
            forgetGone();
            if (_selected) onTrainBtnClick(*_selected, each);
        });
    }
    refreshTrain();
}

// Multiplies the drill experience shown, with a separate technology for heroes and soldier lines.
// Without a row for the current level the factor is 1, which leaves the base experience as it is.
double TrainSelect::factor() const {
    const TechnologyRow* level = GetServerTechnologyDataManager().getCurLevelCfg(
        _drill.isWarrior ? TechValType::HeroDrill : TechValType::SoldierDrill);
    return level ? level->val : 1;
}

// Does not mark cells from `_selected`, so both callers empty the selection first; otherwise units
// could stay chosen without showing it.
void TrainSelect::refreshTrain() {
    std::vector<int32_t> idle;
    for (const int32_t id : _drill.getIds())
        if (const UnitData* unit = getData(id); unit && unit->_TrainType == 0) idle.push_back(id);
    _items = drill::setupListView(bind<ListView>("_listView"), idle, [this](int32_t id) { toggle(id); });
    setShown("_titleImage1", _drill.isWarrior);
    setShown("_titleImage", !_drill.isWarrior);
    const bool vipGate = GetPlayer()._VIPLevel < msg::Train::TokenKindVip;
    setShown("_limitText", vipGate);
    Button& tokenKind = bind<Button>("_trainBtn3");
    tokenKind.setEnabled(!vipGate);
    tokenKind.setBright(!vipGate);
    for (int kind = 1; kind <= 3; ++kind)
        setText(fmt::format("_expText{}", kind),
                fmt::format("{:g}", msg::Train::Kinds[kind - 1].experience * factor()));
    refreshTrainNeed();
    notify(_callbacks.counted);
}

void TrainSelect::onTrainSwitch(int kind) {
    _curDialogType = kind;
    _drill.isWarrior = kind == 1;
    _selected.emplace();
    refreshTrain();
}

// Erasing is tried first, so a marked unit can be unmarked even at the limit. With two free slots
// and two units marked, tapping a third gives the tip and changes nothing.
void TrainSelect::toggle(int32_t id) {
    if (!_selected) return;
    View* cell = _items.contains(id) ? _items.at(id) : nullptr;
    if (_selected->erase(id)) {
        if (cell) cell->setShown("_selectedImage2", false);
    } else if (int(_selected->size()) >= drill::getEmptyCount(_drill.getIds())) {
        CreateTipAction("已经选满");
        return;
    } else {
        _selected->insert(id);
        if (cell) cell->setShown("_selectedImage2", true);
    }
    refreshTrainNeed();
}

/// A unit picked in the dialog may be gone from the army, as after a new login, before the dialog is rebuilt.
void TrainSelect::forgetGone() {
    if (_selected) std::erase_if(*_selected, [](int32_t id) { return !getData(id); });
}

// Also called by the drill ground when the lord's means change. Before `show` there is no
// selection and it does nothing.
void TrainSelect::refreshTrainNeed() {
    if (!_selected) return;
    forgetGone();
    for (int kind = 1; kind <= 3; ++kind) {
        Text& value = bind<Text>(fmt::format("_valueText{}", kind));
        value.setString(kind == msg::Train::TokenKind ? formatText("%d个", trainCost(*_selected, kind))
                                                      : _bigN(trainCost(*_selected, kind)));
        value.setColor(isEnough(*_selected, kind) ? Covered : Short);
    }
}

// Starting the drill removes the dialog: nothing of it is touched after `start`.
void TrainSelect::onTrainBtnClick(const std::set<int32_t>& set, int kind) {
    if (set.empty()) return CreateTipAction("没有选中项");
    if (checkFull(set)) return CreateTipAction("等级不得大于主公等级");
    const bool enough = isEnough(set, kind);
    // The confirmation holds its own copies of `start` and the set, so the answer does not read
    // the selection stored in this dialog.
    if (enough && kind == msg::Train::TokenKind) {
        // Asked on the drill ground, whose request it is.
        _drill.screen
            .confirm(formatText("是否花费训练符%d个进行高级训练？", int(set.size())),
                     [start = _callbacks.start, set, kind] { start(set, kind); })
            .setTitleSprite("UI_gg_tishiz_01.png");
        return;
    }
    if (enough) return _callbacks.start(set, kind);
    if (kind != msg::Train::TokenKind) return CreateTipAction("金币不足");
    // Asks for the shortfall alone: five units with two tokens in stock open the purchase with a
    // count of 3.
    const auto missing = int(int64_t(set.size()) - GetItemDataManager().GetItemCount(Token));
    OpenUI(UIType_BuyItem, {.goods = {.id = Token, .count = missing}});
}

TrainResult::TrainResult() : Popup("parts/Empty.csb", {.shade = drill::DialogShade}) {}

// Each pair holds an id and the level before the drill; the present level is read from the unit.
// The ids must have units, which the drill ground checks before it passes them.
void TrainResult::showTrainCompleteEffect(const std::vector<std::pair<int32_t, int>>& risen) {
    Animation* frame = CreateAnimation(*this, _TC("T_u_xljm_dengjitisheng"), "animation0", {.position = {480, 270}});
    if (!frame) return;
    // The looping background joins once the opening animation has run its length, and order -1
    // puts it behind.
    frame->after(frame->getAnimationInfo("animation0")->seconds(), [frame] {
        Node& bg = frame->get("_effectBg");
        CreateAnimation(bg, _TC("T_u_xljm_dengjitisheng2"), "animation0",
                        {.position = bg.size().center(), .loop = true, .zOrder = -1});
    });
    onTap(frame->get<Button>("_closeBtn"), [this] { remove(); });
    ListView& list = frame->get<ListView>("_listView");
    for (const auto& [id, level] : risen) {
        const UnitData& unit = *getData(id);
        View& row = list.addItem(make<View>("TrainSuccessItem.csb"));
        row.setText("_lastLevelText", fmt::format("lv.{}", level));
        row.setText("_curLevelText", fmt::format("lv.{}", unit._Level));
        row.setText("_nameText", unit._CharacterData->displayName());
        UnitHead::at(row.bind("_headSprite")).show(*unit._CharacterData);
        row.bind("_headSprite").setScale(0.62f);
        row.bind<ProgressBar>("_expBar").setPercent(drill::percentOf(unit));
    }
}

} // namespace velmora
