/*
 * Edits rows of the projectile table while a placed shooter shows the result. Picking a character
 * puts it on the field and loads the row of its first skill into the text fields. Each change of
 * text is parsed and stored in the tables in memory, and a click on the scene moves the target and
 * makes the shooter attack it. The disk is written only on save or quit. _settled holds the row
 * that unusable text falls back on, and all of this needs a running GameLevel.
 */
#include "engine/Files.h"
#include "main/Config/EditorTables.h"
#include "main/Config/rows/TextCells.h"
#include "main/Logic/GameLevel.h"
#include "main/Logic/TestShot.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {
namespace {

using Row = SkillAttackEffectRow;

// Loading and parsing both walk this list, so a further column of type double needs only an entry
// here to be shown and stored. The path is not a double and the end effect is text, so they are
// handled apart.
constexpr std::pair<std::string_view, double Row::*> NumberFields[] = {{"TextField_MoveSpeed", &Row::_MoveSpeed},
                                                                       {"TextField_InitOffsetX", &Row::_OffsetX},
                                                                       {"TextField_InitOffsetY", &Row::_OffsetY},
                                                                       {"TextField_TrigerHurtTime", &Row::_HurtHitTime},
                                                                       {"TextField_MiddleFactor", &Row::_MiddleFactor}};
constexpr std::string_view PathField = "TextField_PathType", EndField = "TextField_MoveEndAnim";

constexpr int TargetId = 10151;
constexpr Vec2 ShooterPlace{200, 270};
constexpr auto StandInEffect = "21001";

/// Heroes by their art, and the soldiers after them by id.
std::vector<const CharacterRow*> shooters() {
    std::vector<const CharacterRow*> rows;
    for (const CharacterRow& row : tables()._CharacterDataManager)
        if (row.soldierType == SoldierType_Gong) rows.push_back(&row);
    // False sorts before true, so a hero with art 7, keyed (false, 7), comes before a soldier with
    // id 3, keyed (true, 3). Heroes that share their art end up side by side, in table order.
    std::ranges::stable_sort(rows, {}, [](const CharacterRow* row) {
        return std::pair(!row->isHero(), row->isHero() ? row->resName : row->id);
    });
    return rows;
}

/// None, or one that a battle could load.
bool isImpactEffect(const std::string& name) {
    // The file must exist, so a half-typed name is not taken over.
    return !isFilled(name) || (name.ends_with(".csb") && engine::files().exists("csb/texiao/pugong/" + name));
}

std::string labelOf(const CharacterRow& row) {
    return fmt::format("{}:{}", _T(row.name), row.id);
}

} // namespace

/// A developer's screen for tuning the projectiles of normal attacks, over the test field of the boss-stage screen.
class UISkillEditor : public UIBase {
public:
    UISkillEditor() : UIBase("UISkillEditor.csb") {
        onTap("Button_Save", [this] { save(); });
        onTap("Button_Quit", [this] { quit(); });
        _ArmyListView.onTap([this](const CharacterRow* row) { OnClickArmyText(*row); });
        onTouchMove(bind<Widget>("Panel_Scene"), [this](const Touch& touch) {
            // Only the release counts, so dragging across the scene fires once, where it ends.
            if (touch.phase == TouchPhase::Ended) OnClickScene(touch.position);
        });
        forEach([this](Node& node) {
            if (auto* field = dynamic_cast<TextField*>(&node)) {
                field->onChanged([this] { SetParamData(); });
                field->onFocusChanged([this](bool) {
                    // Runs on gaining and on losing focus, so the fallback is what the fields held
                    // when typing began. If a field held 300 and now reads "abc", 300 is stored.
                    // Settling on each change instead would make half-typed numbers the fallback.
                    _settled = typedValues();
                    SetParamData();
                });
            }
        });
    }

    void Open() {
        _ArmyListView.showFromTop(shooters());
        _CheckBoxWuJiang.setChecked(false);
        setText("TextField_Select", "");
    }

private:
    void Close() override {
        // Without the handles, edits and scene clicks do nothing until a character is picked
        // again.
        _shooter = {};
        _target = {};
    }

    TextField& field(std::string_view name) const { return bind<TextField>(name); }

    void OnClickArmyText(const CharacterRow& row) {
        GameLevel* level = GetGameLevel();
        if (!level) return;
        // One shooter stands on the field at a time. The target is kept from pick to pick and is
        // added only once.
        if (_shooter) level->RemoveFromSoldiers(_shooter->GetClientGUID());
        setText("TextField_Select", labelOf(row));
        if (row.resName == 0) return;

        _shooter = level->AddSoldier(row.id);
        _shooter->SetPosition(ShooterPlace);
        if (!_target) {
            _target = level->AddEnemySoldier(TargetId);
            _target->SetPosition(ShooterPlace);
        }
        // A skill without a row leaves the fields and _settled as they were, so the former values
        // serve as the starting point for it.
        if (const Row* values = tables()._SkillAttackEffectDataManager.find(row.skill1)) showValues(*values);
    }

