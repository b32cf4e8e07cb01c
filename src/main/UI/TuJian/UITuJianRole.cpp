/*
 * Fills one screen from a row of the character table and keeps two positions apart: the entry of
 * the caller's list, moved by the arrows, and the form on display, changed by the quality and
 * stage buttons. Open() stores the list before the first show(), and show() rebuilds the family
 * list that those buttons search. On closing, the list position is turned into a page number for
 * the codex, which is brought back and scrolled there when the caller set isBack.
 */
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/SkillTip.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/TuJian/UITuJian.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int HighestTab = 7, HighestQuality = 11, TopSoldierQuality = 6, Stages = 5;
constexpr float WalkSpeed = 0.5f;

// Quality 11 shares the seventh tab, while another quality is its own tab number: 5 gives 5 and 11
// gives 7.
int tabOf(int quality) {
    return quality == HighestQuality ? HighestTab : quality;
}

} // namespace

/// One unit of the army table at full size, with its stats and the other forms of its line; steps through a list.
class UITuJianRole : public UIBase {
public:
    UITuJianRole() : UIBase("UITujianRole.csb") {
        onTap("_closeButton", [this] { close(); });
        onTap("_frontRoleButton", [this] { step(-1); });
        onTap("_nextRoleButton", [this] { step(1); });
        onTap("_roleAnimPanel", [this] { attack(); });
        for (int tab = 2; tab <= HighestTab; ++tab)
            onTap(fmt::format("_tabButton{}", tab), [this, tab] { chooseQuality(tab); });
        for (int stage = 0; stage < Stages; ++stage)
            onTap(fmt::format("_typeButton{}", stage), [this, stage] { chooseStage(stage); });
        // The skill's panel stays while the finger is on the icon.
        onTouch(bind<Widget>("_skillImage"), [this](const Touch& touch) {
            // A sliding finger changes nothing; the press shows the panel and the phases other
            // than a move hide it. _shown is 0 until show() has run, and row() needs a real id.
            if (touch.phase == TouchPhase::Moved || !_shown) return;
            showSkillInfoTip(bind("_roleInfoPanel"), {}, row(_shown)).setVisible(touch.phase == TouchPhase::Began);
        });
    }

    void Open(const UITuJianRoleArgs& args) {
        _roleIdList = args.list;
        _selectTab = args.tab;
        _isBack = args.isBack;
        // The upper bound is at least 1 because std::clamp needs low not above high. Index 20 in a
        // list of 12 becomes 12, and an empty list gives 1.
        _roleIndex = std::clamp(args.index, 1, std::max(1, int(_roleIdList.size())));
        setShown("_frontRoleButton", _isBack);
        setShown("_nextRoleButton", _isBack);
        if (_roleIdList.empty()) return;
        _curRoleId = _roleIdList[size_t(_roleIndex - 1)];
        voice();
        show(_curRoleId);
        addUIAction("_panelRoot", UIActionType::Pop);
    }

private:
    void Close() override {
        for (const auto name : {"_roleNode", "_roleAnimNode", "_roleInfoPanel"})
            bind(name).removeChildren();
        _allRoleIdList.clear();
    }

    const CharacterRow& row(int32_t id) const { return tables()._CharacterDataManager.at(id); }
    bool heroes() const { return _selectTab == UITuJian::WARRIORTAB; }

    // Speaks for the list entry, so _curRoleId must be set first. It runs on opening and on
    // stepping, not when only the form changes.
    void voice() {
        if (heroes()) PlayDialog(row(_curRoleId).hero);
    }

    /// The unit's line: the other forms of its family.
    void initALlRoleData(int32_t id) {
        // Rows without a family never match, so such a unit leaves the list empty and a tap on
        // another quality ends in a tip. Heroes join from intelligent 3 and soldiers from quality
        // 2, so the unit on display may itself be absent.
        _allRoleIdList.clear();
        const CharacterRow& unit = row(id);
        for (const CharacterRow& other : tables()._CharacterDataManager)
            if (other.type1 == unit.type1 && other.type1 != CharacterRow::NoFamily && other.type == unit.type &&
                (heroes() ? other.intelligent > 2 : other.quality > 1))
                _allRoleIdList.push_back(other.id);
    }

