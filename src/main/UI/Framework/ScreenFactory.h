#pragma once

#include "main/UI/Framework/UIBase.h"

namespace velmora {

/// How the manager makes and opens the screen of one type, without knowing its class or its arguments.
struct ScreenFactory {
    engine::Owned<UIBase> (*make)();
    void (*init)(UIBase& screen, const std::any& arguments);
    void (*open)(UIBase& screen, const std::any& arguments);
    /// What the screen's `preloads` names, or nothing. A screen whose `Open` shows large pictures beyond its layout's
    /// names them there, with or without its arguments: pictures, frame lists of sheets, `Images::grayOf` either, or
    /// layouts for all they show. Where frames are drawn, its opening waits after `init` while these and its layout's
    /// pictures decode and go to the graphics side a few in each frame, so that its first frame is not slow.
    std::vector<std::string> (*preloads)(const UIBase& screen, const std::any& arguments);
    /// One more step of what the screen's `buildAhead` builds for its `Open`, or nothing; returns whether all is
    /// built. Where frames are drawn, its opening takes a step in each frame and waits until all is built; elsewhere
    /// `Open` builds what it needs at once.
    bool (*buildAhead)(UIBase& screen);
    /// Arguments with which the screen opens for a lord who has played for a while; empty when its defaults do.
    std::any (*example)() = nullptr;
};

/// The screens that this program contains. `REGISTER_SCREEN` fills it before `main` starts.
std::map<UIType, ScreenFactory>& screenCatalog();
/// The catalog's types in order, for whatever goes through every screen.
std::vector<UIType> registeredScreens();
/// The arguments of the type's example, or none for a screen that opens with its defaults.
std::any exampleArguments(UIType type);

namespace detail {

/// Declared only, so that the registration can name the arguments of a type.
template <class Screen, class Args>
Args argumentsOf(ScreenType<Screen, Args>);

template <class Args>
Args givenOrDefault(const std::any& arguments) {
    return arguments.has_value() ? std::any_cast<const Args&>(arguments) : Args{};
}

} // namespace detail

template <class Screen, class Args>
ScreenFactory factoryOf(std::any (*example)() = nullptr) {
    const auto make = []() -> engine::Owned<UIBase> { return engine::make<Screen>(); };
    const auto init = [](UIBase& base, [[maybe_unused]] const std::any& arguments) {
        [[maybe_unused]] auto& screen = static_cast<Screen&>(base);
        if constexpr (requires { screen.init(); })
            screen.init();
        else if constexpr (requires { &Screen::init; })
            screen.init(detail::givenOrDefault<Args>(arguments));
    };
    const auto open = [](UIBase& base, [[maybe_unused]] const std::any& arguments) {
        auto& screen = static_cast<Screen&>(base);
        if constexpr (requires { screen.Open(); })
            screen.Open();
        else
            screen.Open(detail::givenOrDefault<Args>(arguments));
    };
    const auto preloads = [](const UIBase& base, [[maybe_unused]] const std::any& arguments) {
        [[maybe_unused]] const auto& screen = static_cast<const Screen&>(base);
        if constexpr (requires { screen.preloads(); })
            return std::vector<std::string>(screen.preloads());
        else if constexpr (requires(const Args& given) { screen.preloads(given); })
            return std::vector<std::string>(screen.preloads(detail::givenOrDefault<Args>(arguments)));
        else
            return std::vector<std::string>();
    };
    const auto buildAhead = [](UIBase& base) {
        [[maybe_unused]] auto& screen = static_cast<Screen&>(base);
        if constexpr (requires { screen.buildAhead(); })
            return screen.buildAhead();
        else
            return true;
    };
    return {make, init, open, preloads, buildAhead, example};
}

template <class Screen, class Args>
bool registerScreen(ScreenType<Screen, Args> type, std::any (*example)() = nullptr) {
    return screenCatalog().emplace(type, factoryOf<Screen, Args>(example)).second;
}

} // namespace velmora

/// Makes a type of ScreenList.h available; write it once, in the screen's source file. A screen that cannot open with
/// its default arguments adds an example, with which the test of all screens opens it:
///
///     REGISTER_SCREEN(UIType_BuyItem, {.itemId = 30001});
#define REGISTER_SCREEN(type, ...)                                                                                     \
    [[maybe_unused]] static const bool type##_registered = ::velmora::registerScreen(                                  \
        type __VA_OPT__(, [] { return std::any(decltype(::velmora::detail::argumentsOf(type)) __VA_ARGS__); }))
