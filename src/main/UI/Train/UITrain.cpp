#include "main/Guide/GuideScreens.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Numbered.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shop/UIBuyItem.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Formatting.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/Labels.h"
#include "main/UI/Toolkit/Payment.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int SlotCount = 15, OpenAtVipZero = 5, HighestVip = 14, TokenKindVip = 1;
constexpr int32_t Token = msg::Train::Token, LevelUpItem = msg::ExpUp::Item;
constexpr int KindExperience[] = {300, 1000, 4800};
constexpr std::string_view KindNames[] = {"初级训练", "中级训练", "高级训练"};
constexpr Color Covered{241, 204, 145}, Short{255, 0, 0};
constexpr Color ChosenCaption{248, 222, 154}, ChosenOutline{8, 66, 80}, OtherCaption{92, 129, 157},
    OtherOutline{20, 31, 42};
constexpr Color Rise{0, 250, 0};
constexpr float WalkSpeed = 0.5f;
constexpr int DialogOrder = 100;
constexpr float CostIconSide = 28;
constexpr const char* BackGround = "meishu/ui/BackGround/UI_xl_bg1_2.jpg";
constexpr const char* BackGroundFar = "meishu/ui/BackGround/UI_xl_bg1_1.jpg";
constexpr const char* GroundEffect = "csb/texiao/ui/T_u_xunliankaoji.csb";
constexpr float GroundEffectY = 270;

UnitData* getData(int32_t armyId) {
    auto& army = GetCharacterServerDataManager();
    if (UnitData* hero = army.GetLeader(armyId)) return hero;
    return army.GetSoldier(armyId);
}

int neededAt(int level) {
    return tables()._SoldierExpDataManager.at(level).soldierExp;
}

float percentOf(const UnitData& unit) {
    return 100.f * float(unit._Exp) / float(std::max(neededAt(unit._Level), 1));
}

} // namespace

/// One place on the drill ground, with the nodes of its layout.
struct DrillSlot {
    View* view = nullptr;
    Node* _unlockSprite = nullptr;
    Node* _soldierSprite = nullptr;
    Node* _shadomBtn = nullptr;
    Node* _bodyPanel = nullptr;
    Node* _bodyImage = nullptr;
    Node* _stubNode = nullptr;
    Node* _timeText = nullptr;
    Handle<Animation> _effect;
    Handle<Animation> _trainEffect;
    Handle<Animation> _anim;
    std::optional<int32_t> _id;
};

/// Drill slots for heroes and soldier lines, the dialog that starts a drill, and the one that spends level-up items.
class UITrain : public UIBase, public guide::TrainGuide {
public:
    UITrain() : UIBase("UITrainLayer.csb") {
        onTap(_closeBtn, [this] { closeUI(); });
        onTap("_levelupBtn", [this] { openLevelupDialog(); });
        for (int slot = 1; slot <= SlotCount; ++slot) {
            makeSlot(_warriors[slot], fmt::format("_warriorPanel{}", slot), "TrainWarriorItem.csb", slot, true);
            makeSlot(_soldiers[slot], fmt::format("_soldierPanel{}", slot), "TrainSoldierItem.csb", slot, false);
        }
        for (const Owned<Node>& part : bind<ScrollView>("_mapPanel").content().children())
            _groundParts.push_back({part.get(), part->y()});
        followWindow(*this, [this](Size) { fillWindow(); });
        _guideTargets.add("_warriors[1]._shadomBtn", [this] { return dynamic_cast<Widget*>(_warriors[1]._shadomBtn); })
            .add("_items[getIds()[1]]._ns._touchPanel",
                 [this]() -> Widget* {
                     const auto& ids = getIds();
                     const auto entry = !_trainNs || ids.empty() ? _items.end() : _items.find(ids.front());
                     return entry != _items.end() ? widgetBelow(entry->second, "_touchPanel") : nullptr;
                 })
            .add("_trainNs._trainBtn1", [this] { return widgetBelow(_trainNs, "_trainBtn1"); });
    }

