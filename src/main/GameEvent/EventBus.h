#pragma once

#include "engine/base/Lifetime.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace velmora {

/// An event and the type of what it carries. Declare it in a small header of its area, next to its payload:
///
///     inline constexpr Event<int> GameEvent_MapFog{"GameEvent_MapFog"};
///     inline constexpr Event<> GameEvent_UILogin_Succeed{"GameEvent_UILogin_Succeed"};
template <class Payload = void>
struct Event {
    std::string_view name;
};

namespace detail {
struct EventRegistration;
using ErasedListener = std::function<void(const void* payload)>;
} // namespace detail

/// Refers to one registration, or to none. Dropping it does not remove the registration.
struct EventHandle {
    std::weak_ptr<detail::EventRegistration> registration;
};

namespace detail {
EventHandle addListener(std::string_view name, const std::type_info& type, engine::Lifetime owner,
                        ErasedListener listener);
void dispatch(std::string_view name, const std::type_info& type, const void* payload);
} // namespace detail

/// Calls `listener` at every dispatch of the event for as long as `owner` lives. It may take the payload or nothing.
template <class Payload, class Listener>
EventHandle AddEvent(Event<Payload> event, engine::Lifetime owner, Listener listener) {
    auto erased = [listener = std::move(listener)]([[maybe_unused]] const void* payload) mutable {
        if constexpr (std::is_invocable_v<Listener&>)
            listener();
        else
            listener(*static_cast<const Payload*>(payload));
    };
    return detail::addListener(event.name, typeid(Payload), std::move(owner), std::move(erased));
}

/// Safe at any time, also from inside the listener and for a handle that refers to nothing.
void RemoveEvent(const EventHandle& handle);

/// Removes every registration for the event, whoever made it.
void RemoveEventByName(std::string_view name);

template <class Payload>
void RemoveEventByName(Event<Payload> event) {
    RemoveEventByName(event.name);
}

/// How many listen to the event now, their owners alive: what a lifetime has taken along shows here.
size_t ListenerCount(std::string_view name);
template <class Payload>
size_t ListenerCount(Event<Payload> event) {
    return ListenerCount(event.name);
}

/// Calls the listeners that are registered now, oldest first and each under the guard, before it returns.
template <class Payload>
void DispatchEvent(Event<Payload> event, const std::type_identity_t<Payload>& payload) {
    detail::dispatch(event.name, typeid(Payload), &payload);
}

inline void DispatchEvent(Event<> event) {
    detail::dispatch(event.name, typeid(void), nullptr);
}

} // namespace velmora
