#include "protocol/GuideSteps.h"

#include <gtest/gtest.h>

namespace velmora::guide {
namespace {

// Each question holds from its first step on, or up to its last one; the steps are the server's numbers, written out
// so that a name moved to another chapter shows here.
TEST(GuideSteps, EachMilestoneTurnsAtItsStep) {
    struct Case {
        const char* question;
        bool (*holds)(int);
        int firstStep;       ///< the first step at which it holds
        bool holdsAfterward; ///< else it holds before `firstStep` and no more from it on
    };
    for (const Case& c : std::initializer_list<Case>{
             {"tutorialOver", tutorialOver, 23, true},
             {"battlesGuided", battlesGuided, 21, false},
             {"hasCity", hasCity, 2, true},
             {"portraitIsBestHero", portraitIsBestHero, 4, true},
             {"lockedLineLeadsToResearch", lockedLineLeadsToResearch, 14, true},
             {"lastNoviceBattleReached", lastNoviceBattleReached, 21, true},
         }) {
        for (int step = OpeningChapter; step <= FinishedStep; ++step)
            EXPECT_EQ(c.holds(step), (step >= c.firstStep) == c.holdsAfterward) << c.question << " at step " << step;
    }
}

TEST(GuideSteps, FeaturesOpenAtTheirSteps) {
    struct Case {
        GuideFeature feature;
        int firstStep;
        int firstMaxLevel;
    };
    for (const Case& c : std::initializer_list<Case>{
             {GuideFeature::Heroes, 3, 0},
             {GuideFeature::Soldiers, 3, 0},
             {GuideFeature::Recruiting, 3, 0},
             {GuideFeature::Smelting, 7, 0},
             {GuideFeature::Technology, 10, 5},
             {GuideFeature::Bag, 12, 6},
             {GuideFeature::Drill, 13, 7},
             {GuideFeature::Formation, 15, 10},
             {GuideFeature::CityAttack, 18, 13},
         }) {
        const auto gate = std::ranges::find(FeatureGates, c.feature, &FeatureGate::feature);
        ASSERT_NE(gate, FeatureGates.end()) << int(c.feature);
        EXPECT_EQ(gate->firstStep, c.firstStep) << int(c.feature);
        EXPECT_EQ(gate->firstMaxLevel, c.firstMaxLevel) << int(c.feature);
    }
}

} // namespace
} // namespace velmora::guide
