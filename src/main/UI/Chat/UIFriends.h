#pragma once

#include "main/UI/Framework/Screen.h"
#include "protocol/messages/Social.h"

namespace velmora {

/// A search text names a lord by his id when it is one to ten ASCII digits whose value fits an int32, else by name.
msg::FriendSearch::Request searchRequestOf(std::string_view text);

/// The lord's friends and blocked lords, with a private chat, removal and blocking for each, and the add panel.
class UIFriends : public UIBase {
public:
    static constexpr size_t MostFriends = 50;

    UIFriends();
    void Open();
    void Close() override;

    void showFriensList(int tab);
    void showBlackList(int tab);
    void loadListFriends(const std::vector<msg::FriendEntry>& entries);
    void loadListBlacks(const std::vector<msg::FriendEntry>& entries);
    void showAddList();

private:
    void showTab(int tab);
    void loadList(engine::ListView& view, const std::vector<msg::FriendEntry>& entries);
    void showFrienEvent(View& row, const msg::FriendEntry& entry);
    void chatWith(const msg::FriendEntry& entry);
    void remove(const msg::FriendEntry& entry);
    void setBlocked(const msg::FriendEntry& entry, bool blocked);
    void redrawChats();

    int _curTab = 0;
    std::vector<msg::FriendEntry> _friends;
    std::vector<msg::FriendEntry> _blacks;
    engine::Handle<> _selectFrame;
    engine::ListView& _friendListView = bind<engine::ListView>("_friendListView");
    engine::ListView& _blackListView = bind<engine::ListView>("_blackListView");
};

/// Fills a lord's card of the friend lists: country, name, VIP level, level and portrait. `suffix` follows each name.
void showFriendCard(const View& card, const msg::FriendCandidate& lord, std::string_view suffix = "");

} // namespace velmora
