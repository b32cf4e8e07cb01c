/*
 * Builds the card for one soldier from the data tables: his name, type and attack, the type that
 * beats him, and his figure attacking at half speed. The figure is taken from the stage's waves
 * where they hold a soldier of the same type1. The card starts playing before it is handed to the
 * caller.
 */
#include "main/UI/Battle/NewSoldierMessage.h"

#include "main/Logic/ActorEntity.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {
namespace {

/// The three soldier types beat each other in a circle.
int counterOf(int soldierType) {
    // 1 gives 3, 2 gives 1 and 3 gives 2.
    return soldierType == 1 ? 3 : soldierType - 1;
}

/// The stage names the soldier of a lord's line, and sends its own troops of that line: he is drawn as they come on.
std::string lookOnTheField(const CharacterRow& soldier, const LevelRow& stage) {
    // The first match in wave order decides; ids without a row and units that are not soldiers are
    // passed over.
    for (const WaveEntry& wave : stage.waves()) {
        const CharacterRow* enemy = tables()._CharacterDataManager.find(wave.armyId);
        if (enemy && enemy->isSoldier() && enemy->type1 == soldier.type1)
            return figureOf(*enemy, fight::Side::Defender);
    }
    return figureOf(soldier, fight::Side::Defender);
}

} // namespace

Owned<Layout> createNewSoldierMessage(int soldierId, const LevelRow& stage) {
    const CharacterRow& soldier = tables()._CharacterDataManager.at(soldierId);
    auto message = createCsbBind("csb/texiao/ui/T_zc_xinbingzhong.csb");
    Layout& card = *message;
    card.get<Text>("Text_1").setString(soldier.name);
    card.get<Text>("Text_2").setString(GetSoldierType(soldier.soldierType).value_or(""));
    card.get<Text>("Text_2_0").setString(GetSoldierAttackType(tables()._SkillDataManager.at(soldier.skill1).zoneType));
    card.get<Sprite>("Sprite_2").setImage(GetSoldierProperty(counterOf(soldier.soldierType)));
    CreateAnimation(card.get("Node_2"), lookOnTheField(soldier, stage), "Attack", {.loop = true, .speed = 0.5f});

    auto& button = card.get<Button>("Button_1");
    CreateAnimation(button, "csb/texiao/ui/T_zc_xinbingzhong2.csb", "animation0",
                    {.position = button.localBounds().center(), .loop = true});
    // At the last frame a tap plays the card again from the start; at an earlier one it jumps to
    // the end. The button is part of the card, so the reference holds as long as the button does.
    onTap(button, [&card] {
        const engine::Clip whole = card.wholeTimeline();
        if (card.currentFrame() == whole.endIndex)
            card.play(whole);
        else
            card.seek(float(whole.endIndex));
    });
    playClip(card);
    return message;
}

} // namespace velmora
