#include "engine/input/Input.h"

namespace velmora::engine {
namespace {

bool clipsAway(const Node& node, Vec2 point) {
    if (node.clipping() == Node::Clipping::None) return false;
    const Vec2 local = node.toLocal(point);
    if (node.clipping() == Node::Clipping::Rectangle) return !node.localBounds().contains(local);
    const Vec2 radius = node.size().center();
    return Vec2{local.x / radius.x - 1, local.y / radius.y - 1}.length() > 1;
}

/// Where a touch is sought, and what it has found so far.
struct Search {
    Vec2 point;
    std::vector<Touchable*>& hits;
    /// Beside or above the field, in a bar of the window: only what reaches the window's edges shows there, all of the
    /// window being its own, and a swallowing widget over the whole field, such as a pop-up's shade, closes the bars
    /// with it.
    bool inBar = false;
    Rect field;
};

bool coversField(const Node& node, const Rect& field) {
    const Rect area = node.worldBounds();
    constexpr float Slack = 1;
    return area.left() <= field.left() + Slack && area.bottom() <= field.bottom() + Slack &&
           area.right() >= field.right() - Slack && area.top() >= field.top() - Slack;
}

/// Walks the tree front to back. Returns true once a widget has swallowed the touch.
bool gatherHits(Node& node, const Search& search, bool reaching = false) {
    const bool reaches = node.reachesWindowEdges();
    reaching |= reaches;
    if (!node.visible()) return false;
    // In a bar, the clips of those that reach the window's edges and of all above them give way to the window's.
    if ((!search.inBar || (reaching && !reaches)) && clipsAway(node, search.point)) return false;
    auto* widget = dynamic_cast<Touchable*>(&node);
    if (widget && !widget->enabled()) return false;

    const auto& order = node.childrenInDrawOrder();
    auto child = order.rbegin();
    for (; child != order.rend() && (*child)->zOrder() >= 0; ++child)
        if (gatherHits(**child, search, reaching)) return true;
    if (widget && widget->touchable()) {
        // What reaches the window's edges over the whole field, such as a scrolling ground, stands for all that it
        // draws in the bars; a band across the window, such as a tray, takes only the presses on it.
        if (!search.inBar ? widget->hits(search.point)
                          : reaching && ((reaches && coversField(node, search.field)) || widget->hits(search.point))) {
            search.hits.push_back(widget);
            if (widget->swallowsTouches()) return true;
        } else if (search.inBar && !reaching && widget->swallowsTouches() && coversField(node, search.field)) {
            return true;
        }
    }
    for (; child != order.rend(); ++child)
        if (gatherHits(**child, search, reaching)) return true;
    return false;
}

std::vector<Node*> scrollViewsAround(const Node& node) {
    std::vector<Node*> views;
    for (Node* above = node.parent(); above; above = above->parent())
        if (dynamic_cast<Scrollable*>(above) && dynamic_cast<Touchable&>(*above).touchable()) views.push_back(above);
    return views;
}

} // namespace

std::vector<Touchable*> Input::touchablesAt(Vec2 point) {
    std::vector<Touchable*> hits;
    if (!_scene) return hits;
    const Rect field = _scene->localBounds();
    gatherHits(*_scene, {point, hits, !field.contains(point), field});
    return hits;
}

void Input::addTouchListener(Lifetime owner, TouchListener listener) {
    _listeners.push_back({std::move(owner), std::move(listener)});
}

std::vector<Widget*> Input::widgetsAt(Vec2 point) {
    std::vector<Widget*> widgets;
    for (Touchable* hit : touchablesAt(point))
        widgets.push_back(&hit->widget());
    return widgets;
}

bool Input::holds(const Widget& widget) const {
    return _touch && std::ranges::any_of(_receivers, [&widget](const Receiver& receiver) {
               return !receiver.dragOnly && receiver.widget &&
                      &dynamic_cast<Touchable&>(*receiver.widget).widget() == &widget;
           });
}

void Input::touchDown(Vec2 point) {
    // A press in a bar beside the field reaches nothing, not even the listeners, unless something drawn there takes it.
    if (_scene && !_scene->localBounds().contains(point) && touchablesAt(point).empty()) return;
    cancelTouch();
    const Touch touch{TouchPhase::Began, point, point, point};
    _touch = touch;
    if (offerToListeners(touch)) return;
    chooseReceivers(point);
    if (_focus && (_receivers.empty() || _receivers.front().widget.get() != _focus.get())) setFocus(nullptr);
    deliver(touch, _receivers);
}

bool Input::offerToListeners(const Touch& touch) {
    std::erase_if(_listeners, [](const Listener& listener) { return !listener.owner.alive(); });
    for (const Listener& listener : std::vector(_listeners.rbegin(), _listeners.rend())) {
        if (!listener.owner.alive()) continue;
        _hearing.push_back(listener);
        bool swallowed = false;
        guarded([&] { swallowed = listener.call(touch); });
        if (swallowed) return true;
    }
    return false;
}

void Input::chooseReceivers(Vec2 point) {
    std::vector<Node*> hits;
    for (Touchable* hit : touchablesAt(point))
        hits.push_back(&dynamic_cast<Node&>(*hit));
    for (Node* widget : hits)
        _receivers.push_back({widget, false});
    if (hits.empty() || !dynamic_cast<Touchable&>(*hits.back()).dragsScrollViews()) return;
    for (Node* view : scrollViewsAround(*hits.back()))
        if (std::ranges::find(hits, view) == hits.end()) _receivers.push_back({view, true});
}

void Input::deliver(const Touch& touch, std::vector<Receiver> receivers) {
    for (const auto& [node, dragOnly] : receivers) {
        if (!node) continue;
        if (dragOnly)
            guarded([&, &node = node] { dynamic_cast<Scrollable&>(*node).dragAlong(touch); });
        else
            dynamic_cast<Touchable&>(*node).receiveTouch(touch);
    }
}

void Input::continueTouch(TouchPhase phase, Vec2 point) {
    if (!_touch) return;
    const Touch touch{phase, point, _touch->start, _touch->position};
    const auto hearing = _hearing;
    auto receivers = _receivers;
    _touch = touch;
    if (touch.released()) {
        // Forgotten before the handlers run, because one of them may start a simulated tap.
        _touch.reset();
        _hearing.clear();
        _receivers.clear();
    }
    for (const Listener& listener : hearing)
        if (listener.owner.alive()) guarded(listener.call, touch);
    deliver(touch, std::move(receivers));
}

void Input::touchMove(Vec2 point) {
    if (_touch && point != _touch->position) continueTouch(TouchPhase::Moved, point);
}

void Input::touchUp(Vec2 point) {
    continueTouch(TouchPhase::Ended, point);
}

void Input::cancelTouch() {
    if (_touch) continueTouch(TouchPhase::Cancelled, _touch->position);
}

void Input::tap(Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void Input::wheel(Vec2 point, float notches) {
    const auto hits = touchablesAt(point);
    if (hits.empty() || touching()) return;
    auto views = scrollViewsAround(dynamic_cast<Node&>(*hits.back()));
    for (Touchable* hit : hits)
        if (dynamic_cast<Scrollable*>(hit)) views.insert(views.begin(), &dynamic_cast<Node&>(*hit));
    if (!views.empty()) guarded([&] { dynamic_cast<Scrollable&>(*views.front()).turnWheel(notches); });
}

TextField* Input::focusedField() {
    if (_focus && !_focus->shown()) setFocus(nullptr);
    return _focus ? &dynamic_cast<Typable&>(*_focus).field() : nullptr;
}

void Input::setFocus(Typable* field) {
    Node* previous = std::exchange(_focus, field ? &dynamic_cast<Node&>(*field) : nullptr).get();
    if (previous == _focus.get()) return;
    if (previous) dynamic_cast<Typable&>(*previous).setFocused(false);
    if (field) field->setFocused(true);
}

Typable* Input::focusedTypable() {
    return focusedField() ? &dynamic_cast<Typable&>(*_focus) : nullptr;
}

void Input::keyDown(Key key) {
    if (Typable* field = focusedTypable()) {
        _keyTakenByField = key;
        field->press(key);
    }
}

void Input::keyUp(Key key) {
    // The key that ends the editing must not also close the screen.
    const bool taken = std::exchange(_keyTakenByField, std::nullopt) == key;
    if (focusedField()) return;
    if (!taken)
        keyReleased.emit(key);
    else if (key == Key::Back)
        backEndedEditing.emit();
}

void Input::typeText(std::string_view text) {
    if (Typable* field = focusedTypable()) field->insert(text);
}

void Input::compose(std::string_view text) {
    if (Typable* field = focusedTypable()) field->compose(text);
}

} // namespace velmora::engine
