#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"

#include <utility>

namespace velmora::engine {

/// One object of type `T` that a higher layer lends to a lower one for as long as `lifetime` lives, such as an open
/// screen that stands behind a small interface: `installed<T>()` finds it, or nothing once it is gone.
template <class T>
void install(T& object, Lifetime lifetime) {
    service<std::pair<T*, Lifetime>>() = {&object, std::move(lifetime)};
}

template <class T>
T* installed() {
    const auto& [object, lifetime] = service<std::pair<T*, Lifetime>>();
    return object && lifetime.alive() ? object : nullptr;
}

} // namespace velmora::engine
