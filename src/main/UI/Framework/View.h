#pragma once

#include "engine/layout/Layout.h"
#include "engine/widgets/Widget.h"
#include "main/GameEvent/EventBus.h"
#include "main/NetSystem/Requests.h"
#include "main/UI/Framework/Transitions.h"
#include "main/UI/Navigation/UIType.h"

#include <map>

namespace velmora {

class UITip;

/// A node built from a layout, together with the code behind it: the base of screens, pop-ups, pages and list cells.
///
/// Whatever a view starts ends with it, so its callbacks may capture `this`: listeners, requests, dialogs, pop-ups, and
/// the timers `after`, `every` and `eachFrame` that it has as a node.
class View : public engine::Node {
public:
    /// `file` is relative to "csb/ui/", unless it starts with "csb/". The view takes the layout's size.
    explicit View(std::string_view file);

    static constexpr std::string_view GetResourcePath() { return "csb/ui/"; }

    std::string_view kind() const override { return "View"; }
    engine::Layout& layout() const { return _layout; }

    /// The layout's node of that name, or "parent/name". Throws when it is missing or of another kind.
    template <class T = engine::Node>
    T& bind(std::string_view name) const {
        return _layout.get<T>(name);
    }
    /// The nodes `prefix`1 to `prefix``count`.
    template <class T = engine::Node>
    std::vector<std::reference_wrapper<T>> bindAll(std::string_view prefix, int count) const {
        std::vector<std::reference_wrapper<T>> nodes;
        for (int number = 1; number <= count; ++number)
            nodes.emplace_back(bind<T>(fmt::format("{}{}", prefix, number)));
        return nodes;
    }

    // For a node that is not worth a field.
    void setText(std::string_view name, std::string_view text) const;
    void setImage(std::string_view name, std::string_view image) const;
    void setShown(std::string_view name, bool shown) const { bind(name).setVisible(shown); }
    /// Shows the red dot `name` when something waits in `screen`. A dot promises something to do, which a screen that
    /// does not open yet cannot keep, so its dot stays hidden.
    void showDot(std::string_view name, UIType screen, bool waits) const;

    // A widget has one handler; a later one replaces it. Framework/Touch.h has the rules.
    void onTap(std::string_view name, engine::Callback handler) const;
    void onTap(engine::Widget& widget, engine::Callback handler) const;
    void onCheck(std::string_view name, std::function<void(bool checked)> handler) const;

    /// Until a screen closes, and until any other view is removed. Give it to whatever stores a callback of yours.
    engine::Lifetime whileOpen() const { return alive() ? _open.lifetime() : engine::Lifetime(); }
    operator engine::Lifetime() const { return whileOpen(); }

    /// A view holds one listener for each event. It may take the payload or nothing.
    template <class Payload, class Listener>
    void addEvent(Event<Payload> event, Listener listener) {
        removeEvent(event);
        _events[event.name] = AddEvent(event, whileOpen(), std::move(listener));
    }
    template <class Payload>
    void removeEvent(Event<Payload> event) {
        RemoveEvent(_events[event.name]);
    }

    /// `SendMsg`, with a callback that ends with the view. It gets refusals too, unless wrapped in `onSuccess`.
    template <class Message>
    bool request(typename Message::Request body = {}, ReplyCallback<Message> replied = {}) const {
        return SendMsg<Message>(std::move(body), whileOpen(), std::move(replied));
    }

    /// Asks in the shared dialog. Text between two "@" is red.
    UITip& confirm(std::string_view question, engine::Callback confirmed, engine::Callback cancelled = {}) const;

    /// Shows a `Popup` over the whole scene, at most for as long as this view is open.
    template <class T, class... Args>
    T& showPopup(Args&&... args) {
        auto popup = engine::make<T>(std::forward<Args>(args)...);
        T& shown = *popup;
        adoptPopup(std::move(popup));
        return shown;
    }

    /// Brings a node in. The motion is played backwards when the screen or pop-up closes with its transition.
    void addUIAction(engine::Node& node, UIActionType kind) { _transitions.start(node, kind); }
    void addUIAction(std::string_view name, UIActionType kind) { addUIAction(bind(name), kind); }

protected:
    Transitions& transitions() { return _transitions; }

    /// Ends all that the view has started.
    void endActivity();
    /// What has been started so far lasts through every `endActivity`.
    void keepActivity();

private:
    void adoptPopup(engine::Owned<engine::Node> popup);
    void removePopups();
    void died() override;

    engine::Layout& _layout;
    Transitions _transitions;
    engine::Scope _open;
    engine::Scope _kept;
    std::map<std::string_view, EventHandle> _events;
    std::vector<engine::Handle<>> _popups;
};

} // namespace velmora
