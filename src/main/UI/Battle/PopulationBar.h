#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The gauge of the population that is free for deploying, from 0 to 100.
class PopulationBar : public Node {
public:
    PopulationBar();

    /// Slides to the amount. The gauge glows when it is full, and in another colour in the later rounds.
    void show(int amount, int round);

private:
    Layout& _animation;
    ProgressBar& _bar = _animation.get<ProgressBar>("LoadingBar_1");
    engine::ActionHandle _slide;
    bool _switching = false;
};

} // namespace velmora
