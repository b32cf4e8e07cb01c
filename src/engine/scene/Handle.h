#pragma once

#include "engine/base/Guard.h"
#include "engine/base/Lifetime.h"

#include <memory>

namespace velmora::engine {

class Node;

struct NodeDisposer {
    void operator()(Node* node) const;
};

/// Owns a node that has no parent. Dropping it ends the node at once; the memory stays until the end of the frame.
template <class T>
using Owned = std::unique_ptr<T, NodeDisposer>;

template <class T = Node, class... Args>
Owned<T> make(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

/// A weak reference to a node: empty once the node has been removed. Calling through an empty one throws.
template <class T = Node>
class Handle {
public:
    Handle() = default;
    Handle(T& node) : _node(&node), _lifetime(node.lifetime()) {}
    Handle(T* node) : _node(node), _lifetime(node ? node->lifetime() : Lifetime()) {}

    T* get() const { return _lifetime.alive() ? _node : nullptr; }
    explicit operator bool() const { return _lifetime.alive(); }
    T* operator->() const {
        if (!*this) throw Error("the node no longer exists");
        return _node;
    }
    T& operator*() const { return *operator->(); }

    /// Destroys the node if it still exists.
    void remove() const {
        if (*this) _node->remove();
    }

private:
    T* _node = nullptr;
    Lifetime _lifetime;
};

} // namespace velmora::engine