    void showValues(const Row& values) {
        // Set before the fields are written, so that parsing them falls back on this row and not
        // on the one shown before.
        _settled = values;
        // The format writes the shortest text that reads back as the same double, so showing a
        // value does not alter it.
        for (const auto& [name, column] : NumberFields)
            field(name).setString(fmt::format("{}", values.*column));
        field(PathField).setString(std::to_string(values._Path));
        field(EndField).setString(values._EndAnimCSBName);
    }

    /// Text that is no number, or no effect, keeps the value that its field had before the typing began.
    Row typedValues() const {
        // Starting from the whole settled row keeps the columns that have no field on this screen.
        Row values = _settled;
        constexpr double Largest = 1e6;
        const auto number = [this](std::string_view name, double old) {
            const auto typed = toNumber(field(name).string());
            // The limit also keeps the path within the range of an int when it is cast below, and
            // a NaN fails the comparison. A path typed as 2.7 becomes 2.
            return typed && std::abs(*typed) <= Largest ? *typed : old;
        };
        for (const auto& [name, column] : NumberFields)
            values.*column = number(name, values.*column);
        values._Path = int(number(PathField, values._Path));
        if (const std::string name = field(EndField).string(); isImpactEffect(name)) values._EndAnimCSBName = name;
        return values;
    }

    // Without create, a skill that has no row is passed over, so no projectile row is added for
    // it.
    void storeValues(int skillId, bool create) const {
        if (create || tables()._SkillAttackEffectDataManager.contains(skillId))
            editableTables()._SkillAttackEffectDataManager.set(skillId, typedValues());
    }

    // With the box unchecked, only the shooter's own skill is written, and its row is added if
    // there is none. With it checked, the values go to the first skill of every character with the
    // same art, but only where a row already exists.
    void SetParamData() const {
        if (!_shooter) return;
        const CharacterRow& shooter = _shooter->_CharacterData;
        if (!_CheckBoxWuJiang.checked()) return storeValues(shooter.skill1, true);
        for (const CharacterRow& row : tables()._CharacterDataManager)
            if (row.resName == shooter.resName) storeValues(row.skill1, false);
    }

    void OnClickScene(Vec2 point) const {
        if (!_shooter || !_target) return;
        // A click that maps to no place on the field leaves the target where it is, and the attack
        // still goes ahead.
        if (const auto place = GetGameLevel()->GetLevelSkillPosition(point)) _target->SetPosition(*place);
        // The target is named before the state changes, so the attack starts with the right one.
        _shooter->_CharacterTargetClientID = _target->GetClientGUID();
        _shooter->SetState(Character::Attacking);

        const int skillId = _shooter->_CharacterData.skill1;
        storeValues(skillId, false);
        if (TestShot* shot = GetGameLevel()->skills().GetSkillEditorSkill()) {
            const Row values = typedValues();
            // The test shot has fields of its own, so the typed values are copied into it. The
            // middle factor and the end effect are not among them and reach the table only.
            shot->_BulletMoveSpeed = float(values._MoveSpeed);
            shot->_BulletPathType = values._Path;
            shot->_InitOffsetX = float(values._OffsetX);
            shot->_InitOffsetY = float(values._OffsetY);
            shot->_AttackAnimLength = float(values._HurtHitTime);
        }
        // Works on a copy of the row, since tables are changed only through set. Once stored, the
        // effect counts as filled, so this happens once for a skill.
        if (SkillRow skill = tables()._SkillDataManager.at(skillId); !isFilled(skill.effectFile)) {
            skill.effectFile = StandInEffect;
            editableTables()._SkillDataManager.set(skillId, skill);
        }
    }

    void save() const {
        // A failed write is logged and shown, and goes no further. The edits stay in memory, so
        // saving can be tried again.
        try {
            saveProjectileTable(tables(), std::filesystem::current_path());
        } catch (const std::exception& failure) {
            engine::logError("{}", failure.what());
            showMessage("弹道文件写入失败");
        }
    }

    void quit() {
        closeUI(Closing::AtOnce);
        CloseUI(UIType_BattleUI_PVE_PVP);
        // Uses no member of the screen, so it can run after closing. As save catches the failure
        // itself, a failed write does not keep the developer here.
        save();
    }

    // Both are bound before the constructor's body runs, which already attaches the tap handler to
    // the list.
    CheckBox& _CheckBoxWuJiang = bind<CheckBox>("CheckBox_WuJiangSelect");
    List<const CharacterRow*> _ArmyListView{
        bind<TableView>("ListView_CharacterList"), "SkillEditorEntry.csb",
        [](View& entry, const CharacterRow* row) { entry.setText("_label", labelOf(*row)); }};
    Row _settled;
    Handle<Character> _shooter;
    Handle<Character> _target;
};

REGISTER_SCREEN(UIType_SkillEditor);

} // namespace velmora
