#pragma once

#include "main/UI/Navigation/ScreenRef.h"

#include <any>
#include <type_traits>

namespace velmora {

enum class Closing { WithTransition, AtOnce };

/// What every layer may ask of the screen manager. `UISystem` implements it and documents the rules.
class Navigator {
public:
    virtual ScreenAddress open(UIType type, std::any arguments) = 0;
    virtual ScreenAddress addressOf(UIType type) const = 0;
    virtual bool isOpen(UIType type) const = 0;
    virtual bool hasScreen(UIType type) const = 0;
    virtual bool checkAvailable(UIType type) const = 0;
    virtual bool IsForefront(UIType type) const = 0;
    virtual void CloseUI(UIType type, Closing closing, engine::Callback completion) = 0;
    virtual void UnloadUI(UIType type) = 0;
    virtual void SetVisible(UIType type, bool visible) = 0;

protected:
    ~Navigator() = default;
};

/// Without a navigator there are no screens: nothing opens and nothing is open.
void setNavigator(Navigator& navigator, engine::Lifetime lifetime);

namespace detail {
ScreenAddress openScreen(UIType type, std::any arguments);
ScreenAddress findScreen(UIType type);
} // namespace detail

/// Opens a screen. The result is empty when the open was dropped or the screen is not available, which shows the tip
/// "暂未开放". An animated screen is returned before its `Open` has run.
template <class Screen, class Args>
ScreenRef<Screen> OpenUI(ScreenType<Screen, Args> type, std::type_identity_t<Args> arguments) {
    return {type, detail::openScreen(type, std::move(arguments))};
}

/// Opens a screen that takes no arguments, or with the defaults of those it takes.
template <class Screen, class Args>
ScreenRef<Screen> OpenUI(ScreenType<Screen, Args> type) {
    return {type, detail::openScreen(type, {})};
}

/// The same for a type that is chosen at run time.
inline void OpenUI(UIType type) {
    detail::openScreen(type, {});
}

/// The screen, open or closed, if it is loaded.
template <class Screen, class Args>
ScreenRef<Screen> GetUIInstance(ScreenType<Screen, Args> type) {
    return {type, detail::findScreen(type)};
}

/// `completion` runs after the transition, and never when the screen closes at once.
void CloseUI(UIType type, Closing closing = Closing::WithTransition, engine::Callback completion = {});
void UnloadUI(UIType type);
/// Shows or hides a screen without opening or closing it.
void SetVisible(UIType type, bool visible);
bool isUIOpen(UIType type);
bool IsForefront(UIType type);

/// Whether a class is registered for the type, quietly. This is the one rule for everything that points at a screen
/// before the player asks for it: a red dot, a line that announces what has come within reach, a button that leads on.
/// None of them may lead to "暂未开放", so each lights up by itself once its screen arrives.
bool hasUIScreen(UIType type);
/// Whether the screen can be opened; shows the tip "暂未开放" when it cannot. For a way into a screen that has to do
/// something first, such as sending a request or closing another screen.
bool checkUIAvailable(UIType type);

} // namespace velmora
