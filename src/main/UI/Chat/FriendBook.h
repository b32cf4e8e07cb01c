#pragma once

#include "engine/widgets/ListView.h"
#include "main/UI/Framework/View.h"
#include "protocol/messages/Social.h"

namespace velmora {

/// How a friends panel looks: the layout of its rows and its selection frame.
struct FriendBookLook {
    std::string_view rowLayout = "UIFriendItem.csb";
    engine::Size row{252, 81};
    int rowsAcross = 2;
    std::string_view selectFrame = "#UI_hy_xuanzhong.png";
    engine::Vec2 selectAt{126, 41};
    /// The add panel's input takes 50 characters, or any number.
    bool limitedSearch = true;
};

/// The friends and blacklist tabs of a panel, their action pop-up and the add panel; the panel supplies the controls
/// `_friendButton`, `_friendBtnName`, `_blackButton`, `_blackBtnName`, `_friendListView` and `_blackListView`.
class FriendBook {
public:
    static constexpr int FriendsTab = 1, BlacksTab = 2;

    /// `close` closes the panel, as its private chat does before it opens the chat window.
    FriendBook(View& panel, FriendBookLook look, std::function<void()> close);

    /// Empties the lists and asks the server for them.
    void start();
    void stop();
    /// Nothing happens when that tab is shown already. `mark` shows another tab of the panel as chosen.
    bool showTab(int tab);
    void loadListFriends(const std::vector<msg::FriendEntry>& entries);
    void loadListBlacks(const std::vector<msg::FriendEntry>& entries);
    void showAddList();

    int currentTab() const { return _curTab; }
    /// Runs after a tab has been shown, for a panel with tabs of its own.
    void onTabShown(std::function<void(int tab)> shown) { _tabShown = std::move(shown); }
    const std::vector<msg::FriendEntry>& friends() const { return _friends; }

private:
    void loadList(engine::ListView& view, const std::vector<msg::FriendEntry>& entries);
    void select(View& row);
    void showFrienEvent(View& row, const msg::FriendEntry& entry);
    void chatWith(const msg::FriendEntry& entry);
    void remove(const msg::FriendEntry& entry);
    void setBlocked(const msg::FriendEntry& entry, bool blocked);

    View& _panel;
    FriendBookLook _look;
    std::function<void()> _close;
    std::function<void(int)> _tabShown;
    int _curTab = 0;
    std::vector<msg::FriendEntry> _friends;
    std::vector<msg::FriendEntry> _blacks;
    engine::Handle<> _selectFrame;
    engine::ListView& _friendListView;
    engine::ListView& _blackListView;
};

/// Fills a lord's card of the friend lists: country, name, VIP level, level and portrait. `suffix` follows each name.
void showFriendCard(const View& card, const msg::FriendCandidate& lord, std::string_view suffix = "");

/// Online lords first, then the higher level, then the lower id.
void sortFriends(std::vector<msg::FriendEntry>& entries);

} // namespace velmora
