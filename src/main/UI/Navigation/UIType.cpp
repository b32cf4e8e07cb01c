/*
 * Expands the screen list into a constant table and searches it linearly for names, numbers and
 * roles.
 */
#include "main/UI/Navigation/UIType.h"

#include "engine/base/Guard.h"
#include "main/UI/Navigation/ScreenRoles.h"

#include <algorithm>

namespace velmora {

namespace {

using namespace role;

struct Entry {
    UIType type;
    std::string_view name;
    unsigned roles;
};

constexpr Entry Entries[] = {
#define SCREEN(type, number, Class, roles) {type, #type, roles},
#include "main/UI/Navigation/ScreenList.h"
#undef SCREEN
};

constexpr bool hasOwnNumber(const Entry& entry) {
    return std::ranges::count(Entries, entry.type, &Entry::type) == 1;
}
// Lookups return the first match, so a repeated number would hide the later entry; this stops the
// build instead.
static_assert(std::ranges::all_of(Entries, hasOwnNumber), "two screen types share a number");

const Entry& entryOf(UIType type) {
    const auto found = std::ranges::find(Entries, type, &Entry::type);
    // An unknown number throws, while an unknown name in screenNamed() gives an empty result.
    if (found == std::end(Entries)) throw engine::Error("no screen type has the number {}", int(type));
    return *found;
}

} // namespace

std::string_view screenName(UIType type) {
    return entryOf(type).name;
}

std::optional<UIType> screenNamed(std::string_view name) {
    const auto found = std::ranges::find(Entries, name, &Entry::name);
    if (found == std::end(Entries)) return std::nullopt;
    return found->type;
}

bool hasRole(UIType type, Role role) {
    // Every bit must be present: UIType_EquipUI has HidesHub but not the whole of FullScreen.
    // Plain is 0 and matches any type.
    return (entryOf(type).roles & role) == role;
}

} // namespace velmora
