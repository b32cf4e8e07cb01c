/*
 * Shows one unit's card and swaps its contents in place as the player moves through the unit's
 * family or a codex. The buttons look up another row and pass it to `show`, which stores it and
 * has the helpers redraw from it. The constructor wires the controls and draws the first unit
 * before it starts the layout's animation.
 */
#include "main/UI/Toolkit/UnitCard.h"

#include "main/Config/rows/TextCells.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/SkillTip.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

#include <fmt/ranges.h>

namespace velmora {

namespace {

// Bounds of the quality buttons, both ends included, and the number of type buttons, which count
// from 0.
constexpr int LowestQuality = 2, HighestQuality = 6, NameTypeCount = 5;

// The layout numbers these buttons from 1 while qualities start at 2: quality 2 is `_quaSpriteL1`,
// quality 6 is `_quaSpriteL5`.
std::string qualityButton(int quality) {
    return fmt::format("_quaSpriteL{}", quality - 1);
}

std::string typeButton(int nametype) {
    return fmt::format("_typeButton{}", nametype);
}

// Gives the number in the halo's file name. Soldiers have none, nor do heroes of a quality not
// listed here.
std::optional<int> haloOf(const CharacterRow& unit) {
    if (!unit.isHero()) return {};
    switch (unit.quality) {
    case 5: return 1;
    case 6: return 2;
    case 11: return 3;
    default: return {};
    }
}

} // namespace

// `_codexIndex` is the unit's place in the codex. An id that is not in the list gives the list's
// size, which is 0 for an empty codex.
UnitCard::UnitCard(const CharacterRow& unit, UnitCardOptions options)
    : Popup(_TC("T_u_wuhunhecheng")), _unit(&unit), _codex(std::move(options.codex)),
      _codexIndex(int(std::ranges::find(_codex, unit.id) - _codex.begin())) {
    setShown("_titleSprite", options.title);
    setShown("_codexButtons", !_codex.empty());
    setShown("_descFrame", !options.title && _codex.empty() && !options.description.empty());
    setText("_titledesc", options.description);

    onTap("_confirmButton", [this] { close(); });
    onTap("_forwardRoleButton", [this] { stepCodex(-1); });
    onTap("_nextRoleButton", [this] { stepCodex(1); });
    for (int quality = LowestQuality; quality <= HighestQuality; ++quality)
        onTap(qualityButton(quality), [this, quality] { chooseQuality(quality); });
    for (int nametype = 0; nametype < NameTypeCount; ++nametype) {
        onTap(typeButton(nametype), [this, nametype] {
            // A type button whose step is not in the family at this quality does nothing.
            if (const CharacterRow* step = relative(_unit->quality, nametype)) show(*step);
        });
    }
    onTouch(bind<Widget>("_skillIcon"), [this](const Touch& touch) {
        // Moves are skipped so that a held finger does not refill the tip. Began shows it, and the
        // phases that end a touch hide it.
        if (touch.phase == TouchPhase::Moved) return;
        showSkillInfoTip(bind("_skillTipPlace"), {}, *_unit).setVisible(touch.phase == TouchPhase::Began);
    });

    show(unit);
    if (options.title)
        layout().play("animation0", false, [this] { _startPlay = true; });
    else
        layout().play("animation1");
}

// `_unit` has to be set first, because the helpers below take no argument and read it. The row is
// kept by pointer, so it must outlast the card.
void UnitCard::show(const CharacterRow& unit) {
    _unit = &unit;
    showFacts();
    showSkill();
    showStars();
    showChoices();
    showFigures();
    if (unit.isHero() && isFilled(unit.hero)) PlayDialog(unit.hero);
}

void UnitCard::showFacts() {
    const CharacterRow& unit = *_unit;
    setText("_warriorName", unit.name);
    bind<Text>("_warriorName").setColor(qualityColor(unit.quality));
    setShown("_onlySprite", unit.only == 1);
    setText("_warriorTypeText", GetSoldierType(unit.soldierType).value_or(""));
    // `at` needs a row in the skill table for `skill1`, for soldiers as well as heroes.
    setText("_attackTypeText", GetSoldierAttackType(tables()._SkillDataManager.at(unit.skill1).zoneType));
    const std::pair<const char*, int> numbers[] = {
        {"_attackText", unit.attack},      {"_attackUpText", unit.attackup},    {"_hpText", unit.hp},
        {"_hpupText", unit.hpup},          {"_atkSpeedText", unit.attackSpeed}, {"_atkDisText", unit.maxAttackDistance},
        {"_moveSpeedText", unit.moveSpeed}};
    for (const auto& [name, value] : numbers)
        setText(name, std::to_string(value));
}

void UnitCard::showSkill() {
    const CharacterRow& unit = *_unit;
    setShown("_heroFacts", unit.isHero());
    // A soldier's card hides the hero facts, so the texts under them need no update.
    if (!unit.isHero()) return;
    setText("_warriorImtText", GetWarriorQuality(unit.intelligent));
    bind<Text>("_warriorImtText").setColor(qualityColor(unit.intelligent));
    // The cell lists its parts with '|', and they are shown joined by "、": "a|b" reads "a、b".
    setText("_getTypeText", fmt::format("{}", fmt::join(Split(_T(unit.desc), '|'), "、")));
    setText("_skillName", unit.skillname);
    setImage("_skillIcon", GetSkillPath(unit.skillicon));
}

// Each star place has two images. The unlit one shows for any place in use, and the lit one joins
// it when the star is lit. `slot` goes up in the first line and is reused in the second, so both
// name the same place.
void UnitCard::showStars() {
    int slot = 0;
    for (const Star star : starPlaces(starsOf(_unit->quality), starsOf(_unit->intelligent))) {
        setShown(fmt::format("_starUnLight{}", ++slot), star != Star::None);
        setShown(fmt::format("_starLight{}", slot), star == Star::Lit);
    }
}

// The chosen quality uses the picture ending in 1 and the others the one ending in 2; the type
// buttons have it the other way round.
void UnitCard::showChoices() {
    for (int quality = LowestQuality; quality <= HighestQuality; ++quality)
        setImage(qualityButton(quality),
                 fmt::format("#UI_tj_pinzhi{}_{}.png", quality, quality == _unit->quality ? 1 : 2));
    setShown("_soldierSteps", _unit->isSoldier());
    for (int nametype = 0; nametype < NameTypeCount; ++nametype) {
        // At the highest quality just button 0 remains; below it, all five show.
        setShown(typeButton(nametype), nametype == 0 || _unit->quality != HighestQuality);
        setImage(typeButton(nametype), nametype == _unit->nametype ? "#UI_tj_shibing_2.png" : "#UI_tj_shibing_1.png");
    }
}

// The card is reused for other units, so the previous figures are removed before new ones are
// added.
void UnitCard::showFigures() {
    Node& body = bind("_warriorNode");
    Node& walker = bind("_warriorAniNode");
    body.removeChildren();
    walker.removeChildren();
    CreateAnimation(body, fmt::format("csb/quanshenxiang{}/{}.csb", _unit->isHero() ? "" : "_xb", _unit->bodyImage),
                    "animation0", {.loop = true});
    if (const auto halo = haloOf(*_unit))
        walker.add<Animation>(fmt::format("csb/texiao/ui/T_zc_WJguangquan{}.csb", *halo)).gotoPlay(true);
    CreateAnimation(walker, GetArmyCSBName(*_unit), "Walk", {.loop = true, .speed = 0.5});
}

// Searches the family of the current unit. If several rows match, the last one wins; null means
// that the family lacks this combination, and callers must check for it.
const CharacterRow* UnitCard::relative(int quality, int nametype) const {
    const CharacterRow* last = nullptr;
    for (const CharacterRow* row : tables().family(_unit->id))
        if (row->quality == quality && row->nametype == nametype) last = row;
    return last;
}

// Keeps the current `nametype` while changing quality. Choosing the present quality returns early,
// with no redraw and no message.
void UnitCard::chooseQuality(int quality) {
    if (quality == _unit->quality) return;
    if (const CharacterRow* version = relative(quality, _unit->nametype))
        show(*version);
    else
        CreateTipAction(_unit->isHero() ? "该武将没有此品阶" : "暂未开放");
}

// Stops at both ends instead of wrapping: with three ids, a step forward from index 2 stays at 2,
// and the unchanged index means no redraw. `std::clamp` needs at least one id in the codex.
void UnitCard::stepCodex(int step) {
    const int index = std::clamp(_codexIndex + step, 0, int(_codex.size()) - 1);
    if (std::exchange(_codexIndex, index) != index) show(tables()._CharacterDataManager.at(_codex[index]));
}

UnitCard* playSyntheticWarriorEffect(int armyId, UnitCardOptions options) {
    const CharacterRow* unit = tables()._CharacterDataManager.find(armyId);
    return unit ? &openPopup<UnitCard>(*unit, std::move(options)) : nullptr;
}

} // namespace velmora
