#pragma once

#include "app/config/LaunchState.h"
#include "main/NetSystem/LoginFlow.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Login/ServerList.h"
#include "main/libs/TovrelSdk.h"

namespace velmora {

/// The title screen: chooses a server, shows the notices, and logs in by the way of the publishing channel.
class UILogin : public UIBase {
public:
    UILogin();
    void Open();

    /// Those of the last attempt to log in or to register.
    const Credentials& credentials() const { return _credentials; }

private:
    void Load() override;
    void Close() override;
    void playIntro();
    void wireStartButtons();
    void showSmallPrint();

    // Servers
    void LoadServerList();
    /// Null while none is chosen.
    const ServerListEntry* getServer() const;
    void setServerId(int id);
    void updateServerInfo();
    /// Says so when it is.
    bool refusedForMaintenance() const;
    void onSelServer();

    // Ways to log in
    void onStartGame();
    void onSocialLogin();
    void loginMi(TovrelSdk::LoginKind kind);
    void loginDolm();
    void setLoginInfo(const std::string& token);
    void showDialog(const View* dialog);
    void showInput();
    void onLogin();
    void onRegisterSuccess();
    void loginServer(Credentials credentials);
    void onLoginSucceed();

    // Notices
    void startNotices();
    void playNoticeAnim(const NoticeEntry& notice);
    void autoNotice();
    void openNoticeBoard();

    Layout& _buttons;
    Text& _serverName = bind<Text>("_serverName");
    Text& _noticeTitle = bind<Text>("_noticeTitle");
    View& _accountDialog = add<View>("LoginDialog.csb");
    View& _registerDialog = add<View>("RegisterDialog.csb");

    /// Empty while it is being fetched, and none when that failed.
    std::optional<ServerList> _serverList;
    std::optional<int> _serverid;
    Credentials _credentials;
    /// An aggregator login that waits for the player's next tap on start.
    std::optional<Credentials> _userInfo;
    bool _logining = false;
    std::vector<NoticeEntry> _noticeList;
};

} // namespace velmora
