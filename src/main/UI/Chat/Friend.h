#pragma once

#include "main/UI/Chat/FriendBook.h"

namespace velmora {

/// The older friend panel: the friends screen's tabs, an invite tab and a share button. No screen opens it.
class Friend : public View {
public:
    static constexpr int InviteTab = 4;

    /// Adds the panel to its owner, in the middle and 270 up.
    static Friend& open(engine::Node& owner);
    explicit Friend(const engine::Node& owner);

    void showFBList(int tab);
    void close();

private:
    void showInvites();

    FriendBook _book;
};

} // namespace velmora
