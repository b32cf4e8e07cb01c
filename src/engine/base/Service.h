#pragma once

namespace velmora::engine {

namespace detail {
void atServicesReset(void (*destroy)());

template <class T>
inline T* serviceInstance = nullptr;
} // namespace detail

/// The one instance of `T` for this run of the game, made on first use.
///
/// All state that would otherwise be a global lives in a service, so that a test, or the driver's `restart`, gets a
/// fresh game from `resetServices()`.
template <class T>
T& service() {
    if (!detail::serviceInstance<T>) [[unlikely]] {
        detail::serviceInstance<T> = new T();
        detail::atServicesReset([] {
            delete detail::serviceInstance<T>;
            detail::serviceInstance<T> = nullptr;
        });
    }
    return *detail::serviceInstance<T>;
}

/// Destroys every service, the newest first.
void resetServices();

} // namespace velmora::engine
