/*
 * Puts the shared FriendBook into an older panel layout and adds an invite tab and a share button.
 * FriendBook handles the friends and blacklist tabs and reports each tab change through
 * onTabShown(), where this panel colours its own tab and fills the invite list.
 */
#include "main/UI/Chat/Friend.h"

#include "app/config/Configuration.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "platform/Host.h"
#include "platform/ShareBridge.h"

namespace velmora {
namespace {

constexpr Color ChosenCaption{250, 239, 205}, OtherCaption{160, 132, 105};
// One row of 410 by 81 to a line, with the selection frame at its middle.
constexpr FriendBookLook OlderLook{.rowLayout = "UIFriendItemTW.csb",
                                   .row = {410, 81},
                                   .rowsAcross = 1,
                                   .selectFrame = "#UI_hy_xuanzhongtw.png",
                                   .selectAt = {205, 41},
                                   .limitedSearch = false};
constexpr float PanelHeight = 270;

} // namespace

// The View base is built before _book, so the layout's controls exist when FriendBook binds them
// in its constructor.
Friend::Friend(const Node& owner) : View("UIFriendTW.csb"), _book(*this, OlderLook, [this] { close(); }) {
    setAnchor(engine::anchor::Center);
    setPosition({owner.size().width / 2, PanelHeight});
    onTap("_closeButton", [this] { close(); });
    onTap("_inviteButtoon", [this] { showFBList(InviteTab); });
    onTap("_shareButton", [this] {
        auto& share = *platform::host().share;
        // The friends tab shares a link; on the other tabs the same button sends an invitation.
        if (_book.currentTab() == FriendBook::FriendsTab)
            share.shareLink(config().FB_APP_URL, config().FB_APP_NAME);
        else
            share.invite(config().FB_APP_URL, config().FB_APP_IMAGE);
    });
    _book.onTabShown([this](int tab) {
        const bool invites = tab == InviteTab;
        bind<Text>("_inviteName").setColor(invites ? ChosenCaption : OtherCaption);
        bind<Button>("_inviteButtoon").setImages(invites ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
        setShown("_inviteListView", invites);
        if (invites) showInvites();
    });
    addUIAction("_window", UIActionType::Pop);
    // Follows onTabShown(), so that the first tab shown already reaches the handler above.
    _book.start();
}

Friend& Friend::open(Node& owner) {
    return owner.add<Friend>(owner);
}

void Friend::showFBList(int tab) {
    _book.showTab(tab);
}

// Row 1 shows 100 for one invited friend and row 5 shows 500 for five. The list is emptied first
// because the tab can be shown again.
void Friend::showInvites() {
    constexpr int Rows = 5, PerRow = 100;
    auto& list = bind<ListView>("_inviteListView");
    list.clearItems();
    for (int row = 1; row <= Rows; ++row) {
        auto& item = list.addItem(engine::make<View>("UIFriendInviteItemTW.csb"));
        item.setText("_number", std::to_string(row * PerRow));
        item.setText("_desc", formatText("成功邀请%d位好友", row));
        // Nothing is paid for invitations yet: the button is drawn dimmed and does nothing.
        item.bind<Button>("_receiveButton").setBright(false);
    }
}

void Friend::close() {
    // Goes before remove(), since it still works on the panel's list views.
    _book.stop();
    remove();
}

} // namespace velmora
