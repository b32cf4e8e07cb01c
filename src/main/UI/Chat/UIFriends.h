#pragma once

#include "main/UI/Chat/FriendBook.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

/// A search text names a lord by his id when it is one to ten ASCII digits whose value fits an int32, else by name.
msg::FriendSearch::Request searchRequestOf(std::string_view text);

/// The lord's friends and blocked lords, with a private chat, removal and blocking for each, and the add panel.
class UIFriends : public UIBase {
public:
    UIFriends();
    void Open();
    void Close() override;

private:
    FriendBook _book{*this, {}, [this] { closeUI(Closing::AtOnce); }};
};

} // namespace velmora
