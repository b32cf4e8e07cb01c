/*
 * Forwards the free functions on screens to one installed Navigator. Each call looks it up again,
 * and while none is installed or its lifetime has ended, the call does nothing and returns an
 * empty address or false where it has a result.
 */
#include "main/UI/Navigation/Navigation.h"

#include "engine/base/Service.h"

namespace velmora {

namespace {

struct InstalledNavigator {
    // Not owned; used only while the lifetime beside it is alive.
    Navigator* navigator = nullptr;
    engine::Lifetime lifetime;
};

Navigator* navigator() {
    const auto& installed = engine::service<InstalledNavigator>();
    return installed.lifetime.alive() ? installed.navigator : nullptr;
}

} // namespace

void setNavigator(Navigator& navigator, engine::Lifetime lifetime) {
    // A later call replaces the earlier navigator.
    engine::service<InstalledNavigator>() = {&navigator, std::move(lifetime)};
}

ScreenAddress detail::openScreen(UIType type, std::any arguments) {
    return navigator() ? navigator()->open(type, std::move(arguments)) : ScreenAddress{};
}

ScreenAddress detail::findScreen(UIType type) {
    return navigator() ? navigator()->addressOf(type) : ScreenAddress{};
}

void CloseUI(UIType type, Closing closing, engine::Callback completion) {
    // Without a navigator the completion is dropped, not run.
    if (navigator()) navigator()->CloseUI(type, closing, std::move(completion));
}

void UnloadUI(UIType type) {
    if (navigator()) navigator()->UnloadUI(type);
}

void SetVisible(UIType type, bool visible) {
    if (navigator()) navigator()->SetVisible(type, visible);
}

bool isUIOpen(UIType type) {
    return navigator() && navigator()->isOpen(type);
}

bool IsForefront(UIType type) {
    return navigator() && navigator()->IsForefront(type);
}

bool hasUIScreen(UIType type) {
    return navigator() && navigator()->hasScreen(type);
}

bool checkUIAvailable(UIType type) {
    return navigator() && navigator()->checkAvailable(type);
}

} // namespace velmora
