/*
 * Drives the rebirth screen mostly through events. Open() prepares an empty screen and publishes
 * its slot map through rebornPickerLink(); an event with a hero id then fills in the current and
 * next form. Slots are filled by the picker, which writes into the shared map and announces it, or
 * by the quick-add button. The rebirth button starts a chain of checks, each of which may stop or
 * ask, and the last one sends the request. Success comes back as an event that shows the new hero,
 * plays the effect and closes the screen.
 */
#include "main/Config/UITipConst.h"
#include "main/GameEvent/SoldierEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Reborn/RebornSlots.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/UI/Warrior/UIWarrior.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

RebornPickerLink& rebornPickerLink() {
    // One link for the whole program, created on first use. Its slots pointer leads into the open
    // UIReborn object and is null otherwise.
    static RebornPickerLink link;
    return link;
}

namespace {

constexpr int TenThousand = 10000;

WuJiangData* hero(int32_t heroId) {
    return GetCharacterServerDataManager().GetLeader(heroId);
}

std::string costText(int cost) {
    // Whole units of ten thousand only, the remainder being dropped: 9999 stays "9999", while
    // 25000 becomes "2万".
    return cost >= TenThousand ? formatText("%d万", cost / TenThousand) : std::to_string(cost);
}

std::string qualityText(int quality) {
    return quality == 0 ? std::string() : GetWarriorQuality(quality);
}

/// The heroes of a quality that may be consumed for another.
std::vector<const WuJiangData*> candidates(int quality, int32_t rebornId) {
    // The pointers lead into the owned hero list, so QuickSelectSuccess() stores the ids and not
    // the pointers. The hero being reborn is left out, as he cannot be his own material.
    std::vector<const WuJiangData*> heroes;
    for (const auto& [id, owned] : GetCharacterServerDataManager()._OwnLeaderList)
        if (owned._CharacterData->quality == quality && id != rebornId) heroes.push_back(&owned);
    return heroes;
}

} // namespace

/// Turns a hero into his next form, consuming five others of his quality and copper.
class UIReborn : public UIBase {
public:
    UIReborn() : UIBase("UIReborn.csb") {
        onTap("_closeButton", [this] {
            _curSelectList.clear();
            closeUI();
        });
        onTap(_quickAddBtn, [this] { QuickSelectSuccess(); });
        onTap(_rebornBtn, [this] { checkMaterials(); });
        for (int slot = FirstMaterialSlot; slot <= LastMaterialSlot; ++slot)
            onTap(fmt::format("_materialAddBtn{}", slot), [this, slot] { touchSlot(slot); });
    }

    void Open() {
        // The quality stays 0 until GameEvent_UIReborn_Succeed names the hero.
        _rebornQuality = 0;
        _curSelectList.clear();
        _quickAddBtn.setEnabled(true);
        _rebornBtn.setEnabled(true);
        // The picker gets the address of the member map, so its choices land here without a copy.
        // Close() has to reset the link, or it would go on pointing at a closed screen's slots.
        rebornPickerLink() = {&_curSelectList, _rebornId, FirstMaterialSlot};
        for (int slot = FirstMaterialSlot; slot <= LastMaterialSlot; ++slot) {
            Node& button = bind(fmt::format("_materialAddBtn{}", slot));
            // The button outlives a close, so the old glow is taken off by name before a new one
            // is added; otherwise they would pile up with each opening.
            if (Node* old = button.find("glow")) old->remove();
            if (Animation* glow = CreateAnimation(button, "csb/texiao/ui/T_wj_jinjie_3.csb", "animation0",
                                                  {.position = button.size().center(), .loop = true, .zOrder = -1}))
                glow->setName("glow");
        }
        for (int arrow = 1; arrow <= 7; ++arrow) {
            Node& holder = bind(fmt::format("_textNode{}", arrow));
            holder.removeChildren();
            CreateAnimation(holder, "csb/texiao/ui/T_u_sbjj_xiaojiantou.csb", "animation0", {.loop = true});
        }
        Node& figure = bind("Node_1");
        figure.removeChildren();
        // Nothing is removed from _effectNode here. Close() empties it, which keeps this loop from
        // being doubled on the next opening.
        CreateAnimation(bind("_effectNode"), "csb/texiao/ui/T_wj_jinjie_2.csb", "animation0",
                        {.position = {0, -70}, .loop = true, .zOrder = -1});
        drawSlots();
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_panelBg", UIActionType::Fade);
        addUIAction("_panelRight", UIActionType::FromRight);
        addUIAction("_panelLeft", UIActionType::FromLeft);
        addUIAction("_panelBottom", UIActionType::FromBelow);
        addEvent(GameEvent_UIReborn_Succeed, [this](int32_t heroId) { openUISuccessListener(heroId); });
        addEvent(GameEvent_UIRebornListSelect_Succeed, [this] { selectSuccessListener(); });
        addEvent(GameEvent_Reborn_Succeed, [this] { rebornSuccessListener(); });
    }

