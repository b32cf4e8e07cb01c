/*
 * Keeps the node tree, with its ownership, entry to and exit from the scene, lookup, transforms,
 * actions and drawing. A parent owns its children in `_children`, in sibling order; `_drawOrder`
 * points to the same nodes by z-order and must keep the same length. Running an action enlists the
 * node with the animator, whose update calls `animate`. Ending a node marks its whole subtree dead
 * at once, while the animator frees the memory later.
 */
#include "engine/scene/Node.h"

#include "engine/base/Signal.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Animator.h"

#include <numbers>

namespace velmora::engine {
namespace {

// Never finishes by itself. The callback is guarded here because an exception that reached
// `Node::animate` would end the action.
class EachFrame final : public Action::Step {
public:
    explicit EachFrame(std::function<void(float)> callback) : _callback(std::move(callback)) {}

    std::optional<float> advance(ActionRun&, float seconds) override {
        guarded(_callback, seconds);
        return std::nullopt;
    }

private:
    std::function<void(float)> _callback;
};

} // namespace

void NodeDisposer::operator()(Node* node) const {
    node->_parent = nullptr;
    node->die();
    animator().bury(node);
}

Node::~Node() = default;

void Node::die() {
    // A second call is normal: children die with their parent, and are disposed of again when the
    // freed parent drops its `Owned` pointers.
    if (std::exchange(_dead, true)) return;
    _inScene = false;
    _scope.reset();
    stopActions();
    for (const auto& child : _children)
        child->die();
    died();
}

Owned<Node> Node::cloneTree() const {
    Owned<Node> twin(copy());
    twin->_children.reserve(_children.size());
    for (const auto& child : _children)
        twin->adopt(child->cloneTree());
    twin->copied();
    return twin;
}

void Node::adopt(Owned<Node> child) {
    Node& added = *child;
    added._parent = this;
    _children.push_back(std::move(child));
    _drawOrder.push_back(&added);
    _drawOrderStale = true;
    if (_dead) added.die();
    if (_inScene) added.setInScene(true);
}

Owned<Node> Node::detach() {
    if (!_parent) return nullptr;
    Node& parent = *std::exchange(_parent, nullptr);
    const auto place = std::ranges::find(parent._children, this, &Owned<Node>::get);
    // Moved out before the erase, which would otherwise destroy the node through `NodeDisposer`.
    Owned<Node> self = std::move(*place);
    parent._children.erase(place);
    std::erase(parent._drawOrder, this);
    setInScene(false);
    return self;
}

void Node::reparent(Node& parent) {
    // Checked before anything is detached, so a refused move leaves the tree as it was.
    for (const Node* above = &parent; above; above = above->_parent)
        if (above == this) throw Error("the node '{}' cannot become a child of itself", name());
    if (!_parent) throw Error("the node '{}' has no parent to be taken from", name());
    if (_parent != &parent) parent.adopt(detach());
}

void Node::setSiblingIndex(size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto place = std::ranges::find(siblings, this, &Owned<Node>::get);
    Owned<Node> self = std::move(*place);
    siblings.erase(place);
    // The index counts places after the node was taken out: in A, B, C, moving A to 1 gives B, A,
    // C. An index past the end makes it the last.
    siblings.insert(siblings.begin() + ptrdiff_t(std::min(index, siblings.size())), std::move(self));
    _parent->_drawOrderStale = true;
}

void Node::removeChildren() {
    // Both lists are emptied and all parent links cleared before the first exit hook runs, so no
    // hook meets a half-removed child. The children die when `removed` goes out of scope.
    _drawOrder.clear();
    const auto removed = std::exchange(_children, {});
    for (const auto& child : removed)
        child->_parent = nullptr;
    for (const auto& child : removed)
        child->setInScene(false);
}

void Node::setInScene(bool inScene) {
    if (_inScene == inScene || _dead) return;
    _inScene = inScene;
    animator().enlist(*this);
    // Hooks may change the tree, so the children are walked on a copy and only while they are still ours.
    for (Node* child : std::vector(_drawOrder))
        if (child->_parent == this) child->setInScene(_inScene);
    // The children's hooks have run by now, and one of them may have moved this node in or out
    // again; the check then drops a hook that no longer fits.
    if (_hooks && _inScene == inScene) notify(inScene ? _hooks->enter : _hooks->exit);
}

void Node::onEnter(Callback hook) {
    if (!_hooks) _hooks = std::make_unique<Hooks>();
    _hooks->enter = std::move(hook);
}

void Node::onExit(Callback hook) {
    if (!_hooks) _hooks = std::make_unique<Hooks>();
    _hooks->exit = std::move(hook);
}

const std::vector<Node*>& Node::childrenInDrawOrder() {
    if (std::exchange(_drawOrderStale, false)) {
        // Overwrites the old entries without resizing, so it relies on both lists having the same
        // length. The stable sort keeps siblings of equal z-order in place: A, B, C at 0, -1, 0
        // become B, A, C.
        std::ranges::transform(_children, _drawOrder.begin(), &Owned<Node>::get);
        if (!std::ranges::is_sorted(_drawOrder, {}, &Node::zOrder))
            std::ranges::stable_sort(_drawOrder, {}, &Node::zOrder);
    }
    return _drawOrder;
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(_children, tag, &Node::tag);
    return found == _children.end() ? nullptr : found->get();
}

Node* Node::childByName(std::string_view name) const {
    const auto found = std::ranges::find(_children, name, &Node::name);
    return found == _children.end() ? nullptr : found->get();
}

// A first part that does not match this node is sought further down, so "menu/ok" finds an "ok" at
// any depth below "menu". Once "menu" has matched, only the rest of the path is sought below it.
Node* Node::find(std::string_view path) {
    const size_t slash = path.find('/');
    if (name() == path.substr(0, slash)) {
        if (slash == path.npos) return this;
        path.remove_prefix(slash + 1);
    }
    for (const auto& child : _children)
        if (Node* found = child->find(path)) return found;
    return nullptr;
}

Node& Node::require(std::string_view path) {
    if (Node* found = find(path)) return *found;
    throw Error("no node '{}' in the {} '{}'", path, kind(), name());
}

void Node::forEach(const std::function<void(Node&)>& visitor) {
    visitor(*this);
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->forEach(visitor);
}

void Node::setSize(Size size) {
    if (std::exchange(_state.size, size) != size) resized();
}

void Node::setZOrder(int zOrder) {
    if (std::exchange(_state.zOrder, zOrder) != zOrder && _parent) _parent->_drawOrderStale = true;
}

Transform Node::toParentTransform() const {
    Transform map{.a = _state.scale.x, .d = _state.scale.y};
    if (_state.rotation != 0) {
        const float radians = _state.rotation * (std::numbers::pi_v<float> / 180);
        const float cos = std::cos(radians), sin = std::sin(radians);
        map = {cos * map.a, -sin * map.a, sin * map.d, cos * map.d};
    }
    // The shift puts the anchor point on `position`. With anchor 0.5, 0.5, size 100 x 40, scale 2,
    // no rotation and position 200, 100, the pivot 50, 20 maps to 100, 40, so the shift is 100,
    // 60.
    const Vec2 pivot{_state.anchor.x * _state.size.width, _state.anchor.y * _state.size.height};
    const Vec2 shift = _state.position - map.apply(pivot);
    map.tx = shift.x;
    map.ty = shift.y;
    return map;
}

Transform Node::toWorldTransform() const {
    return _parent ? _parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

bool Node::shown() const {
    return _inScene && visible() && (!_parent || _parent->shown());
}

ActionHandle Node::run(Action action) {
    if (_dead) return {};
    _actions.push_back(std::make_shared<ActionRun>(ActionRun{*this, std::move(action)}));
    animator().enlist(*this);
    return ActionHandle(_actions.back());
}

ActionHandle Node::after(float seconds, Callback callback) {
    return run(act::sequence(act::delay(seconds), act::call(std::move(callback))));
}

// Time left over counts towards the next round: with a period of 0.1 s, a first frame of 0.25 s
// calls back twice and carries 0.05 s on. A period of 0 calls back once a frame.
ActionHandle Node::every(float seconds, Callback callback) {
    return run(act::forever(act::sequence(act::delay(seconds), act::call(std::move(callback)))));
}

ActionHandle Node::eachFrame(std::function<void(float)> callback) {
    return run(Action(std::make_unique<EachFrame>(std::move(callback))));
}

void Node::stopActions() {
    // Only marks them, since `animate` may be walking the list right now; it erases the marked
    // ones at its end.
    for (const auto& run : _actions)
        run->stopped = true;
}

bool Node::hasActions() const {
    return !std::ranges::all_of(_actions, &ActionRun::stopped);
}

void Node::setUpdating(bool updating) {
    _state.updating = updating;
    animator().enlist(*this);
}

void Node::animate(float seconds) {
    if (_state.updating && _inScene && !_paused) guarded([&] { update(seconds); });
    // Actions added meanwhile wait for the next frame. One that pauses the node or takes it out of
    // the scene holds back those after it.
    for (size_t i = 0, count = _actions.size(); i < count && _inScene && !_paused; ++i) {
        ActionRun& run = *_actions[i];
        if (run.stopped) continue;
        // True beforehand, so that an action that throws counts as finished and is not tried
        // again.
        bool finished = true;
        guarded([&] { finished = run.action.advance(run, seconds).has_value(); });
        run.stopped |= finished;
    }
    std::erase_if(_actions, std::mem_fn(&ActionRun::stopped));
}

void Node::render(const Pen& parentPen) {
    if (!_state.visible || _state.color.a == 0) return;
    const Pen pen{parentPen.list, parentPen.toWorld * toParentTransform(),
                  _state.color == color::White ? parentPen.color : parentPen.color * _state.color};
    if (reachesWindowEdges()) pen.list.pushWindowClip();
    // One that reaches the window's edges cuts its children to the window, not to its own rectangle.
    const bool clips = _state.clipping != Clipping::None && !reachesWindowEdges();
    if (clips) {
        const Rect area = pen.toWorld.apply(clipArea());
        // Nothing needs popping here, since `clips` is true only when no window clip was pushed.
        if (!pen.list.inView(area)) return;
        pen.list.pushClip(area, _state.clipping == Clipping::Circle);
    }

    const auto& order = childrenInDrawOrder();
    auto child = order.begin();
    // Children at -1, 0 and 2 draw as -1, the node itself, 0, 2. The loops walk the live list, so
    // drawing must not add or remove children.
    for (; child != order.end() && (*child)->zOrder() < 0; ++child)
        (*child)->render(pen);
    draw(pen);
    for (; child != order.end(); ++child)
        (*child)->render(pen);

    if (clips) pen.list.popClip();
    if (reachesWindowEdges()) pen.list.popClip();
}

} // namespace velmora::engine
