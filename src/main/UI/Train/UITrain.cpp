/*
 * Runs the drill ground: two rows of slots, one for heroes and one for soldier lines, with walking
 * figures, countdowns and the dialogs that start drills or raise levels. `Open` sorts the army
 * into id lists, `refreshRow` puts the drilling units into slots and records them in `_placed`,
 * and a one-second tick reads that map for the remaining times. Tapping a slot first stores its
 * class in `_isWarrior`, which the dialogs' context and `getIds` then use. Requests go out from
 * here, and update events refresh the open dialog, both rows and the free-slot counts.
 */
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Numbered.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Train/TrainLevelup.h"
#include "main/UI/Train/TrainSelect.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;
using drill::getData, drill::getEmptyCount, drill::getTrainCount, drill::inDrill, drill::SlotCount;

namespace {

// Figures play at this rate, so an animation's nominal length has to be divided by it to get the
// real time.
constexpr float WalkSpeed = 0.5f;
constexpr const char* BackGround = "meishu/ui/BackGround/UI_xl_bg1_2.jpg";
constexpr const char* BackGroundFar = "meishu/ui/BackGround/UI_xl_bg1_1.jpg";
constexpr const char* GroundEffect = "csb/texiao/ui/T_u_xunliankaoji.csb";
/// The sheets of the slots' drill effects, whose sprites show only once they play, so that no layout draws them ahead.
constexpr const char* HeroDrillSheet = "meishu/texiao/ui/T_u_wujiangduanliantexiao.png";
constexpr const char* SoldierDrillSheet = "meishu/texiao/ui/T_u_shibingduanliantexiao.png";
// Height in a window as tall as the layout; `OFF_Y()` is added wherever it is used, since the
// ground view is extended downwards by that much.
constexpr float GroundEffectY = 270;

} // namespace

/// One place on the drill ground, with the nodes of its layout.
struct DrillSlot {
    // The raw pointers are null until `makeSlot` fills them from the slot's own layout, and are
    // then used without a check.
    View* view = nullptr;
    Node* _unlockSprite = nullptr;
    Node* _soldierSprite = nullptr;
    Node* _shadomBtn = nullptr;
    Node* _bodyPanel = nullptr;
    Node* _bodyImage = nullptr;
    Node* _stubNode = nullptr;
    Node* _timeText = nullptr;
    // These handles stay empty when an animation could not be created, so they are tested before
    // use. `_effect` is played after a tap on the figure, `_trainEffect` loops and is shown while
    // the slot is filled, and `_anim` is the walking figure.
    Handle<Animation> _effect;
    Handle<Animation> _trainEffect;
    Handle<Animation> _anim;
    // Set along with the figure by `attachAnim` and reset by `dettachAnim`.
    std::optional<int32_t> _id;
};

/// Drill slots for heroes and soldier lines. An empty slot opens the dialog that starts a drill (`TrainSelect`), the
/// level-up button the one that spends level-up items (`TrainLevelup`).
class UITrain : public UIBase, public guide::TrainGuide {
public:
    // Builds what lasts as long as the screen: slots, tap handlers and guide targets. Whatever
    // depends on the army waits for `Open`.
    UITrain() : UIBase("UITrainLayer.csb") {
        onTap(_closeBtn, [this] { closeUI(); });
        onTap("_levelupBtn", [this] { openLevelupDialog(); });
        for (int slot = 1; slot <= SlotCount; ++slot) {
            makeSlot(_warriors[slot], fmt::format("_warriorPanel{}", slot), "TrainWarriorItem.csb", slot, true);
            makeSlot(_soldiers[slot], fmt::format("_soldierPanel{}", slot), "TrainSoldierItem.csb", slot, false);
        }
        // The layout heights are stored before `fillWindow` is hooked up, because it computes
        // positions from them. Reading the current heights at each resize would add the offset
        // again and again.
        for (const Owned<Node>& part : bind<ScrollView>("_mapPanel").content().children())
            _groundParts.push_back({part.get(), part->y()});
        followWindow(*this, [this](Size) { fillWindow(); });
        // Targets are given as functions because the dialog comes and goes. The list target is the
        // first unit in display order; it yields null while the dialog is closed, and also when
        // that unit is not among the idle ones listed.
        _guideTargets.add("_warriors[1]._shadomBtn", [this] { return dynamic_cast<Widget*>(_warriors[1]._shadomBtn); })
            .add("_items[getIds()[1]]._ns._touchPanel",
                 [this]() -> Widget* {
                     const auto& ids = getIds();
                     if (!_trainNs || ids.empty()) return nullptr;
                     const auto& items = _trainNs->items();
                     const auto entry = items.find(ids.front());
                     return entry != items.end() ? widgetBelow(entry->second, "_touchPanel") : nullptr;
                 })
            .add("_trainNs._trainBtn1", [this] { return widgetBelow(_trainNs, "_trainBtn1"); });
    }

