#pragma once

#include "engine/widgets/Panel.h"

namespace velmora {

/// Clouds that close over the window, stay while the screens change beneath them, and part when one has opened.
class CloudCurtain : public engine::Panel {
public:
    /// `closed` runs once nothing else can be seen.
    explicit CloudCurtain(engine::Callback closed);

private:
    void playClouds(std::string_view file, engine::Callback completion);
    void awaitScreen();
    void part();

    engine::Node& _centre = add();
    bool _parting = false;
};

} // namespace velmora
