/*
 * Shows an owned soldier beside the next step of its line and spends tokens to take it there. Open
 * keeps the list's scroll position and fills both halves through refreshAdvancedUI. The button
 * runs advance, which checks the step, the technology stage and the tokens in that order, then
 * asks before commitTipButton sends the request. A successful reply redraws the screen for the
 * soldier's current id and dispatches an event with the stored scroll, so that the soldier list
 * can return to its place.
 */
#include "main/Config/UITipConst.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/GameEvent/SoldierEvents.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/Technology.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Soldier/SoldierChange.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/GuideTargets.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/ChineseConvert.h"
#include "protocol/messages/Units.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int32_t Token = msg::SoldierUp::Token;
constexpr int MostBought = 99;
constexpr Color TokenColour{255, 238, 217}, Short{255, 0, 0};

/// The first "@word" of a template, replaced.
std::string fillFirst(std::string text, std::string_view value) {
    // A mark is the '@' and the letters right after it. Filling "use @count for @name" with "5"
    // gives "use 5 for @name", so repeated calls must follow the order of the marks. Text without
    // a mark comes back unchanged.
    const size_t at = text.find('@');
    if (at == std::string::npos) return text;
    size_t end = at + 1;
    // The cast matters because isalpha is undefined for negative values, and bytes of Chinese text
    // in UTF-8 are negative where char is signed.
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
        ++end;
    return text.replace(at, end - at, value);
}

} // namespace

/// Compares a soldier line's stage with its next one, and takes it there for tokens.
class UIAdvanced : public UIBase, public guide::GuideScreen {
public:
    UIAdvanced() : UIBase("UIAdvanced.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap(_advancedButton, [this] { advance(); });
        AwardItem::at(bind("_tokenIcon")).show(Token);
        _guideTargets.add("_advancedButton", _advancedButton);
    }

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

    void Open(const UIAdvancedArgs& args) {
        // Without an offset the position becomes 0, 0, and that is what the success event later
        // carries.
        _offPos = args.offset.value_or(Vec2{});
        for (int arrow = 1; arrow <= 7; ++arrow) {
            Node& holder = bind(fmt::format("_textNode{}", arrow));
            // Close leaves the arrows in place, so each opening clears them before adding new
            // ones.
            holder.removeChildren();
            if (Animation* effect =
                    CreateAnimation(holder, "csb/texiao/ui/T_u_sbjj_xiaojiantou.csb", "animation0", {.loop = true}))
                effect->setScale(arrow == 7 ? 1.5f : 1);
        }
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        // The screen may have been closed while a request had the button disabled.
        _advancedButton.setEnabled(true);
        refreshAdvancedUI(args.soldierId);
        // Tokens can be bought while this screen is open, so both purchase events refresh the
        // count and its colour.
        addEvent(GameEvent_UIAdvanced_Buy, [this] { setItemNum(); });
        addEvent(GameEvent_UIStore_Succeed, [this] { setItemNum(); });
    }

    // Pressed by the tutorial.
    Button& _advancedButton = bind<Button>("_advancedButton");
    GuideTargets _guideTargets;

private:
    void Close() override {
        for (const auto name : {"_animNode1", "_animNode2", "_successEffectNode"})
            bind(name).removeChildren();
        showQucickBuy(true, 0, 0, gPreParent());
    }

    // Both lookups run anew on each call and follow _solider. Either can be null: the first when
    // the soldier is not owned, the second when its line has no further step.
    const SoldierData* soldier() const { return GetCharacterServerDataManager().GetSoldier(_solider); }
    const ChangeRow* step() const { return tables().nextStep(_solider); }

    static std::string nameOf(const CharacterRow& row) { return row.displayName(); }

