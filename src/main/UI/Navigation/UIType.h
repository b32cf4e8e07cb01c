#pragma once

#include <optional>
#include <string_view>

namespace velmora {

/// The number of a screen type. The constants `UIType_...` convert to it.
enum class UIType : int {};

/// A screen type together with its class and its arguments. Neither has to be defined where the screen is only opened
/// or closed, so a caller does not depend on the screen's header.
template <class Screen, class Args>
struct ScreenType {
    UIType number;

    constexpr operator UIType() const { return number; }
};

#define SCREEN(type, number, Class, roles)                                                                             \
    class Class;                                                                                                       \
    struct Class##Args;                                                                                                \
    inline constexpr ScreenType<Class, Class##Args> type{UIType(number)};
#include "main/UI/Navigation/ScreenList.h"
#undef SCREEN

/// The name of a type's constant, such as "UIType_LoginUI".
std::string_view screenName(UIType type);
std::optional<UIType> screenNamed(std::string_view name);

} // namespace velmora
