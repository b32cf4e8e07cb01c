/*
 * Runs the title screen from fetching the server list to handing over to the loading screen. Load
 * restores the saved server and account and sends the request; the reply may come before or after
 * Open, so both refresh the server label. Typed accounts and SDK logins meet in loginServer, which
 * needs a server found in _serverList and lets one attempt run at a time. Registration takes
 * another way, through the country screen. The chosen server and the SDK's token are also kept in
 * the session.
 */
#include "main/UI/Login/UILogin.h"

#include "app/config/AndroidLib.h"
#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "app/config/Edition.h"
#include "engine/services/Http.h"
#include "engine/services/KeyValueStore.h"
#include "main/GameEvent/NetEvents.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Login/OpeningCredits.h"
#include "main/UI/Login/UINotice.h"
#include "main/UI/Login/UIServerSelect.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "main/UI/Toolkit/Background.h"
#include "main/libs/QSdk.h"
#include "platform/CredentialStore.h"
#include "platform/Host.h"
#include "protocol/GuideSteps.h"

namespace velmora {

REGISTER_SCREEN(UIType_LoginUI);

namespace {

using TovrelSdk::LoginKind;

// Seconds from one title to the next. A title is gone after NoticeStay + NoticeFade = 2 + 0.5 =
// 2.5, so raising either past this sum of 3 would cut the fade short.
constexpr float NoticeInterval = 3;
constexpr float NoticeStay = 2;
constexpr float NoticeFade = 0.5;
constexpr float NoticeDelayAfterSdk = 0.2f;
constexpr int ToolBarPlace = 3;

std::string serverListUrl() {
    // IN_CONNECT overrides whatever channel the platform reports. A device that reports none asks
    // with an empty channel.
    const auto channelName = buildSettings().IN_CONNECT ? channel::Development : AndroidLib::getChannel().value_or("");
    const auto device = platform::isAndroid() ? "android" : platform::isIos() ? "ios" : "windows";
    return fmt::format("{}?channel={}&device={}", launchState().g_serverUrl, channelName, device);
}

std::optional<int> savedServerId() {
    const std::string saved = engine::store().getString(ServerSetting);
    // Text that does not begin with a number becomes id 0 through atoi, which is still a saved id
    // and not "none".
    return saved.empty() ? std::nullopt : std::optional(std::atoi(saved.c_str()));
}

std::string typedIn(const View& dialog, std::string_view field) {
    return dialog.bind<TextField>(field).string();
}

} // namespace

// _buttons is built under _panelRoot, so showDialog hides the start buttons together with that
// panel.
UILogin::UILogin()
    : UIBase("UILoginGame.csb"), _buttons(bind("_panelRoot").addChild(createCsbBind(_TC("T_dl_anniu1")))) {
    setImage("_bgImage", _TJ("loading", "login"));
    bind("_logoNode").addChild(createCsbBind(_TC("T_dl_logo_tx"))).play("animation0");
    setShown("_facebookButton", isTwEdition());
    onTap("_serverButton", [this] { onSelServer(); });
    onTap("_noticeButton", [this] { openNoticeBoard(); });

    // The account dialogs stand over the login screen as every other dialog does, on the toolkit's shade.
    for (View* dialog : {&_accountDialog, &_registerDialog}) {
        // At order -1 the shade lies behind the dialog's own controls. As the dialog's child it
        // also appears and vanishes with it.
        Panel& shade = dialog->addChild(warpTouchPanel(nullptr), -1);
        // The shade is a child of the dialog, so it is moved back by the field's origin to start
        // at the window's corner, again whenever the window changes size.
        followWindow(shade, [&shade](Size) { shade.setPosition(-fieldOrigin()); });
    }
    _accountDialog.onTap("Button_1", [this] { onLogin(); });
    _accountDialog.onTap("Button_2", [this] { showDialog(&_registerDialog); });
    _accountDialog.onTap("_closeButton", [this] { showDialog(nullptr); });
    _registerDialog.onTap("_cancellButton", [this] { showDialog(&_accountDialog); });
    _registerDialog.onTap("_registerButton", [this] { onRegisterSuccess(); });
    // Enter in any field does what the dialog's main button does.
    for (const auto field : {"TextField_Name", "TextField_Code"})
        _accountDialog.bind<TextField>(field).onSubmit([this] { onLogin(); });
    for (const auto field : {"_registerName", "_registerPwd", "_registerConfirmPwd"})
        _registerDialog.bind<TextField>(field).onSubmit([this] { onRegisterSuccess(); });
}

void UILogin::Load() {
    // The id is restored before the list is there to check it against. updateServerInfo replaces
    // it later if the list does not have it.
    _serverid = savedServerId();
    _credentials = {engine::store().getString(UsernameSetting), platform::host().credentials->password(), {}};
    session().gServerid = _serverid.value_or(0);
    session().gServerName = "空";
    session().gAuth.clear();
    LoadServerList();
}

void UILogin::Open() {
    uiSystem().SetManager(*this);
    PlayMusic1("bgm_04");
    showSmallPrint();
    showDialog(nullptr);
    playIntro();
    updateServerInfo();
    initConnectData();

    // However an attempt ends, the player may make another.
    _logining = false;
    // Incoming data ends the attempt as well as a lost connection does, so a refusal from the
    // server also frees the start button.
    addEvent(SocketTCP_EVENT_CLOSED, [this] { _logining = false; });
    addEvent(SocketTCP_EVENT_DATA, [this] { _logining = false; });
    addEvent(GameEvent_NetLost, [this] { _logining = false; });
    addEvent(GameEvent_UILogin_Succeed, [this] { onLoginSucceed(); });

    // startNotices has to come first, since autoNotice looks only at the _noticeList it fills. The
    // Dolm edition shows its notices later, from setLoginInfo, when the SDK has answered.
    after(0, [this] {
        startNotices();
        if (isTwEdition()) autoNotice();
        if (isDolmEdition()) loginDolm();
    });
}

void UILogin::Close() {
    engine::images().release(_TJ("loading", "login"));
}

void UILogin::playIntro() {
    // The start button gets its handler only when the animation has ended, so a tap during the
    // intro starts nothing.
    _buttons.play("animation0", false, [this] { wireStartButtons(); });
}

void UILogin::wireStartButtons() {
    if (isTwEdition()) {
        onTap("_enterGameButton", [this] { onStartGame(); });
        // Open comes here each time through playIntro. Finding Button_3 means that the start
        // button was added on an earlier opening, and a second one must not be laid over it.
        onTap("_facebookButton", [this] { onSocialLogin(); });
    } else if (!_buttons.find("Button_3")) {
        setShown("_enterGameButton", false);
        bind("_startNode").addChild(createCsbBind(_TC("T_dl_anniu2"))).play("animation0", true);
        onTap("Button_3", [this] { onStartGame(); });
    }
}

void UILogin::showSmallPrint() {
    setText("_versionText", config().VERSION_NAME);
    setShown("_smallPrint", isDolmEdition());
    setText("_publicationText", config().PUBLICATION);
    setText("_registrationText", config().REGISTRATION);
}

// Servers

void UILogin::LoadServerList() {
    // An empty list marks a request under way. getServer finds nothing in it, and onSelServer
    // neither sends a second request nor opens the server screen.
    _serverList.emplace();
    // The request belongs to the spinner, which has to go even if this screen is unloaded first.
    const Handle<> spinner = createWaitLoading();
    // The reply may outlive this screen, so the lambda removes the spinner through its own handle
    // first and touches members only after the lifetime check. A failed reply leaves _serverList
    // without a value, which lets a tap on the server button try again.
    engine::http().get(serverListUrl(), *spinner, [this, spinner, loaded = lifetime()](const auto& response) {
        spinner.remove();
        if (!loaded.alive()) return;
        _serverList = response.ok() ? parseServerList(response.body) : std::nullopt;
        if (_serverList) updateServerInfo();
    });
}

// The pointer leads into _serverList and is good only until that list is replaced, so fetch it
// anew and do not store it. A saved id that the list lacks gives null too.
const ServerListEntry* UILogin::getServer() const {
    if (!_serverList) return nullptr;
    const auto found = std::ranges::find_if(*_serverList, [this](const auto& entry) { return entry.id == _serverid; });
    return found == _serverList->end() ? nullptr : &*found;
}

void UILogin::setServerId(int id) {
    _serverid = id;
    // The session's copy must change together with _serverid, which getServer searches by.
    session().gServerid = id;
    updateServerInfo();
}

// Shows the chosen server, or falls back to the first recommended one. With a saved id 9 and a
// list of 1 and 2, where 2 is recommended, the choice becomes 2.
void UILogin::updateServerInfo() {
    if (const ServerListEntry* server = getServer()) {
        // refusedForMaintenance also puts up its message, so merely choosing or restoring a server
        // under maintenance tells the player at once.
        _serverName.setString(_T(server->name) + (refusedForMaintenance() ? _T("(维护)") : ""));
        return;
    }
    _serverName.setString("未选择服务器");
    if (!_serverList) return;
    const auto recommended = std::ranges::find_if(*_serverList, &ServerListEntry::recommended);
    // setServerId calls this method again. The id comes from this very list, so getServer finds it
    // and the second call returns early.
    if (recommended != _serverList->end()) setServerId(recommended->id);
}

// False when no server is chosen; callers that need one must check getServer themselves.
bool UILogin::refusedForMaintenance() const {
    const ServerListEntry* server = getServer();
    if (!server || server->state != ServerState::Maintenance) return false;
    showMessage("服务器正在维护");
    return true;
}

void UILogin::onSelServer() {
    if (!_serverList)
        LoadServerList();
    else if (!_serverList->empty())
        OpenUI(UIType_Server, {*_serverList, _serverid, whileOpen().bind([this](int id) { setServerId(id); })});
}

// Ways to log in

void UILogin::onStartGame() {
    if (refusedForMaintenance()) return;
    // An absent channel equals none of the constants, so it ends at the account dialog.
    const auto channelName = AndroidLib::getChannel();
    if (channelName == channel::Publisher)
        loginMi(LoginKind::Account);
    else if (channelName == channel::Aggregator)
        loginDolm();
    else
        showInput();
}

void UILogin::onSocialLogin() {
    if (!refusedForMaintenance() && AndroidLib::getChannel() == channel::Publisher) loginMi(LoginKind::Social);
}

// The callback runs only for an SDK login that answers while the screen is open. The account name
// is the channel's id followed by the user's: "12" and "34" give "1234".
void UILogin::loginMi(LoginKind kind) {
    setSdkState();
    TovrelSdk::login(kind, whileOpen(), [this](const TovrelSdk::ChannelLoginResult& user) {
        session().gAuth = user.org;
        loginServer({user.channelId + user.channelUserId, config().SDK_PASSWORD, TovrelSdk::sessionOf(user)});
    });
}

void UILogin::loginDolm() {
    // The first call starts the SDK login, whose result setLoginInfo stores. The next call takes
    // that result out and sends it, so one SDK login serves for one attempt.
    if (auto pending = std::exchange(_userInfo, std::nullopt)) return loginServer(std::move(*pending));
    setSdkState();
    QSdk::login(whileOpen(), [this](const std::string& token) { setLoginInfo(token); });
}

void UILogin::setLoginInfo(const std::string& token) {
    QSdk::showToolBar(ToolBarPlace);
    session().gAuth = token;
    // Kept, not sent, so that the player can still choose a server. Channel 7 and user 42 make the
    // account "{7}42"; a missing user id leaves only "{7}".
    _userInfo = {"{" + QSdk::getChannelId() + "}" + QSdk::getUserID().value_or(""), config().SDK_PASSWORD, token};
    after(NoticeDelayAfterSdk, [this] { autoNotice(); });
}

/// Null brings the start button back.
void UILogin::showDialog(const View* dialog) {
    // Compares addresses, so at most one dialog shows, and the start panel shows only when neither
    // does.
    _accountDialog.setVisible(dialog == &_accountDialog);
    _registerDialog.setVisible(dialog == &_registerDialog);
    setShown("_panelRoot", !dialog);
}

void UILogin::showInput() {
    _accountDialog.bind<TextField>("TextField_Name").setString(_credentials.account);
    _accountDialog.bind<TextField>("TextField_Code").setString(_credentials.password);
    showDialog(&_accountDialog);
}

void UILogin::onLogin() {
    // On a device, only the Own channel logs in with the typed fields; any other, or none, goes
    // through the SDK.
    if (!platform::isWindows() && AndroidLib::getChannel() != channel::Own) return loginMi(LoginKind::Account);
    const std::string account = typedIn(_accountDialog, "TextField_Name");
    const std::string password = typedIn(_accountDialog, "TextField_Code");
    // The server would take a nameless account for a new one that can never be registered.
    if (account.empty() || password.empty()) return CreateTipAction("账号或密码为空");
    loginServer({account, password, {}});
}

// Runs on the register button, before anything is registered. It checks the form, keeps the
// credentials and opens the country screen; no login message is sent from here.
void UILogin::onRegisterSuccess() {
    const std::string account = typedIn(_registerDialog, "_registerName");
    const std::string password = typedIn(_registerDialog, "_registerPwd");
    const std::string repeated = typedIn(_registerDialog, "_registerConfirmPwd");
    if (account.empty() || password.empty()) return CreateTipAction("账号或密码为空");
    if (repeated.empty()) return CreateTipAction("请确认密码");
    if (repeated != password) return CreateTipAction("密码不一致");

    // Without a server there is no address to register at, and the dialog stays as it is.
    const ServerListEntry* server = getServer();
    if (!server) return;
    _credentials = {account, password, {}};
    session().gServerName = _serverName.string();
    GetNetSystem().setLoginAddress(server->login);
    OpenUI(UIType_Country);
}

void UILogin::loginServer(Credentials credentials) {
    const ServerListEntry* server = getServer();
    // Until one of the events bound in Open clears _logining, further calls are dropped, so a
    // double tap sends one message.
    if (_logining || !server) return;
    _logining = true;
    _credentials = std::move(credentials);
    session().gServerName = _serverName.string();
    // The address has to be set before SendLoginMsg, so that the message goes to the chosen
    // server.
    GetNetSystem().setLoginAddress(server->login);
    SendLoginMsg(_credentials);
}

void UILogin::onLoginSucceed() {
    UnloadUI(UIType_Country);
    unloadUI();

    // Captures nothing, because this screen has been unloaded by now and the credits call it later
    // still.
    const auto loadWorldMap = [] { OpenUI(UIType_LoadingUI, {.target = LoadingTarget::WorldMap}); };
    // The flag is cleared as it is read, so the credits play once for a registration and not at
    // the next login.
    if (std::exchange(session().gStartRegister, false))
        engine::director().scene().add<OpeningCredits>(loadWorldMap);
    else if (session().gGuideStep == guide::OpeningChapter)
        loadWorldMap();
    else
        OpenUI(UIType_LoadingUI);
}

// Notices

void UILogin::startNotices() {
    _noticeList = launchState().g_broadList;
    std::erase_if(_noticeList, [](const NoticeEntry& notice) { return notice.state == NoticeEntry::Hidden; });
    // Leaving here also keeps the size below from being zero in the remainder. Three notices are
    // shown as 0, 1, 2, 0 and so on.
    if (_noticeList.empty()) return;
    every(NoticeInterval,
          [this, shown = size_t(0)]() mutable { playNoticeAnim(_noticeList[shown++ % _noticeList.size()]); });
}

void UILogin::playNoticeAnim(const NoticeEntry& notice) {
    _noticeTitle.setString(notice.name);
    // The previous run faded the same text out, so its opacity is restored before each turn.
    _noticeTitle.setOpacity(255);
    _noticeTitle.run(act::sequence(act::delay(NoticeStay), act::fadeOut(NoticeFade)));
}

void UILogin::autoNotice() {
    if (std::ranges::count(_noticeList, NoticeEntry::New, &NoticeEntry::state) > 0) openNoticeBoard();
}

void UILogin::openNoticeBoard() {
    OpenUI(UIType_UINotice, {.notices = _noticeList, .showsGroupButton = true});
}

} // namespace velmora