    int32_t _rebornId = 0;
    int _rebornQuality = 0;

private:
    void Close() override {
        bind("Node_1").removeChildren();
        bind("_effectNode").removeChildren();
        rebornPickerLink() = {};
        showQucickBuy(true, 0, 0, gPreParent());
    }

    void openUISuccessListener(int32_t heroId) {
        const WuJiangData* shown = hero(heroId);
        // An id that is not among the owned heroes leaves the screen as it was.
        if (!shown) return;
        const CharacterRow& row = *shown->_CharacterData;
        _rebornQuality = row.quality;
        _rebornId = heroId;
        // Open() published the id known at that time, so the link has to follow the hero who is
        // now shown.
        rebornPickerLink().rebornId = heroId;
        setText("_warriorName", row.name);
        bind<Text>("_warriorName").setColor(qualityColor(row.quality));
        setText("_warriorLevel", formatText("当前等级 %d", shown->_Level));
        Node& figure = bind("Node_1");
        figure.removeChildren();
        CreateAnimation(figure, fmt::format("csb/quanshenxiang/{}.csb", row.bodyImage), "animation0", {.loop = true});

        const ChangeRow* step = tables().nextStep(heroId);
        if (step) {
            // Kept for checkCopper(), which compares it with the player's copper.
            _rebornCostMoney = step->moneycost;
            setText("_costTongbiText", costText(step->moneycost));
        }
        // Growth values come from the config row, while attack, health and speed are those of the
        // owned hero himself.
        setText("_curHpUp", std::to_string(row.hpup));
        setText("_curAttack", std::to_string(shown->_Attack));
        setText("_curHp", std::to_string(shown->_Hp));
        setText("_curAttackUp", std::to_string(row.attackup));
        setText("_curAtkSpeed", std::to_string(shown->_AtkSpeed));
        if (const SkillRow* skill = shown->_CharacterSkillData2) setText("_curSkill", skill->name);
        setText("_curWarriorQuality", qualityText(row.quality));
        bind<Text>("_curWarriorQuality").setColor(qualityColor(row.quality));
        // Without a next form there is nothing to preview.
        if (!step) return;

        const CharacterRow& after = tables()._CharacterDataManager.at(step->newid);
        setText("_rebornHpUp", std::to_string(after.hpup));
        // The next form is worked out at the hero's present level, so a level 20 hero is compared
        // with the new form at level 20.
        setText("_rebornAttack", std::to_string(after.attackAt(shown->_Level)));
        setText("_rebornHp", std::to_string(after.hpAt(shown->_Level)));
        setText("_rebornAttackUp", std::to_string(after.attackup));
        setText("_rebornAtkSpeed", std::to_string(after.attackSpeed));
        if (const SkillRow* skill = tables()._SkillDataManager.find(after.skill2)) setText("_rebornSkill", skill->name);
        setText("_rebornWarriorQuality", qualityText(after.quality));
        bind<Text>("_rebornWarriorQuality").setColor(qualityColor(after.quality));
    }

