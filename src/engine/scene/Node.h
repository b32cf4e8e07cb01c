#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Service.h"
#include "engine/render/Pen.h"
#include "engine/scene/Action.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

/// An element of the scene tree. A parent owns its children; keep a plain reference to a node that lives as long as
/// you do, and a `Handle` to any other.
///
/// A removed node is dead at once (its handles are empty, its actions and callbacks never run again), but its memory
/// stays until the end of the frame, so it is safe to remove a node from inside its own callback.
class Node {
public:
    Node() = default;
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    /// The element that makes such a node in a layout.
    virtual std::string_view kind() const { return "Node"; }

    /// A deep copy without actions, hooks and handlers.
    template <class T = Node>
    Owned<T> clone() const {
        auto copy = cloneTree();
        copy->as<T>();
        return Owned<T>(static_cast<T*>(copy.release()));
    }

    /// Throws when the node is of another kind.
    template <class T>
    T& as() {
        if (auto* node = dynamic_cast<T*>(this)) return *node;
        throw Error("the node '{}' is a {}, which is not the kind asked for", _state.name, kind());
    }

    Lifetime lifetime() const { return _dead ? Lifetime() : _scope.lifetime(); }
    operator Lifetime() const { return lifetime(); }
    bool alive() const { return !_dead; }

    // Identity

    const std::string& name() const { return _state.name; }
    void setName(std::string name) { _state.name = std::move(name); }
    int tag() const { return _state.tag; }
    void setTag(int tag) { _state.tag = tag; }

    // The tree

    Node* parent() const { return _parent; }
    /// In the order they were added.
    const std::vector<Owned<Node>>& children() const { return _children; }
    /// Back to front: by z-order, and then in the order they were added.
    const std::vector<Node*>& childrenInDrawOrder();