    /// What `Open` shows beyond the layout: the backgrounds, the ground's and the slots' effects and the units that
    /// drill.
    std::vector<std::string> preloads() const {
        // Reads the army directly, since the sorted id lists are not filled until `Open`. Idle
        // units add no file because they have no figure on the ground.
        std::vector<std::string> files{BackGround, BackGroundFar, GroundEffect, HeroDrillSheet, SoldierDrillSheet};
        const auto& army = GetCharacterServerDataManager();
        const auto addDrilling = [&files](const auto& units) {
            for (const auto& [id, unit] : units)
                if (unit._TrainType != 0) files.push_back(GetArmyCSBName(*unit._CharacterData));
        };
        addDrilling(army._OwnLeaderList);
        addDrilling(army._OwnSolderList);
        return files;
    }

    // The order matters: sorting fills the id lists that `initMapView` places, and placing fills
    // the map that the countdown reads. The first `refreshTrainTime` runs at once so that the
    // times do not wait a second for the tick.
    void Open() {
        bind<Sprite>("UI_xl_bg_1").setImage(BackGround);
        bind<Sprite>("UI_xl_bg_1_0").setImage(BackGroundFar);
        initWarriorData();
        initMapView();
        refreshTrainTime();
        _ticking = run(act::forever(act::sequence(act::delay(1), act::call([this] { refreshTrainTime(); }))));
        refreshEmptyCount();
        updatePlayerInfo();
        addEvent(GameEvent_UITrain_Update, [this] { updateListener(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { updatePlayerInfo(); });
        addEvent(GameEvent_UIStore_Succeed, [this] { updatePlayerInfo(); });
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_mapPanel", UIActionType::Fade);
        addUIAction("_panelLeft", UIActionType::FromLeft);
        addUIAction("_panelBottom", UIActionType::FromBelow);
        addUIAction("_panelTop", UIActionType::FromAbove);
        // The first slots in view, clear of the panel at the left.
        bind<ScrollView>("_mapPanel").scrollTo({-400, 0});
    }

    /// The units of the class in `_isWarrior`, in display order.
    const std::vector<int32_t>& getIds() const { return _isWarrior ? _warriorIDs : _solderIDs; }

    // Read and pressed by the tutorial.
    Numbered<DrillSlot, 1, SlotCount> _warriors;
    // Points to a child of this screen. `removeDialogs` sets it to null, and a null here means
    // that the drill dialog is closed.
    TrainSelect* _trainNs = nullptr;
    /// A hero drills in the first slot.
    bool firstSlotBusy() const override { return _warriors[1]._bodyPanel && _warriors[1]._bodyPanel->visible(); }
    /// The drill dialog's list of idle units is made.
    bool choicesShown() const override { return _trainNs && !_trainNs->items().empty(); }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

private:
    // Stops the tick and takes away the figures, the ground effect and the dialogs. The slots
    // themselves stay, and `Open` fills them again.
    void Close() override {
        _ticking.stop();
        for (int slot = 1; slot <= SlotCount; ++slot) {
            dettachAnim(_warriors[slot]);
            dettachAnim(_soldiers[slot]);
        }
        if (_ground) _ground->remove();
        removeDialogs();
        showQucickBuy(true, -50, 0);
    }

    /// The ground effect scrolls with the ground, between the backgrounds and the slots.
    Node& groundHolder() { return bind<ScrollView>("_mapPanel").content(); }

    /// In a window taller than the layout the ground reaches from its top to its bottom edge: the view grows, and what
    /// stands on it keeps its place in the window. The backgrounds are drawn as tall as the tallest window; a lower
    /// one shows their top, with the hills.
    void fillWindow() {
        // With an offset of 50 the view starts at -50 and grows by 100. A part whose layout height
        // is 200 moves to 250 inside it, which is again 200 in the window.
        auto& ground = bind<ScrollView>("_mapPanel");
        const float below = OFF_Y(), height = Director::LeastHeight + 2 * below;
        ground.setY(-below);
        ground.setSize({ground.size().width, height});
        ground.setContentSize({ground.content().size().width, height});
        for (const auto& [part, y] : _groundParts)
            part->setY(y + below);
        // The hills and the wall stand under the window's top edge.
        for (const auto* name : {"UI_xl_bg_1", "UI_xl_bg_1_0"})
            bind(name).setY(height);
        // Created later than the list of ground parts, so the loop above does not move it.
        if (_ground) _ground->setY(GroundEffectY + below);
    }

    // `index` and `heroes` are captured so that a handler can find its slot in the right row.
    void makeSlot(DrillSlot& slot, std::string_view holder, std::string_view file, int index, bool heroes) {
        View& view = bind(holder).add<View>(file);
        view.setPosition({-58, 0});
        slot.view = &view;
        slot._unlockSprite = &view.bind("_unlockSprite");
        slot._soldierSprite = &view.bind("_soldierSprite");
        slot._shadomBtn = &view.bind("_shadomBtn");
        slot._bodyPanel = &view.bind("_bodyPanel");
        slot._bodyImage = &view.bind("_bodyImage");
        slot._stubNode = &view.bind("_stubNode");
        slot._timeText = &view.bind("_timeText");
        view.layout().play("animation0", true);
        if (Animation* effect = CreateAnimation(*slot._stubNode,
                                                heroes ? "csb/texiao/ui/T_u_wujiangduanliantexiao.csb"
                                                       : "csb/texiao/ui/T_u_shibingduanliantexiao.csb",
                                                "animation0"))
            slot._effect = Handle<Animation>(*effect);
        if (Animation* glow = CreateAnimation(*slot._soldierSprite, "csb/texiao/ui/T_u_gaojixunliandimianguangxiao.csb",
                                              "animation0", {.position = {58, 22}, .loop = true}))
            slot._trainEffect = Handle<Animation>(*glow);
        view.onTap("_unlockBtn", [this, heroes] {
            _isWarrior = heroes;
            CreateTipAction("请提升VIP等级开启训练位");
        });
        // `_isWarrior` is set before the dialog opens, because `context` and `getIds` read it
        // while the dialog is being built.
        view.onTap("_shadomBtn", [this, heroes] {
            _isWarrior = heroes;
            openTrainSelectDialog(heroes ? 1 : 2);
        });
        view.onTap("_speedupBtn", [this, index, heroes] {
            _isWarrior = heroes;
            speedup(heroes ? _warriors[index] : _soldiers[index]);
        });
        view.onTap("_bodyPanel",
                   [this, index, heroes] { onBodyBtnClick(heroes ? _warriors[index] : _soldiers[index]); });
    }

    // Sorts by quality, then level, then experience, highest first: a unit of quality 5 at level
    // 10 stands before one of quality 4 at level 40. Equal units keep the order of the army list.
    // The order then stays until the next `Open`.
    void initWarriorData() {
        _warriorIDs.clear();
        _solderIDs.clear();
        for (const auto& [id, hero] : GetCharacterServerDataManager()._OwnLeaderList)
            _warriorIDs.push_back(id);
        for (const auto& [id, soldier] : GetCharacterServerDataManager()._OwnSolderList)
            _solderIDs.push_back(id);
        const auto order = [](int32_t armyId) {
            const UnitData* unit = getData(armyId);
            return std::tuple(unit->_CharacterData->quality, unit->_Level, unit->_Exp);
        };
        std::ranges::stable_sort(_warriorIDs, std::greater{}, order);
        std::ranges::stable_sort(_solderIDs, std::greater{}, order);
    }

    void initMapView() {
        _placed.clear();
        refreshRow(_warriorIDs, _warriors);
        refreshRow(_solderIDs, _soldiers);
        if (!_ground) {
            if (Animation* ground =
                    CreateAnimation(groundHolder(), GroundEffect, "animation0",
                                    {.position = {960, GroundEffectY + OFF_Y()}, .loop = true, .zOrder = -1}))
                _ground = Handle<Animation>(*ground);
        }
    }

    // Drilling units take the unlocked slots from the left. With three slots open and two units
    // busy, slots 1 and 2 get figures, slot 3 offers the button for a new drill and the rest show
    // as locked. Busy units beyond the open slots are not shown.
    void refreshRow(const std::vector<int32_t>& ids, Numbered<DrillSlot, 1, SlotCount>& row) {
        const auto busy = inDrill(ids);
        const int open = getTrainCount();
        for (int index = 1; index <= SlotCount; ++index) {
            DrillSlot& slot = row[index];
            const bool unlocked = index <= open;
            slot._soldierSprite->setVisible(unlocked);
            slot._unlockSprite->setVisible(!unlocked);
            slot.view->setShown("_nameBgSprite", false);
            slot.view->setShown("_nameText", false);
            const bool filled = unlocked && size_t(index) <= busy.size();
            slot._bodyPanel->setVisible(filled);
            if (slot._trainEffect) slot._trainEffect->setVisible(filled);
            slot._shadomBtn->setVisible(unlocked && !filled);
            if (!filled) {
                dettachAnim(slot);
                continue;
            }
            const int32_t id = busy[size_t(index - 1)];
            // Releases the slot from its previous unit before the new one claims it. Say units 7,
            // 8 and 9 stand in slots 1 to 3 and 7 finishes: slot 1 goes to 8 and the entry of 7
            // becomes null, then slot 2 goes to 9.
            for (auto& [placed, where] : _placed)
                if (where == &slot) where = nullptr;
            _placed[id] = &slot;
            const CharacterRow& unit = *getData(id)->_CharacterData;
            slot.view->setShown("_nameBgSprite", true);
            slot.view->setShown("_nameText", true);
            slot.view->setText("_nameText", unit.displayName());
            slot.view->bind<Text>("_nameText").setColor(qualityColor(unit.quality));
            attachAnim(slot, id);
        }
        // Drops units that lost their slot and got no other, so that the countdown can dereference
        // each entry left in the map.
        std::erase_if(_placed, [](const auto& entry) { return entry.second == nullptr; });
    }

    // The old figure goes first, so a slot holds at most one, and a refresh starts the walk anew
    // even for the same unit.
    void attachAnim(DrillSlot& slot, int32_t id) {
        dettachAnim(slot);
        const CharacterRow& row = *getData(id)->_CharacterData;
        if (Animation* figure =
                CreateAnimation(*slot._bodyImage, GetArmyCSBName(row), "Walk", {.loop = true, .speed = WalkSpeed}))
            slot._anim = Handle<Animation>(*figure);
        slot._id = id;
    }

    static void dettachAnim(DrillSlot& slot) {
        if (slot._anim) slot._anim->remove();
        slot._anim = {};
        slot._id.reset();
    }

    void onBodyBtnClick(DrillSlot& slot) {
        if (!slot._anim) return;
        Animation& figure = *slot._anim;
        figure.setTimeSpeed(WalkSpeed);
        figure.play("Attack");
        // The attack runs at `WalkSpeed`, so one second of animation takes two seconds at 0.5.
        // After that the slot's drill effect plays once and the figure walks on.
        figure.after(figure.getAnimationInfo("Attack")->seconds() / WalkSpeed, [&figure, effect = slot._effect] {
            if (effect) effect->play("animation0");
            figure.play("Walk", true);
        });
    }

    // The second text counts for heroes and the first for soldier lines; the open drill dialog
    // shows the count for the class in `getIds`.
    void refreshEmptyCount() {
        setText("_emptyCountText2", std::to_string(getEmptyCount(_warriorIDs)));
        setText("_emptyCountText1", std::to_string(getEmptyCount(_solderIDs)));
        if (_trainNs) _trainNs->setText("_freeValueText", std::to_string(getEmptyCount(getIds())));
    }

    // Entries without a unit or an end time are skipped but kept. At one second or less the entry
    // is dropped: with an end at 100, a clock of 90 shows 10 seconds, and at 99 the unit leaves
    // the map. From then on `speedup` finds nothing for that slot until `refreshRow` places a unit
    // there again.
    void refreshTrainTime() {
        const int64_t now = wallClock().now();
        for (auto entry = _placed.begin(); entry != _placed.end();) {
            const UnitData* unit = getData(entry->first);
            if (!unit || unit->_TimeEnd == 0) {
                ++entry;
                continue;
            }
            const int64_t left = unit->_TimeEnd - now;
            if (left <= 1) {
                entry = _placed.erase(entry);
                continue;
            }
            entry->second->_timeText->as<Text>().setString(numberToTime2(double(left)));
            ++entry;
        }
    }

    // The map leads from unit to slot, so the unit is found by searching for the slot. An empty
    // slot or an elapsed drill ends the call without a message.
    void speedup(DrillSlot& slot) {
        std::optional<int32_t> id;
        for (const auto& [placed, where] : _placed)
            if (where == &slot) id = placed;
        if (!id) return;
        const int64_t left = getData(*id)->_TimeEnd - wallClock().now();
        if (left <= 0) return;
        // Whole-number division drops the remainder, so a time shorter than `SecondsPerGold` gives
        // a price of 0.
        const auto price = int32_t(left / msg::TrainCancel::SecondsPerGold);
        if (price > GetPlayer()._Gold) {
            OpenRechargeTip(formatText("元宝不足，需要花费%d个元宝完成训练, 立即去充值吗？", price));
            return;
        }
        // The request carries just the unit's id; the price in the question is computed when the
        // slot is tapped and is not sent.
        confirm(formatText("是否花费%d个元宝完成训练吗？", price), [this, armyId = *id] {
            request<msg::TrainCancel>({armyId});
        }).setTitleSprite("UI_gg_tishiz_01.png");
    }

    // The dialogs.

    DrillContext context() { return {*this, _isWarrior, _warriorIDs, _solderIDs}; }

    /// On the screen's own root, so that the shared dialogs open above it; placed at the window's corner rather than
    /// the field's, so that its shade covers the window and its frame stands in the middle.
    template <class Dialog, class... Args>
    Dialog& openDialog(Args&&... args) {
        // The dialog becomes a child of the screen and the caller gets a reference. `TrainSelect`
        // and `TrainLevelup` are remembered in members for later updates, whereas `TrainResult` is
        // not and removes itself by its close button.
        Dialog& dialog = addChild(make<Dialog>(std::forward<Args>(args)...), drill::DialogOrder);
        followWindow(dialog, [&dialog](Size) { dialog.setPosition(-fieldOrigin()); });
        dialog.addUIAction(dialog.layout(), UIActionType::Pop);
        return dialog;
    }

    // Both pointers are cleared with the dialogs, since event handlers and guide targets take a
    // non-null pointer for an open dialog.
    void removeDialogs() {
        if (_trainNs) _trainNs->remove();
        if (_levelUpNs) _levelUpNs->remove();
        _trainNs = nullptr;
        _levelUpNs = nullptr;
    }

    void openTrainSelectDialog(int kind) {
        removeDialogs();
        TrainSelect& dialog =
            openDialog<TrainSelect>(context(), TrainSelect::Callbacks{.closed = [this] { removeDialogs(); },
                                                                      .start =
                                                                          [this](std::set<int32_t> chosen, int paid) {
                                                                              // `chosen` is passed by value, so the ids remain
                                                                              // available for the request after the dialog has
                                                                              // been removed.
                                                                              removeDialogs();
                                                                              startTrain(chosen, paid);
                                                                          },
                                                                      .counted = [this] { refreshEmptyCount(); }});
        // Must be set before `show`, which reports back through `counted`; `refreshEmptyCount`
        // then writes the free-slot text through this pointer.
        _trainNs = &dialog;
        dialog.show(kind);
    }

    // Levels are noted before the request goes out, because afterwards the unit data may already
    // hold the new ones. One drill kind applies to the whole set.
    void startTrain(const std::set<int32_t>& set, int kind) {
        std::map<int32_t, int> before;
        msg::Train::Request body;
        for (const int32_t id : set) {
            before[id] = getData(id)->_Level;
            body.units.push_back({id, uint8_t(kind)});
        }
        request<msg::Train>(body, onSuccess([this, before] {
                                PlaySound("ui_chenggong_01");
                                showTrainCompleteEffect(before);
                            }));
    }

    // Keeps units that still exist and have risen: one noted at 12 and now at 14 is passed on with
    // 12, one still at 12 is left out. If none has risen, no dialog opens.
    void showTrainCompleteEffect(const std::map<int32_t, int>& before) {
        std::vector<std::pair<int32_t, int>> risen;
        for (const auto& [id, level] : before)
            if (const UnitData* unit = getData(id); unit && unit->_Level > level) risen.emplace_back(id, level);
        if (risen.empty()) return;
        openDialog<TrainResult>().showTrainCompleteEffect(risen);
    }

    void openLevelupDialog() {
        removeDialogs();
        TrainLevelup& dialog =
            openDialog<TrainLevelup>(context(), TrainLevelup::Callbacks{.closed = [this] { removeDialogs(); }});
        _levelUpNs = &dialog;
        dialog.show();
    }

    // Events.

    void updateListener() {
        if (_levelUpNs) _levelUpNs->updateListener();
        // Builds the dialog anew for the class it showed, so units that have begun to drill leave
        // the idle list; the marks made so far are lost. The class is read before the old dialog
        // is removed. The level-up dialog is updated in place instead.
        if (_trainNs) openTrainSelectDialog(_trainNs->shownClass());
        refreshRow(_warriorIDs, _warriors);
        refreshRow(_solderIDs, _soldiers);
        refreshEmptyCount();
    }

    // A purchase or a change in the lord's means alters what is affordable, not who is idle, so
    // the open dialog keeps its list and selection.
    void updatePlayerInfo() {
        if (_levelUpNs) _levelUpNs->refreshOwnAmount();
        if (_trainNs) _trainNs->refreshTrainNeed();
    }

    // Bound by its initializer, which runs after the base has been built and before the
    // constructor body that uses it.
    Button& _closeBtn = bind<Button>("_closeBtn");
    Numbered<DrillSlot, 1, SlotCount> _soldiers;
    std::vector<int32_t> _warriorIDs, _solderIDs;
    // Maps a unit to its slot for both rows together. The pointers lead into the two member
    // arrays.
    std::map<int32_t, DrillSlot*> _placed;
    // The class of the slot tapped last; the level-up button hands it on in the context without
    // changing it.
    bool _isWarrior = false;
    GuideTargets _guideTargets;
    TrainLevelup* _levelUpNs = nullptr;
    Handle<Animation> _ground;
    /// What the layout puts on the ground, with its height there.
    std::vector<std::pair<Node*, float>> _groundParts;
    ActionHandle _ticking;
};

REGISTER_SCREEN(UIType_TrainUI);

} // namespace velmora
