#include "main/ServerData/Session.h"

namespace velmora {

std::set<GuideFeature> guideFeaturesAt(int step, int maxLevel) {
    struct Gate {
        GuideFeature feature;
        int firstStep;
        int firstMaxLevel;
    };
    using enum GuideFeature;
    constexpr Gate gates[] = {{Heroes, 3, 0},   {Soldiers, 3, 0},    {Recruiting, 3, 0},
                              {Smelting, 7, 0}, {Technology, 10, 5}, {Bag, 12, 6},
                              {Drill, 13, 7},   {Formation, 15, 10}, {CityAttack, 18, 13}};

    std::set<GuideFeature> open;
    for (const Gate& gate : gates)
        if (step >= gate.firstStep && maxLevel >= gate.firstMaxLevel) open.insert(gate.feature);
    return open;
}

} // namespace velmora