    template <class T = Node, class... Args>
    T& add(Args&&... args) {
        return addChild(make<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T& addChild(Owned<T> child) {
        T& added = *child;
        adopt(std::move(child));
        return added;
    }
    template <class T>
    T& addChild(Owned<T> child, int zOrder) {
        child->setZOrder(zOrder);
        return addChild(std::move(child));
    }

    /// Takes the node out of its parent alive. Its actions wait until it is in the scene again. Empty without a parent.
    Owned<Node> detach();
    /// Hands an attached node to another parent, keeping its local position and its actions.
    void reparent(Node& parent);
    /// Moves the node among its siblings, as if it had been added at that point.
    void setSiblingIndex(size_t index);
    /// Destroys an attached node with its children.
    void remove() { detach(); }
    void removeChildren();

    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    /// The first node of that name, depth first, starting with this one. "a/b" finds a `b` below an `a`.
    Node* find(std::string_view path);
    /// As `find`, but throws naming what is missing or of another kind.
    template <class T = Node>
    T& get(std::string_view path) {
        return require(path).as<T>();
    }
    /// Visits this node and all below it, parents first. The visitor must not remove nodes.
    void forEach(const std::function<void(Node&)>& visitor);

    /// Whether the node hangs under the director's scene.
    bool inScene() const { return _inScene; }
    void onEnter(Callback hook);
    void onExit(Callback hook);

    // Placement

    Vec2 position() const { return _state.position; }
    float x() const { return _state.position.x; }
    float y() const { return _state.position.y; }
    void setPosition(Vec2 position) { _state.position = position; }
    void setX(float x) { _state.position.x = x; }
    void setY(float y) { _state.position.y = y; }

    /// The point, as fractions of the size, that sits at the position and about which the node turns and scales.
    Vec2 anchor() const { return _state.anchor; }
    void setAnchor(Vec2 anchor) { _state.anchor = anchor; }
    Size size() const { return _state.size; }
    void setSize(Size size);
    /// Negative mirrors.
    Vec2 scale() const { return _state.scale; }
    void setScale(Vec2 scale) { _state.scale = scale; }
    void setScale(float scale) { _state.scale = {scale, scale}; }
    /// Degrees, clockwise.
    float rotation() const { return _state.rotation; }
    void setRotation(float degrees) { _state.rotation = degrees; }
    /// A child with a negative z-order is drawn behind its parent.
    int zOrder() const { return _state.zOrder; }
    void setZOrder(int zOrder);

    /// Local coordinates start at the node's lower-left corner.
    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse().apply(world); }
    /// Where the anchor is in the world.
    Vec2 worldPosition() const { return _parent ? _parent->toWorld(position()) : position(); }
    Rect localBounds() const { return {{}, size()}; }
    /// In the parent's coordinates.
    Rect bounds() const { return toParentTransform().apply(localBounds()); }
    Rect worldBounds() const { return toWorldTransform().apply(localBounds()); }

    // Appearance

    bool visible() const { return _state.visible; }
    void setVisible(bool visible) { _state.visible = visible; }
    /// In the scene, and visible together with all its ancestors.
    bool shown() const;
    /// Opacity and tint pass on to the children.
    uint8_t opacity() const { return _state.color.a; }
    void setOpacity(uint8_t opacity) { _state.color.a = opacity; }
    Color tint() const { return _state.color.withAlpha(255); }
    void setTint(Color tint) { _state.color = tint.withAlpha(opacity()); }

    enum class Clipping { None, Rectangle, Circle };
    Clipping clipping() const { return _state.clipping; }
    /// Cuts the children, for drawing and for touches, to the node's rectangle or to the circle inside it.
    void setClipping(Clipping clipping) { _state.clipping = clipping; }
    /// What a clipping node keeps of its drawing, in its own units; touches are clipped to its whole rectangle.
    virtual Rect clipArea() const { return localBounds(); }
    /// Draws the node and its children over the whole window, into the bars beside or above the visible area too, past
    /// the clips of the nodes above it and its own (its touches stay clipped): for a field, such as a scrolling map,
    /// that goes on beyond the visible area in a window wider than the bounds.
    void setReachesWindowEdges(bool reaches) { _state.reachesWindowEdges = reaches; }
    bool reachesWindowEdges() const { return _state.reachesWindowEdges; }

    // Time. All of this runs only while the node is in the scene and not paused.

    ActionHandle run(Action action);
    ActionHandle after(float seconds, Callback callback);
    ActionHandle every(float seconds, Callback callback);
    ActionHandle eachFrame(std::function<void(float seconds)> callback);
    void stopActions();
    bool hasActions() const;
    /// Holds the node's own actions and timeline.
    void setPaused(bool paused) { _paused = paused; }

    /// Adds the node and its visible children to a draw list.
    void render(const Pen& parentPen);

protected:
    /// Copies the node's own state, without its children.
    Node(const Node& other) : _state(other._state) {}

    /// Every subclass that appears in layouts overrides this with its copy constructor.
    virtual Node* copy() const { return new Node(*this); }
    /// Runs on a copy once it has its children.
    virtual void copied() {}
    virtual void draw(const Pen&) {}
    virtual void resized() {}
    /// The node, or one above it, has just been removed.
    virtual void died() {}

    /// While set, `update` runs each frame, and `settle` after the actions and updates of all nodes.
    void setUpdating(bool updating);
    virtual void update(float /*seconds*/) {}
    virtual void settle() {}
    virtual bool playsTimeline() const { return false; }

private:
    friend class Animator;
    friend class Director;
    friend struct NodeDisposer;

    struct State {
        std::string name;
        int tag = 0;
        int zOrder = 0;
        Vec2 position;
        Vec2 anchor;
        Vec2 scale{1, 1};
        Size size;
        float rotation = 0;
        Color color;
        Clipping clipping = Clipping::None;
        bool reachesWindowEdges = false;
        bool visible = true;
        bool updating = false;
    };
    struct Hooks {
        Callback enter;
        Callback exit;
    };

    void adopt(Owned<Node> child);
    Owned<Node> cloneTree() const;
    Node& require(std::string_view path);
    void setInScene(bool inScene);
    void die();
    bool animated() const { return _state.updating || !_actions.empty(); }
    void animate(float seconds);

    State _state;
    Node* _parent = nullptr;
    std::vector<Owned<Node>> _children;
    std::vector<Node*> _drawOrder;
    std::vector<std::shared_ptr<ActionRun>> _actions;
    std::unique_ptr<Hooks> _hooks;
    Scope _scope;
    bool _drawOrderStale = false;
    bool _inScene = false;
    bool _paused = false;
    bool _enlisted = false;
    bool _dead = false;
};

/// Pauses every node of the scene that has a running action or timeline, and returns exactly those.
std::vector<Handle<>> pauseAllActions();
void resumeActions(const std::vector<Handle<>>& nodes);
/// Runs `callback` once, late in the frame: after the actions and updates of all nodes, before the nodes settle and the
/// frame draws; see `Animator::late`.
void lateInFrame(Lifetime owner, Callback callback);
/// Whether the calls asked for late in the frame are running: what one of them asks for late waits for the next frame.
bool runningLateInFrame();

} // namespace velmora::engine
