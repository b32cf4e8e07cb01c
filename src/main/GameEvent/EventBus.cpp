/*
 * Keeps the listeners of each event name and calls them synchronously on dispatch. A registration
 * holds its owner's lifetime, and removing one only clears that owner. The dead entry is erased
 * later, by the next addListener or dispatch for the same name, so removal never disturbs a loop
 * that is running.
 */
#include "main/GameEvent/EventBus.h"

#include "engine/base/Guard.h"
#include "engine/base/Service.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace velmora {

struct detail::EventRegistration {
    // The payload type the listener expects; dispatch compares it before the untyped pointer
    // reaches the listener.
    const std::type_info* type;
    engine::Lifetime owner;
    ErasedListener listener;
};

namespace {

using Registrations = std::vector<std::shared_ptr<detail::EventRegistration>>;

struct EventBus {
    // The transparent comparison lets findRegistrations search by string_view without building a
    // string.
    std::map<std::string, Registrations, std::less<>> byName;
};

Registrations* findRegistrations(std::string_view name) {
    auto& byName = engine::service<EventBus>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second;
}

void dropEnded(Registrations& registrations) {
    std::erase_if(registrations, [](const auto& registration) { return !registration->owner.alive(); });
}

} // namespace

EventHandle detail::addListener(std::string_view name, const std::type_info& type, engine::Lifetime owner,
                                ErasedListener listener) {
    auto& registrations = engine::service<EventBus>().byName[std::string(name)];
    dropEnded(registrations);
    registrations.push_back(
        std::make_shared<EventRegistration>(EventRegistration{&type, std::move(owner), std::move(listener)}));
    // The handle gets a weak reference, so the bus alone keeps the registration between
    // dispatches.
    return {registrations.back()};
}

void detail::dispatch(std::string_view name, const std::type_info& type, const void* payload) {
    auto* registrations = findRegistrations(name);
    if (!registrations) return;
    dropEnded(*registrations);

    // A copy, because listeners add, remove and dispatch while they run.
    for (const auto& registration : Registrations(*registrations)) {
        // Checked again because an earlier listener in this round may have removed this one or
        // ended its owner.
        if (!registration->owner.alive()) continue;
        if (*registration->type == type)
            engine::guarded(registration->listener, payload);
        else
            engine::reportFailure(fmt::format("two events with different payloads are named \"{}\"", name));
    }
}

// A handle whose registration is already erased locks to null, and nothing happens.
void RemoveEvent(const EventHandle& handle) {
    if (const auto registration = handle.registration.lock()) registration->owner = {};
}

// Dead entries may still be in the list, so its size would be too high.
size_t ListenerCount(std::string_view name) {
    const auto* registrations = findRegistrations(name);
    if (!registrations) return 0;
    return size_t(
        std::ranges::count_if(*registrations, [](const auto& registration) { return registration->owner.alive(); }));
}

void RemoveEventByName(std::string_view name) {
    if (auto* registrations = findRegistrations(name))
        for (const auto& registration : *registrations)
            registration->owner = {};
}

} // namespace velmora