    /// What `Open` shows beyond the layout: the backgrounds, the ground's effect and the units that drill.
    std::vector<std::string> preloads() const {
        std::vector<std::string> files{BackGround, BackGroundFar, GroundEffect};
        const auto& army = GetCharacterServerDataManager();
        const auto addDrilling = [&files](const auto& units) {
            for (const auto& [id, unit] : units)
                if (unit._TrainType != 0) files.push_back(GetArmyCSBName(*unit._CharacterData));
        };
        addDrilling(army._OwnLeaderList);
        addDrilling(army._OwnSolderList);
        return files;
    }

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
    std::map<int32_t, View*> _items;
    View* _trainNs = nullptr;
    /// A hero drills in the first slot.
    bool firstSlotBusy() const override { return _warriors[1]._bodyPanel && _warriors[1]._bodyPanel->visible(); }
    /// The drill dialog's list of idle units is made.
    bool choicesShown() const override { return _trainNs && !_items.empty(); }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

private:
    void Close() override {
        _ticking.stop();
        _curIdSelected.reset();
        for (int slot = 1; slot <= SlotCount; ++slot) {
            dettachAnim(_warriors[slot]);
            dettachAnim(_soldiers[slot]);
        }
        if (_ground) _ground->remove();
        _selected.reset();
        removeDialogs();
        showQucickBuy(true, -50, 0);
    }

    /// The ground effect scrolls with the ground, between the backgrounds and the slots.
    Node& groundHolder() { return bind<ScrollView>("_mapPanel").content(); }

    /// In a window taller than the layout the ground reaches from its top to its bottom edge: the view grows, and what
    /// stands on it keeps its place in the window. The backgrounds are drawn as tall as the tallest window; a lower
    /// one shows their top, with the hills.
    void fillWindow() {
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
        if (_ground) _ground->setY(GroundEffectY + below);
    }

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

    static int getTrainCount() {
        const int vip = GetPlayer()._VIPLevel;
        return vip >= 1 && vip <= HighestVip ? tables()._VipDataManager.at(vip).trainnum : OpenAtVipZero;
    }

    static std::vector<int32_t> inDrill(const std::vector<int32_t>& ids) {
        std::vector<int32_t> busy;
        for (const int32_t id : ids)
            if (const UnitData* unit = getData(id); unit && unit->_TrainType != 0) busy.push_back(id);
        return busy;
    }

