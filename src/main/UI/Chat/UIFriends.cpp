/*
 * Opens and closes the friends screen, starting the friend book with the window and stopping it
 * again on close. searchRequestOf decides whether a typed search goes out as an id or as a name.
 */
#include "main/UI/Chat/UIFriends.h"

#include "main/UI/Framework/Prelude.h"

#include <charconv>

namespace velmora {

REGISTER_SCREEN(UIType_Friends);

msg::FriendSearch::Request searchRequestOf(std::string_view text) {
    constexpr size_t MostDigits = 10;
    const bool digits = !text.empty() && text.size() <= MostDigits &&
                        std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    int32_t id = 0;
    if (digits) {
        // Ten digits may still overflow: 2147483647 is sent as an id, while 2147483648 fails here
        // and is searched as a name.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error == std::errc{} && end == text.data() + text.size()) return {id, ""};
    }
    return {0, std::string(text)};
}

UIFriends::UIFriends() : UIBase("UIFriend.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    onTap("_panelRoot", [this] { closeUI(); });
}

void UIFriends::Open() {
    addUIAction("_window", UIActionType::Pop);
    _book.start();
}

void UIFriends::Close() {
    _book.stop();
}

} // namespace velmora
