#pragma once

#include "engine/base/Guard.h"
#include "engine/base/Lifetime.h"
#include "main/UI/Navigation/UIType.h"

namespace velmora {

/// Where a screen object is, for as long as it is loaded.
struct ScreenAddress {
    void* object = nullptr; ///< the object of the screen's own class
    engine::Lifetime loaded;
};

/// A weak reference to a screen. It is empty when the screen was not loaded, and becomes empty when the screen is
/// unloaded. Calling through an empty one throws.
template <class Screen>
class ScreenRef {
public:
    ScreenRef(UIType type, ScreenAddress address) : _type(type), _address(std::move(address)) {}

    explicit operator bool() const { return _address.loaded.alive(); }

    Screen* operator->() const {
        if (!*this) throw engine::Error("the screen {} is not loaded", screenName(_type));
        return static_cast<Screen*>(_address.object);
    }
    Screen& operator*() const { return *operator->(); }

private:
    UIType _type;
    ScreenAddress _address;
};

} // namespace velmora