    void drawSlots() {
        for (int slot = FirstMaterialSlot; slot <= LastMaterialSlot; ++slot) {
            const auto found = _curSelectList.find(slot);
            // A slot whose id no longer belongs to an owned hero is drawn like an empty one.
            const WuJiangData* material = found == _curSelectList.end() ? nullptr : hero(found->second);
            setShown(fmt::format("_levelImage{}", slot), material != nullptr);
            setShown(fmt::format("_materialLevel{}", slot), material != nullptr);
            Node& head = bind(fmt::format("_materialImage{}", slot));
            if (!material) {
                setText(fmt::format("_materialName{}", slot), "添加武将");
                bind<Text>(fmt::format("_materialName{}", slot)).setColor(Color{74, 44, 24});
                head.removeChildren();
                continue;
            }
            const CharacterRow& row = *material->_CharacterData;
            setText(fmt::format("_materialLevel{}", slot), fmt::format("Lv.{}", material->_Level));
            setText(fmt::format("_materialName{}", slot), row.name);
            bind<Text>(fmt::format("_materialName{}", slot)).setColor(qualityColor(row.quality));
            UnitHead::at(head).show(row);
        }
    }

    void touchSlot(int slot) {
        // A tap on a filled slot only empties it; choosing another hero takes a second tap.
        if (_curSelectList.contains(slot)) {
            _curSelectList.erase(slot);
            drawSlots();
            return;
        }
        // Set before the picker opens, so that it can already read which slot asked.
        rebornPickerLink().openedFrom = slot;
        OpenUI(UIType_RebornWarriorListUI);
        // The picker learns the quality from this event, which follows half a second after the
        // open.
        scheduler().after(0.5, whileOpen(), [this] { DispatchEvent(GameEvent_UIRebornList_Succeed, _rebornQuality); });
    }

    void selectSuccessListener() {
        drawSlots();
        // The zero delay lets the current event dispatch finish before the picker is closed.
        scheduler().after(0, whileOpen(), [] { CloseUI(UIType_RebornWarriorListUI); });
    }

    void QuickSelectSuccess() {
        _curSelectList.clear();
        auto heroes = candidates(_rebornQuality, _rebornId);
        // Lowest intelligent value first, with the table id settling ties: (60, 12), (55, 30) and
        // (55, 9) are taken as (55, 9), (55, 30), (60, 12).
        std::ranges::sort(heroes, {}, [](const WuJiangData* one) {
            return std::pair(one->_CharacterData->intelligent, one->_TableID);
        });
        // Index 0 goes to slot 2, index 1 to slot 3 and so on. With three candidates slots 2 to 4
        // are filled and the rest stay empty.
        for (size_t index = 0; index < heroes.size() && index < msg::HeroUp::Materials; ++index)
            _curSelectList[FirstMaterialSlot + int(index)] = heroes[index]->_TableID;
        drawSlots();
    }

    // Ids that no longer resolve to an owned hero are skipped, so the size of the result counts
    // usable materials and not filled slots.
    std::vector<const WuJiangData*> materials() const {
        std::vector<const WuJiangData*> chosen;
        for (const auto& [slot, id] : _curSelectList)
            if (const WuJiangData* material = hero(id)) chosen.push_back(material);
        return chosen;
    }

    // Each match is followed by a comma, so two give "A,B,". An empty result means that no hero
    // matched, and the callers use it as their test.
    static std::string names(const std::vector<const WuJiangData*>& heroes, auto which) {
        std::string text;
        for (const WuJiangData* one : heroes)
            if (which(*one)) text += _T(one->_CharacterData->name) + ",";
        return text;
    }

    static std::string withName(std::string text, std::string_view name) {
        // Replaces the first "@name", five characters long; a text without it is returned
        // unchanged.
        const size_t at = text.find("@name");
        return at == std::string::npos ? text : text.replace(at, 5, name);
    }

    /// Each warning asks on; the dialogs that follow a confirm open on the next frame.
    void checkMaterials() {
        if (materials().size() < msg::HeroUp::Materials) {
            showMessage(tables().GetTipDataManager(UI_zs_03));
            return;
        }
        // The first warning is for materials that could themselves be reborn.
        const auto advanceable = [](const WuJiangData& one) { return tables().nextStep(one._TableID) != nullptr; };
        if (const std::string who = names(materials(), advanceable); !who.empty()) {
            confirm(withName(_T(tables().GetTipDataManager(UI_zs_01)), who),
                    [this] { later([this] { checkUnique(); }); });
            return;
        }
        checkUnique(false);
    }

    // Leaves the confirm callback first, so that the next check does not open its dialog from
    // inside the current one's callback.
    void later(Callback next) { scheduler().after(0, whileOpen(), std::move(next)); }