    void show(int32_t id) {
        initALlRoleData(id);
        const CharacterRow& unit = row(id);
        _shown = id;
        Node& body = bind("_roleNode");
        body.removeChildren();
        CreateAnimation(body,
                        heroes() ? fmt::format("csb/quanshenxiang/{}.csb", unit.bodyImage)
                                 : fmt::format("csb/quanshenxiang_xb/{}.csb", unit.bodyImage),
                        "animation0", {.loop = true});
        Node& walker = bind("_roleAnimNode");
        walker.removeChildren();
        // The effect's file number runs from 1 to 3: quality 5 gives 1, quality 6 gives 2, and 7
        // or above, 11 included, gives 3.
        if (heroes() && unit.quality >= 5)
            CreateAnimation(walker, fmt::format("csb/texiao/ui/T_zc_WJguangquan{}.csb", std::min(unit.quality, 7) - 4),
                            "animation0", {.loop = true, .zOrder = -1});
        if (Animation* walk = CreateAnimation(walker, GetArmyCSBName(unit), "Walk", {.loop = true, .speed = WalkSpeed}))
            _walk = Handle<Animation>(*walk);

        setText("_name", unit.displayName());
        bind<Text>("_name").setColor(qualityColor(unit.quality));
        setText("_warriorType", GetSoldierType(unit.soldierType).value_or(""));
        const SkillRow* attack = tables()._SkillDataManager.find(unit.skill1);
        setText("_attackType", attack ? GetSoldierAttackType(attack->zoneType) : "");
        setText("_attack", std::to_string(unit.attack));
        setText("_attackUp", std::to_string(unit.attackup));
        setText("_hp", std::to_string(unit.hp));
        setText("_hpUp", std::to_string(unit.hpup));
        setText("_attackSpeed", std::to_string(unit.attackSpeed));
        setText("_attackDistance", std::to_string(unit.maxAttackDistance));
        setText("_moveSpeed", std::to_string(unit.moveSpeed));

        // Both kinds share one layout, so the widgets of each are set either way; otherwise those
        // of a kind opened earlier could remain.
        for (const auto name : {"_skillName", "_skillImage", "_skillImageFrame", "_warriorQualityType",
                                "WarriorQualityText", "_warriorGetType"})
            setShown(name, heroes());
        setShown("_roleDesc", !heroes());
        setShown("_onlySprite", heroes() && unit.only == 1);
        if (heroes()) {
            setText("_skillName", unit.skillname);
            bind<Button>("_skillImage").setImages(GetSkillPath(unit.skillicon));
            setText("_warriorQualityType", GetWarriorQuality(unit.intelligent));
            bind<Text>("_warriorQualityType").setColor(qualityColor(std::min(unit.intelligent, 6)));
            setText("_warriorGetType", formatText("获取途径: %s", _T(unit.js)));
        } else {
            setText("_roleDesc", _T(unit.desc));
        }

        // These two values light the buttons below and are what the next quality or stage choice
        // is compared with.
        _qualityTab = tabOf(unit.quality);
        _nameType = unit.nametype;
        for (int tab = 2; tab <= HighestTab; ++tab) {
            const bool lit = tab == _qualityTab;
            Button& button = bind<Button>(fmt::format("_tabButton{}", tab));
            button.setImages(fmt::format("UI_tj_pinzhi{}_{}.png", tab, lit ? 1 : 2));
            button.setScale(lit ? 1.f : 0.8f);
        }
        for (int stage = 0; stage < Stages; ++stage) {
            Button& button = bind<Button>(fmt::format("_typeButton{}", stage));
            // Soldiers alone have stages, and at quality 6 only stage 0 is offered; a soldier of
            // quality 5 shows all five.
            button.setVisible(!heroes() && (unit.quality != TopSoldierQuality || stage == 0));
            button.setImages(stage == _nameType ? "UI_tj_shibing_2.png" : "UI_tj_shibing_1.png");
        }
    }

    void step(int by) {
        // The ends do not wrap: at entry 1 a step of -1 gives 1 again, and nothing is redrawn or
        // spoken. Stepping counts from the list entry, so a form picked with the buttons is left
        // behind.
        const int index = std::clamp(_roleIndex + by, 1, int(_roleIdList.size()));
        if (index == _roleIndex) return;
        _roleIndex = index;
        _curRoleId = _roleIdList[size_t(index - 1)];
        show(_curRoleId);
        voice();
    }

    void chooseQuality(int tab) {
        if (tab == _qualityTab) return;
        if (tab == HighestTab) return CreateTipAction("暂未开放", Vec2{480, 270});
        // The new form must keep the current name type. Returning at once matters, because show()
        // clears and refills the very list this loop walks.
        for (const int32_t id : _allRoleIdList)
            if (tabOf(row(id).quality) == tab && row(id).nametype == _nameType) return show(id);
        CreateTipAction(heroes() ? "该武将没有此品阶" : "暂未开放", Vec2{480, 270});
    }

    void chooseStage(int stage) {
        if (stage == _nameType) return;
        for (const int32_t id : _allRoleIdList)
            if (row(id).nametype == stage && tabOf(row(id).quality) == _qualityTab) show(id);
    }

    void attack() {
        if (!_walk) return;
        Animation& walk = *_walk;
        walk.play("Attack");
        // The clip's length is divided by WalkSpeed since the walker was created at half speed: an
        // attack of 1 second gets 2 seconds before the walk loops again.
        walk.after(walk.getAnimationInfo("Attack")->seconds() / WalkSpeed, [&walk] { walk.play("Walk", true); });
    }

    void close() {
        closeUI();
        if (!_isBack) return;
        // Rounds the 1-based entry up to a page and then counts from 0: entries 1 to 15 give page
        // 0, and entry 16 gives 30 / 15 - 1 = 1.
        const int page = (_roleIndex + UITuJian::ITEMCOUTNINPAGE - 1) / UITuJian::ITEMCOUTNINPAGE - 1;
        if (const auto codex = GetUIInstance(UIType_UITuJian)) {
            SetVisible(UIType_UITuJian, true);
            codex->addUIAction("_panelRoot", UIActionType::Pop);
            // The delayed call carries the page by value and looks the codex up again, so it
            // relies neither on this screen nor on the earlier pointer.
            scheduler().after(0.05, codex->whileOpen(), [page] {
                if (const auto again = GetUIInstance(UIType_UITuJian)) again->showPage(page);
            });
        }
    }

    std::vector<int32_t> _roleIdList, _allRoleIdList;
    int _roleIndex = 1, _selectTab = UITuJian::WARRIORTAB, _qualityTab = 2, _nameType = 0;
    // The two part once a quality or stage is chosen: _shown takes the new form while _curRoleId
    // stays on the list entry.
    int32_t _curRoleId = 0, _shown = 0;
    bool _isBack = false;
    Handle<Animation> _walk;
};

REGISTER_SCREEN(UIType_UITuJianRole);

} // namespace velmora
