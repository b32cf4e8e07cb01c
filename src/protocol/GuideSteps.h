#pragma once

#include <array>
#include <limits>

// The tutorial's progress, the lord's value `G_VALUE_GUIDE`, which the client keeps as `gGuideStep`: the chapter to
// run next, 0 for a new lord, 1 to 22 the chapter in progress, 23 once it is over. What a step opens, to the client's
// screens and to the server alike, is written here and nowhere else.

namespace velmora::guide {

/// The opening battle on the world map: a new lord, with no city to return to and no country to show, and a map
/// without fog.
inline constexpr int OpeningChapter = 0;
/// The first campaign battle, which its chapter opens by itself rather than the main city.
inline constexpr int FirstBattleChapter = 1;
/// The level that the first campaign battle is fought on, which the battle screen shows as the first stage.
inline constexpr int FirstBattleLevel = 601;
/// The tavern: its first recruit is the tutorial's own, free of every test. From here on the lord has a city.
inline constexpr int TavernChapter = 2;
/// The hired hero is set to fight; meanwhile a soldier slot of the battle screen stays selected when tapped again.
/// After it the bar makes the best hero the lord's portrait.
inline constexpr int HeroScreenChapter = 3;
/// The third campaign stage, whose boss changes form in its fourth round.
inline constexpr int BossChangeChapter = 6;
/// The forge: its first smelt is the tutorial's own, free of every test.
inline constexpr int ForgeChapter = 7;
/// The online gift and the first day of the seven-day award, whose panel the chapter closes itself; until it is over
/// the online gift's clock starts from the login.
inline constexpr int AwardsChapter = 8;
/// Inside the fourth campaign stage, the first hero lent for a stage is sent out.
inline constexpr int FourthStageChapter = 9;
/// The first research, in the technology building.
inline constexpr int FirstResearchChapter = 10;
/// The bag: entering it grants the parting gift that the chapter opens.
inline constexpr int BagChapter = 12;
/// Inside the sixth campaign stage, the second hero lent for a stage is sent out.
inline constexpr int SixthStageChapter = 13;
/// The drill ground. From here on the soldier screen's locked line leads to the technology screen; while it runs, a
/// tap on the formation screen's hero list places the first hero.
inline constexpr int DrillChapter = 14;
/// A second research, sped up with gold, then a soldier advanced.
inline constexpr int ResearchChapter = 15;
/// A hero placed on the formation's grid, given his soldiers, and the formation saved.
inline constexpr int FormationChapter = 16;
/// The arena building of the main city.
inline constexpr int ArenaChapter = 17;
/// The novice map, laid over the world map; the first of its cities is attacked. Up to the last of them a report of
/// the progress is that of the last chapter.
inline constexpr int NoviceMapChapter = 18;
inline constexpr int FirstNoviceBattle = 19;
/// Up to this step the battles are guided: the fight does not wait for the player, and a defeat brings no advice.
inline constexpr int LastTutorialStep = 20;
/// The last city of the novice map. From here on the bag's go commands lead on, and a lost connection leads back
/// through the loading screen only from the main city or the world map.
inline constexpr int LastNoviceBattle = 21;
/// The last chapter, on the real world map; after it the map's recruit panel may slide.
inline constexpr int LastChapter = 22;
/// The tutorial is over: the world map's war opens, with its free refills and its phase effect.
inline constexpr int FinishedStep = 23;

/// Whether the tutorial is over, and the world map's war open.
constexpr bool tutorialOver(int step) {
    return step >= FinishedStep;
}
/// Whether the battles are still guided: the fight does not wait for the player, and a defeat brings no advice.
constexpr bool battlesGuided(int step) {
    return step <= LastTutorialStep;
}
/// Whether the lord has a city to return to.
constexpr bool hasCity(int step) {
    return step >= TavernChapter;
}
/// Whether the bottom bar shows the best hero as the lord's portrait.
constexpr bool portraitIsBestHero(int step) {
    return step > HeroScreenChapter;
}
/// Whether the soldier screen's locked line leads to the technology screen.
constexpr bool lockedLineLeadsToResearch(int step) {
    return step >= DrillChapter;
}
/// Whether the last city of the novice map is reached: the bag's go commands lead on, and a lost connection leads
/// back through the loading screen only from the main city or the world map.
constexpr bool lastNoviceBattleReached(int step) {
    return step >= LastNoviceBattle;
}

/// A progress value as the server pushes it: below 0 counts as 0, above the end as finished.
constexpr int clampStep(int value) {
    return value < 0 ? 0 : value > FinishedStep ? FinishedStep : value;
}

/// The chapters that the lord reaches by fighting on from the city, whose battle button points the way meanwhile: one
/// fought inside its stage's battle, or one that begins in the city once the lord's next stage is `firstStage`.
struct StageWait {
    int chapter;
    int firstStage;
};
/// The `firstStage` of a chapter fought inside its stage: the way leads to the battle whatever the stage.
inline constexpr int InsideItsStage = std::numeric_limits<int>::max();
inline constexpr std::array<StageWait, 6> StageWaits{{{FourthStageChapter, InsideItsStage},
                                                      {SixthStageChapter, InsideItsStage},
                                                      {ResearchChapter, 8},
                                                      {FormationChapter, 10},
                                                      {ArenaChapter, 11},
                                                      {NoviceMapChapter, 13}}};

/// The next stage from which a chapter of `StageWaits` begins in the city; 0 for any other chapter.
constexpr int firstStageOf(int chapter) {
    for (const StageWait& wait : StageWaits)
        if (wait.chapter == chapter) return wait.firstStage;
    return 0;
}

/// What the tutorial unlocks, numbered as the unlock steps of the chapters' sheets number it.
enum class GuideFeature { Heroes = 1, Soldiers, Recruiting, Drill, Bag, Technology, Formation, CityAttack, Smelting };

/// A feature opens at a step, for a lord whose next stage is at least `firstMaxLevel`.
struct FeatureGate {
    GuideFeature feature;
    int firstStep;
    int firstMaxLevel;
};
inline constexpr std::array<FeatureGate, 9> FeatureGates{{{GuideFeature::Heroes, TavernChapter + 1, 0},
                                                          {GuideFeature::Soldiers, TavernChapter + 1, 0},
                                                          {GuideFeature::Recruiting, TavernChapter + 1, 0},
                                                          {GuideFeature::Smelting, ForgeChapter, 0},
                                                          {GuideFeature::Technology, FirstResearchChapter, 5},
                                                          {GuideFeature::Bag, BagChapter, 6},
                                                          {GuideFeature::Drill, SixthStageChapter, 7},
                                                          {GuideFeature::Formation, ResearchChapter, 10},
                                                          {GuideFeature::CityAttack, NoviceMapChapter, 13}}};

} // namespace velmora::guide