    void checkUnique(bool asked = true) {
        const auto unique = [](const WuJiangData& one) { return one._CharacterData->only == 1; };
        if (const std::string who = names(materials(), unique); !who.empty()) {
            confirm(withName(_T("武将@name是唯一性的武将，不能重复获得，您确定要吃掉吗？"), who),
                    [this] { later([this] { checkLevels(); }); });
            return;
        }
        checkLevels(asked);
    }

    void checkLevels(bool asked = true) {
        // Both conditions must hold for the same hero: a level 30 material with no next form does
        // not raise this question, nor does one at level 1 that has a next form.
        const bool high = std::ranges::any_of(
            materials(), [](const WuJiangData* one) { return tables().nextStep(one->_TableID) && one->_Level > 1; });
        if (high) {
            confirm("有高等级武将在材料中，是否继续转生？", [this] { later([this] { checkCopper(); }); });
            return;
        }
        checkCopper();
        (void)asked;
    }

    void checkCopper() {
        // Having exactly the cost is enough: 5000 copper pays for 5000.
        if (GetPlayer()._Silver < _rebornCostMoney) {
            showMessage(tables().GetTipDataManager(UI_zs_04));
            return;
        }
        // Both buttons are locked before the request goes out, so a second tap cannot send it
        // again or change the slots by quick-add while the reply is pending.
        _quickAddBtn.setEnabled(false);
        _rebornBtn.setEnabled(false);
        msg::HeroUp::Request body{.heroId = _rebornId};
        // The map is ordered by key, so the ids are sent in slot order, from 2 to 6.
        for (const auto& [slot, id] : _curSelectList)
            body.materials.push_back(id);
        // A refusal gives both buttons back; a success keeps them until its effect has played.
        request<msg::HeroUp>(body, [this](const msg::HeroUp::Reply& reply) {
            if (reply.result == PacketState::Success) return DispatchEvent(GameEvent_Reborn_Succeed);
            _quickAddBtn.setEnabled(true);
            _rebornBtn.setEnabled(true);
        });
    }

    void rebornSuccessListener() {
        // The new id has to be read while _rebornId still names the old form; the dispatch below
        // moves it on to the new one.
        const ChangeRow* step = tables().nextStep(_rebornId);
        const int32_t next = step ? step->newid : 0;
        const WuJiangData* reborn = hero(next);
        // The materials are spent, so the slots are emptied and redrawn.
        _curSelectList.clear();
        drawSlots();
        // The hero screen may be loaded but closed, or not loaded at all. If it is there, it is
        // pointed at the new form before the event that follows.
        if (const auto warrior = GetUIInstance(UIType_WarriorUI)) warrior->_curWarriorId = next;
        DispatchEvent(GameEvent_UIWarrior_Succeed);
        // The rest needs the new hero in the owned list.
        if (!reborn) return;
        // Runs openUISuccessListener() on this same screen, which shows the new form's values and
        // its own next step.
        DispatchEvent(GameEvent_UIReborn_Succeed, next);
        Animation& burst =
            playAniAndRemove(bind("_effectNode"), {}, "T_wj_jinjie_1.csb", 2, "animation0", [this, next] {
                _quickAddBtn.setEnabled(true);
                _rebornBtn.setEnabled(true);
                _PLAY("T_u_ziti_jinjie.csb");
                closeUI();
                // The name comes from the config table by the captured id, so it does not depend
                // on the screen that has just been told to close.
                const CharacterRow& row = tables()._CharacterDataManager.at(next);
                UITip& dialog = showMessage("恭喜主公获得武将");
                dialog.addToMessage(_T(row.name), qualityColor(row.quality));
            });
        (void)burst;
    }

    // These initialisers run before the constructor's body, which is why it can already pass both
    // buttons to onTap().
    Button& _quickAddBtn = bind<Button>("_quickAddBtn");
    Button& _rebornBtn = bind<Button>("_rebornBtn");
    // Slot number to hero id; an empty slot has no entry.
    RebornSlots _curSelectList;
    int _rebornCostMoney = 0;
};

REGISTER_SCREEN(UIType_RebornUI);

} // namespace velmora