    static int getEmptyCount(const std::vector<int32_t>& ids) { return getTrainCount() - int(inDrill(ids).size()); }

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
        std::erase_if(_placed, [](const auto& entry) { return entry.second == nullptr; });
    }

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
        figure.after(figure.getAnimationInfo("Attack")->seconds() / WalkSpeed, [&figure, effect = slot._effect] {
            if (effect) effect->play("animation0");
            figure.play("Walk", true);
        });
    }

    void refreshEmptyCount() {
        setText("_emptyCountText2", std::to_string(getEmptyCount(_warriorIDs)));
        setText("_emptyCountText1", std::to_string(getEmptyCount(_solderIDs)));
        if (_dialog) _dialog->setText("_freeValueText", std::to_string(getEmptyCount(getIds())));
    }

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

    void speedup(DrillSlot& slot) {
        std::optional<int32_t> id;
        for (const auto& [placed, where] : _placed)
            if (where == &slot) id = placed;
        if (!id) return;
        const int64_t left = getData(*id)->_TimeEnd - wallClock().now();
        if (left <= 0) return;
        const auto price = int32_t(left / msg::TrainCancel::SecondsPerGold);
        if (price > GetPlayer()._Gold) {
            OpenRechargeTip(formatText("元宝不足，需要花费%d个元宝完成训练, 立即去充值吗？", price));
            return;
        }
        confirm(formatText("是否花费%d个元宝完成训练吗？", price), [this, armyId = *id] {
            request<msg::TrainCancel>({armyId});
        }).setTitleSprite("UI_gg_tishiz_01.png");
    }

    // The dialogs.

    /// On the screen's own root, so that the shared dialogs open above it.
    Popup& openDialog(std::string_view layout) {
        Popup& dialog = addChild(make<Popup>(layout, PopupOptions{.shade = 178}), DialogOrder);
        dialog.addUIAction(dialog.layout(), UIActionType::Pop);
        return dialog;
    }

    void removeDialogs() {
        if (_dialog) _dialog->remove();
        if (_levelUpNs) _levelUpNs->remove();
        _dialog = nullptr;
        _trainNs = nullptr;
        _levelUpNs = nullptr;
        _items.clear(); // its entries went with the dialog
    }

    std::map<int32_t, View*> setupListView(ListView& list, const std::vector<int32_t>& ids,
                                           const std::function<void(int32_t)>& touched) {
        list.stopActions();
        list.clearItems();
        std::map<int32_t, View*> cells;
        View* row = nullptr;
        for (size_t k = 1; k <= ids.size(); ++k) {
            if (k % 3 == 1) row = &list.addItem(make<View>("TrainListItem.csb"));
            constexpr std::string_view Holders[] = {"_node0", "_node1", "_node2"};
            Node& holder = row->bind(Holders[k % 3]);
            View& cell = holder.add<View>("TrainListSubItem.csb");
            const int32_t id = ids[k - 1];
            cell.onTap("_touchPanel", [touched, id] { touched(id); });
            cells[id] = &cell;
            refreshItem(cell, id);
        }
        return cells;
    }

    static void refreshItem(View& cell, int32_t id) {
        const UnitData* unit = getData(id);
        if (!unit) return;
        const CharacterRow& row = *unit->_CharacterData;
        cell.setText("_nameText", row.displayName());
        cell.bind<Text>("_nameText").setColor(qualityColor(row.quality));
        cell.setText("_levelText", fmt::format("Lv.{}", unit->_Level));
        UnitHead::at(cell.bind("_headImage")).show(row);
        cell.bind("_headImage").setScale(0.8f);
        cell.bind<ProgressBar>("_expBar").setPercent(percentOf(*unit));
        cell.setImage("_typeSprite", GetSoldierProperty(row.soldierType));
    }

    void setupBtnGroup(View& dialog, int start, std::function<void(int)> chosen) {
        _groupStart = start;
        for (int box = 1; box <= 2; ++box)
            dialog.onCheck(fmt::format("_checkBox{}", box), [this, &dialog, box, chosen](bool) {
                if (box == _groupCurrent) return switchGroup(dialog, box);
                switchGroup(dialog, box);
                chosen(box);
            });
        switchGroup(dialog, start);
    }

    void switchGroup(View& dialog, int current) {
        _groupCurrent = current;
        for (int box = 1; box <= 2; ++box) {
            dialog.bind<CheckBox>(fmt::format("_checkBox{}", box)).setChecked(box == current);
            Text& caption = dialog.bind<Text>(fmt::format("_checkText{}", box));
            caption.setColor(box == current ? ChosenCaption : OtherCaption);
            caption.setOutline(box == current ? ChosenOutline : OtherOutline, 1);
        }
    }

    // The drill dialog.

    void openTrainSelectDialog(int kind) {
        removeDialogs();
        _curDialogType = kind;
        _selected.emplace();
        Popup& dialog = openDialog("TrainSelectLayer.csb");
        _dialog = &dialog;
        _trainNs = &dialog;
        setupBtnGroup(dialog, kind, [this](int box) { onTrainSwitch(box); });
        dialog.onTap("_closeBtn", [this] {
            removeDialogs();
            _selected.reset();
        });
        // The third kind is paid in drill tokens, the others in copper.
        auto& tokenIcon = dialog.bind<Sprite>(fmt::format("_costIcon{}", msg::Train::TokenKind));
        tokenIcon.setImage(GetPropPath(Token));
        fitInto(tokenIcon, CostIconSide);
        for (int each = 1; each <= 3; ++each) {
            dialog.setText(fmt::format("_kindName{}", each), KindNames[each - 1]);
            dialog.onTap(fmt::format("_trainBtn{}", each), [this, each] {
                forgetGone();
                if (_selected) onTrainBtnClick(*_selected, each);
            });
        }
        refreshTrain();
    }

    double factor() const {
        const TechnologyRow* level = GetServerTechnologyDataManager().getCurLevelCfg(
            _isWarrior ? TechValType::HeroDrill : TechValType::SoldierDrill);
        return level ? level->val : 1;
    }

    void refreshTrain() {
        if (!_dialog) return;
        View& dialog = *_dialog;
        std::vector<int32_t> idle;
        for (const int32_t id : getIds())
            if (const UnitData* unit = getData(id); unit && unit->_TrainType == 0) idle.push_back(id);
        _items = setupListView(dialog.bind<ListView>("_listView"), idle, [this](int32_t id) { toggle(id); });
        dialog.setShown("_titleImage1", _isWarrior);
        dialog.setShown("_titleImage", !_isWarrior);
        const bool vipGate = GetPlayer()._VIPLevel < TokenKindVip;
        dialog.setShown("_limitText", vipGate);
        Button& tokenKind = dialog.bind<Button>("_trainBtn3");
        tokenKind.setEnabled(!vipGate);
        tokenKind.setBright(!vipGate);
        for (int kind = 1; kind <= 3; ++kind)
            dialog.setText(fmt::format("_expText{}", kind), fmt::format("{:g}", KindExperience[kind - 1] * factor()));
        refreshTrainNeed();
        refreshEmptyCount();
    }

    void onTrainSwitch(int kind) {
        _curDialogType = kind;
        _isWarrior = kind == 1;
        _selected.emplace();
        refreshTrain();
    }

    void toggle(int32_t id) {
        if (!_selected) return;
        View* cell = _items.contains(id) ? _items.at(id) : nullptr;
        if (_selected->erase(id)) {
            if (cell) cell->setShown("_selectedImage2", false);
        } else if (int(_selected->size()) >= getEmptyCount(getIds())) {
            CreateTipAction("已经选满");
            return;
        } else {
            _selected->insert(id);
            if (cell) cell->setShown("_selectedImage2", true);
        }
        refreshTrainNeed();
    }

    static int64_t trainCost(const std::set<int32_t>& set, int kind) {
        if (kind == msg::Train::TokenKind) return int64_t(set.size());
        int64_t copper = 0;
        for (const int32_t id : set) {
            const ExpRow& row = tables()._SoldierExpDataManager.at(getData(id)->_Level);
            copper += kind == 1 ? row.lowCost : row.middleCost;
        }
        return copper;
    }

    static bool isEnough(const std::set<int32_t>& set, int kind) {
        const int64_t cost = trainCost(set, kind);
        return kind == msg::Train::TokenKind ? GetItemDataManager().GetItemCount(Token) >= cost
                                             : GetPlayer()._Silver >= cost;
    }

    /// A unit picked in the dialog may be gone from the army, as after a new login, before the dialog is rebuilt.
    void forgetGone() {
        if (_selected) std::erase_if(*_selected, [](int32_t id) { return !getData(id); });
    }

    void refreshTrainNeed() {
        if (!_dialog || !_selected) return;
        forgetGone();
        for (int kind = 1; kind <= 3; ++kind) {
            Text& value = _dialog->bind<Text>(fmt::format("_valueText{}", kind));
            value.setString(kind == msg::Train::TokenKind ? formatText("%d个", trainCost(*_selected, kind))
                                                          : _bigN(trainCost(*_selected, kind)));
            value.setColor(isEnough(*_selected, kind) ? Covered : Short);
        }
    }

    static bool checkFull(const std::set<int32_t>& set) {
        return std::ranges::any_of(set, [](int32_t id) { return getData(id)->_Level >= GetPlayer()._Level; });
    }

    void onTrainBtnClick(const std::set<int32_t>& set, int kind) {
        if (set.empty()) return CreateTipAction("没有选中项");
        if (checkFull(set)) return CreateTipAction("等级不得大于主公等级");
        const bool enough = isEnough(set, kind);
        if (enough && kind == msg::Train::TokenKind) {
            confirm(formatText("是否花费训练符%d个进行高级训练？", int(set.size())), [this, set, kind] {
                removeDialogs();
                startTrain(set, kind);
            }).setTitleSprite("UI_gg_tishiz_01.png");
            return;
        }
        if (enough) {
            const auto chosen = set;
            removeDialogs();
            return startTrain(chosen, kind);
        }
        if (kind != msg::Train::TokenKind) return CreateTipAction("金币不足");
        const auto missing = int(int64_t(set.size()) - GetItemDataManager().GetItemCount(Token));
        OpenUI(UIType_BuyItem, {.goods = {.id = Token, .count = missing}});
    }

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

    void showTrainCompleteEffect(const std::map<int32_t, int>& before) {
        std::vector<std::pair<int32_t, int>> risen;
        for (const auto& [id, level] : before)
            if (const UnitData* unit = getData(id); unit && unit->_Level > level) risen.emplace_back(id, level);
        if (risen.empty()) return;
        Popup& result = openDialog("parts/Empty.csb");
        Animation* frame =
            CreateAnimation(result, _TC("T_u_xljm_dengjitisheng"), "animation0", {.position = {480, 270}});
        if (!frame) return;
        frame->after(frame->getAnimationInfo("animation0")->seconds(), [frame] {
            Node& bg = frame->get("_effectBg");
            CreateAnimation(bg, _TC("T_u_xljm_dengjitisheng2"), "animation0",
                            {.position = bg.size().center(), .loop = true, .zOrder = -1});
        });
        onTap(frame->get<Button>("_closeBtn"), [&result] { result.remove(); });
        ListView& list = frame->get<ListView>("_listView");
        for (const auto& [id, level] : risen) {
            const UnitData& unit = *getData(id);
            View& row = list.addItem(make<View>("TrainSuccessItem.csb"));
            row.setText("_lastLevelText", fmt::format("lv.{}", level));
            row.setText("_curLevelText", fmt::format("lv.{}", unit._Level));
            row.setText("_nameText", unit._CharacterData->displayName());
            UnitHead::at(row.bind("_headSprite")).show(*unit._CharacterData);
            row.bind("_headSprite").setScale(0.62f);
            row.bind<ProgressBar>("_expBar").setPercent(percentOf(unit));
        }
    }

    // The level-up dialog.

    void openLevelupDialog() {
        removeDialogs();
        Popup& dialog = openDialog("TrainWarriorLayer.csb");
        _levelUpNs = &dialog;
        Button& close = dialog.bind<Button>("_closeBtn");
        fitInto(close, 60); // drawn, and so touched, at 60 square
        dialog.onTap(close, [this] {
            _curIdSelected.reset();
            removeDialogs();
        });
        dialog.onTap("_lowLevelupBtn", [this] { onLevelupSoldierBtnClick(1); });
        dialog.onTap("_highLevelupBtn", [this] { onLevelupSoldierBtnClick(msg::ExpUp::MostAtOnce); });
        AwardItem::at(dialog.bind("_ownItem")).show(LevelUpItem);
        _isWarrior = true;
        setupBtnGroup(dialog, 1, [this](int box) {
            _isWarrior = box == 1;
            refreshLevelup();
        });
        refreshLevelup();
    }

    void refreshLevelup() {
        if (!_levelUpNs) return;
        View& dialog = *_levelUpNs;
        const auto& ids = getIds();
        dialog.setShown("_topPanel", !ids.empty());
        _items = setupListView(dialog.bind<ListView>("_warriorListView"), ids, [this](int32_t id) {
            _curIdSelected = id;
            refreshSelected();
            refreshExp(0);
        });
        _curIdSelected = ids.empty() ? std::nullopt : std::optional(ids.front());
        refreshSelected();
        refreshExp(0);
        refreshOwnAmount();
    }

    void refreshSelected() {
        for (const auto& [id, cell] : _items)
            cell->setShown("_selectedImage", _curIdSelected == id);
        if (_curIdSelected) refreshPeopleInfo(*_curIdSelected);
    }

    void refreshPeopleInfo(int32_t id) {
        const UnitData* unit = getData(id);
        if (!unit || !_levelUpNs) return;
        View& dialog = *_levelUpNs;
        const CharacterRow& row = *unit->_CharacterData;
        dialog.setText("_topPanel/_stageValueText", GetWarriorQuality(row.quality));
        dialog.bind<Text>("_topPanel/_stageValueText").setColor(qualityColor(row.quality));
        dialog.setText("_topPanel/_nameText", row.displayName());
        dialog.bind<Text>("_topPanel/_nameText").setColor(qualityColor(row.quality));
        dialog.setText("_topPanel/_atkValueText", std::to_string(unit->_Attack));
        dialog.setText("_topPanel/_hpValueText", std::to_string(unit->_Hp));
        dialog.setText("_topPanel/_levelValueText", std::to_string(unit->_Level));
        UnitHead::at(dialog.bind("_topPanel/_headImage")).show(row);
        dialog.setText("_topPanel/_expValueText", fmt::format("{}/{}", unit->_Exp, neededAt(unit->_Level)));
    }

    void refreshOwnAmount() {
        if (_levelUpNs)
            _levelUpNs->setText("_ownAmount", std::to_string(GetItemDataManager().GetItemCount(LevelUpItem)));
    }

    void refreshExp(float delay) {
        if (!_levelUpNs || !_curIdSelected) return;
        const UnitData* unit = getData(*_curIdSelected);
        if (!unit) return;
        View& dialog = *_levelUpNs;
        const Size full = dialog.bind("_expImage").size();
        const float width = (full.width - 4) * percentOf(*unit) / 100;
        Node& fill = dialog.bind("_expPanel");
        Node& gain = dialog.bind("_accPanel");
        fill.stopActions();
        gain.setSize({width, gain.size().height});
        if (delay <= 0) {
            fill.setSize({width, fill.size().height});
            return;
        }
        const float from = fill.size().width, height = fill.size().height;
        fill.run(act::sequence(act::delay(delay), act::tween(0.2f, [&fill, from, width, height](float progress) {
                                   fill.setSize({from + (width - from) * progress, height});
                               })));
    }

    void onLevelupSoldierBtnClick(int amount) {
        if (!_curIdSelected) return;
        if (GetItemDataManager().GetItemCount(LevelUpItem) < amount) return CreateTipAction("突飞令不足");
        const UnitData* unit = getData(*_curIdSelected);
        if (!unit) return;
        if (unit->_Level >= GetPlayer()._Level) return CreateTipAction("等级不得大于主公等级");
        const int32_t id = *_curIdSelected;
        const std::array<int, 3> before{unit->_Level, unit->_Attack, unit->_Hp};
        request<msg::ExpUp>({id, amount}, onSuccess([this, id, before] { showLevelupEffect(id, before); }));
    }

    void showLevelupEffect(int32_t id, std::array<int, 3> before) {
        const UnitData* unit = getData(id);
        if (!unit || !_levelUpNs) return;
        View& dialog = *_levelUpNs;
        if (unit->_Level > before[0]) {
            Node& holder = dialog.bind("_expBgPanel");
            playAniAndRemove(holder, {holder.size().width / 2, holder.size().height / 2},
                             "T_u_tufeihoujingyantiaoshanguang.csb");
            dialog.bind("_expPanel").setSize({0, dialog.bind("_expPanel").size().height});
            flashAction(dialog.bind("_topPanel/_levelValueText"), fmt::format("+{}", unit->_Level - before[0]));
            flashAction(dialog.bind("_topPanel/_atkValueText"), fmt::format("+{}", unit->_Attack - before[1]));
            flashAction(dialog.bind("_topPanel/_hpValueText"), fmt::format("+{}", unit->_Hp - before[2]));
        }
        PlaySound("ui_tufei_01");
        refreshExp(0.5f);
        const float full = dialog.bind("_expImage").size().width - 4;
        playAniAndRemove(dialog.bind("_expAccEffectPanel"), {full * percentOf(*unit) / 100, 0},
                         "T_u_shengjihoujingyantiaoguangxiao.csb");
    }

    static void flashAction(Node& target, std::string_view text) {
        Text& label = target.add<Text>();
        label.setFont(FONT_MSYH);
        label.setFontSize(18);
        label.setString(text);
        label.setColor(Rise);
        label.setPosition({target.size().width / 2, 26});
        label.run(act::sequence(act::moveBy(0.5f, {0, 20}), act::remove()));
    }

    // Events.

    void updateListener() {
        if (_curIdSelected && _levelUpNs) {
            refreshOwnAmount();
            refreshPeopleInfo(*_curIdSelected);
            if (_items.contains(*_curIdSelected)) refreshItem(*_items.at(*_curIdSelected), *_curIdSelected);
        }
        if (_dialog) openTrainSelectDialog(_curDialogType);
        refreshRow(_warriorIDs, _warriors);
        refreshRow(_solderIDs, _soldiers);
        refreshEmptyCount();
    }

    void updatePlayerInfo() {
        refreshOwnAmount();
        if (_dialog && _selected) refreshTrainNeed();
    }

    Button& _closeBtn = bind<Button>("_closeBtn");
    Numbered<DrillSlot, 1, SlotCount> _soldiers;
    std::vector<int32_t> _warriorIDs, _solderIDs;
    std::map<int32_t, DrillSlot*> _placed;
    bool _isWarrior = false;
    int _curDialogType = 1;
    std::optional<std::set<int32_t>> _selected;
    GuideTargets _guideTargets;
    Popup* _dialog = nullptr;
    Popup* _levelUpNs = nullptr;
    std::optional<int32_t> _curIdSelected;
    int _groupStart = 1, _groupCurrent = 1;
    Handle<Animation> _ground;
    /// What the layout puts on the ground, with its height there.
    std::vector<std::pair<Node*, float>> _groundParts;
    ActionHandle _ticking;
};

REGISTER_SCREEN(UIType_TrainUI);

} // namespace velmora
