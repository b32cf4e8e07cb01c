/*
 * Builds a view from a layout file, reaches its nodes by name and ties what it starts to its own
 * life. Tap handlers are bound to lifetime(), the callbacks of confirm to whileOpen(), and pop-ups
 * are tracked by handles while the scene owns them. endActivity and died both remove those
 * pop-ups.
 */
#include "main/UI/Framework/View.h"

#include "engine/Engine.h"
#include "main/UI/Framework/Layouts.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Navigation/Navigation.h"

namespace velmora {

using namespace engine;

// A name such as "UITip.csb" gets the resource path in front, while one that starts with "csb/" is
// used as it stands.
View::View(std::string_view file)
    : _layout(addChild(createCsbBind(fmt::format("{}{}", file.starts_with("csb/") ? "" : GetResourcePath(), file)))) {
    setSize(_layout.size());
}

void View::showDot(std::string_view name, UIType screen, bool waits) const {
    setShown(name, waits && hasUIScreen(screen));
}

void View::setText(std::string_view name, std::string_view text) const {
    Node& node = bind(name);
    if (auto* button = dynamic_cast<Button*>(&node))
        button->setTitleText(text);
    else
        node.as<Text>().setString(text);
}

void View::setImage(std::string_view name, std::string_view image) const {
    bind<Sprite>(name).setImage(image);
}

void View::onTap(std::string_view name, Callback handler) const {
    onTap(bind<Widget>(name), std::move(handler));
}

void View::onTap(Widget& widget, Callback handler) const {
    velmora::onTap(widget, lifetime().bind(std::move(handler)));
}

void View::onCheck(std::string_view name, std::function<void(bool)> handler) const {
    onEvent(bind<CheckBox>(name), std::move(handler));
}

UITip& View::confirm(std::string_view question, Callback confirmed, Callback cancelled) const {
    const auto bound = [this](Callback callback) {
        // An empty callback stays empty instead of becoming a bound wrapper around nothing.
        return callback ? Callback(whileOpen().bind(std::move(callback))) : Callback();
    };
    return showConfirm(question, bound(std::move(confirmed)), bound(std::move(cancelled)));
}

void View::adoptPopup(Owned<Node> popup) {
    // Drops handles whose pop-up is already gone, so the list does not grow with each one adopted.
    std::erase_if(_popups, [](const Handle<>& old) { return !old; });
    _popups.emplace_back(director().scene().addChild(std::move(popup)));
}

void View::removePopups() {
    // A scene that is ending takes its children with it, and must not lose any meanwhile.
    for (const auto& popup : std::exchange(_popups, {}))
        if (popup && popup->parent() && popup->parent()->alive()) popup->remove();
}

void View::endActivity() {
    _open.reset();
    _events.clear();
    stopActions();
    removePopups();
}

// UISystem::LoadUI calls this right after construction, so what _open held by then moves to _kept,
// which endActivity leaves alone and died resets.
void View::keepActivity() {
    _kept = std::exchange(_open, {});
    _events.clear();
}

void View::died() {
    _open.reset();
    _kept.reset();
    _transitions.resetAction();
    removePopups();
}

} // namespace velmora