    void refreshAdvancedUI(int32_t armyId) {
        _solider = armyId;
        const SoldierData* shown = soldier();
        if (!shown) return;
        const CharacterRow& row = *shown->_CharacterData;
        body("_animNode1", row, 180);
        for (const auto name : {"_soldierName", "_curSoldierName"}) {
            setText(name, nameOf(row));
            bind<Text>(name).setColor(qualityColor(row.quality));
        }
        setText("_soldierLevel", formatText("等级%d", shown->_Level));
        // Health, attack and attack speed come from the soldier itself, while growth and movement
        // speed come from its table row.
        setText("_curHp", std::to_string(shown->_Hp));
        setText("_curAttack", std::to_string(shown->_Attack));
        setText("_curHpUp", std::to_string(row.hpup));
        setText("_curAttackUp", std::to_string(row.attackup));
        setText("_curAtkSpeed", std::to_string(shown->_AtkSpeed));
        setText("_curMoveSpeed", std::to_string(row.moveSpeed));

        const ChangeRow* next = step();
        // The last step has nothing to compare with. This also closes the screen after an
        // advancement that reaches the end of the line.
        if (!next) {
            closeUI();
            return;
        }
        const CharacterRow& after = tables()._CharacterDataManager.at(next->newid);
        setShown("_advancPropertyPanel", true);
        setItemNum();
        const bool locked = after.quality == GetServerTechnologyDataManager().getSoldierStage() + 1;
        setShown("_itemPanel", !locked);
        setShown("_lockRemindText", locked);
        setShown("_lockSoldierPanel", locked);
        setShown("_unLockSoldierPanel", !locked);
        // Names the technology level after the present one: at level 2 the text asks for lv.3.
        if (locked)
            setText("_technologyText",
                    formatText("需要研究科技士兵进阶lv.%d",
                               GetServerTechnologyDataManager().getTechLevel(TechValType::SoldierStage) + 1));
        _advancedButton.setEnabled(true);

        setText("_advanceSoldierName", nameOf(after));
        bind<Text>("_advanceSoldierName").setColor(qualityColor(after.quality));
        // The next step is computed at the soldier's present level, so both columns compare the
        // same level.
        setText("_addHp", std::to_string(after.hpAt(shown->_Level)));
        setText("_addAttack", std::to_string(after.attackAt(shown->_Level)));
        setText("_addHpUp", std::to_string(after.hpup));
        setText("_addAttackUp", std::to_string(after.attackup));
        setText("_addAtkSpeed", std::to_string(after.attackSpeed));
        setText("_addMoveSpeed", std::to_string(after.moveSpeed));
        // The next form is drawn fully opaque, while the current one is dimmed to 180 of 255.
        body("_animNode2", after, 255);
    }

    void body(std::string_view holder, const CharacterRow& row, uint8_t opacity) {
        Node& node = bind(holder);
        node.removeChildren();
        if (Animation* figure = CreateAnimation(node, fmt::format("csb/quanshenxiang_xb/{}.csb", row.bodyImage),
                                                "animation0", {.loop = true}))
            figure->setOpacity(opacity);
    }

    // Without a next step the need is 0, so the count is not marked as short.
    int need() const { return step() ? step()->itemnumber : 0; }
    int64_t have() const { return GetItemDataManager().GetItemCount(Token); }

    void setItemNum() {
        setText("_itemNumMax", fmt::format("/{}", need()));
        setText("_itemNum", std::to_string(have()));
        bind<Text>("_itemNumMax").setColor(TokenColour);
        // Red means fewer tokens than needed. With a need of 20, a count of 19 is red and 20 is
        // not.
        bind<Text>("_itemNum").setColor(have() < need() ? Short : TokenColour);
    }

    void advance() {
        const ChangeRow* next = step();
        const SoldierData* shown = soldier();
        // The data is looked up again at the press, since it may have changed after the screen was
        // drawn.
        if (!next || !shown) {
            showMessage(tables().GetTipDataManager(UI_sb_03));
            return;
        }
        if (shown->_CharacterData->quality > GetServerTechnologyDataManager().getSoldierStage()) {
            showMessage(ChineseConvert("UISoldierTechnologyLevelNotEnough"));
            return;
        }
        if (have() >= need()) {
            // The template is looked up whole, before its marks are filled.
            std::string question = _T(tables().GetTipDataManager(UI_sb_01));
            question = fillFirst(question, std::to_string(need()));
            // Both names are read back from the labels, so refreshAdvancedUI must have filled them
            // before the question is built.
            question = fillFirst(question, bind<Text>("_curSoldierName").string());
            question = fillFirst(question, bind<Text>("_advanceSoldierName").string());
            confirm(question, [this] { commitTipButton(); });
            return;
        }
        // The shortfall is capped at 99 before it is narrowed to int: needing 120 and having 5
        // leaves 115, so the dialog opens with 99.
        const auto missing = int(std::min<int64_t>(need() - have(), MostBought));
        OpenUI(UIType_BuyItem, {.goods = {.id = Token, .count = missing}});
    }

    /// A refusal gives the button back too.
    void commitTipButton() {
        // Disabled until the reply arrives, so a second press cannot send the same advancement
        // twice.
        _advancedButton.setEnabled(false);
        PlaySound("ui_chenggong_01");
        request<msg::SoldierUp>({_solider}, [this](const msg::SoldierUp::Reply& reply) {
            _advancedButton.setEnabled(true);
            if (reply.result == PacketState::Success) advancedSucceed();
        });
    }

    void advancedSucceed() {
        Node& holder = bind("_successEffectNode");
        holder.removeChildren();
        playAniAndRemove(holder, {}, "T_u_sbjj_texiao.csb");
        _PLAY("T_u_ziti_jinjie.csb");
        // An advancement can give the soldier a new id. If none was recorded, the screen stays on
        // the old one.
        refreshAdvancedUI(GetGlobalData()._CurWarriorId.value_or(_solider));
        // Wrapped in an optional because the listener in the soldier list takes one. It is sent
        // even when the redraw above has just closed this screen.
        DispatchEvent(GameEvent_UpdateSoldier_Succeed, std::optional(_offPos));
    }

    int32_t _solider = 0;
    Vec2 _offPos;
};

REGISTER_SCREEN(UIType_AdvancedUI);

} // namespace velmora
