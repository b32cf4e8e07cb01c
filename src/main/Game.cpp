#include "main/Game.h"

#include "app/config/AndroidLib.h"
#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "app/config/LaunchState.h"
#include "engine/Engine.h"
#include "engine/services/VideoPlayer.h"
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/NetSystem.h"
#include "main/UI/Chat/VoiceCallbacks.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/UI/Toolkit/BackKey.h"
#include "main/UI/Toolkit/ScreenServices.h"
#include "main/Utility/Animation.h"
#include "main/Utility/SharedSheets.h"
#include "main/fight/RecordCheck.h"
#include "platform/Host.h"

namespace velmora {
namespace {

using engine::director;
using engine::Key;

/// Without a folder it would name a sheet frame.
constexpr auto LogoImage = "./logo.jpg";
constexpr auto IntroVideo = "mp4/intro.mp4";
constexpr auto WaitingRing = "meishu/texiao/ui/T_u_dengdaiquan.png";
constexpr auto ClickEffect = "csb/texiao/ui/T_u_pingmudianji.csb";

void playClickEffect(engine::Vec2 point) {
    auto& effect = director().scene().addChild(engine::make<Animation>(ClickEffect), 1);
    effect.setPosition(point);
    effect.palyAndRemove("animation0");
}

template <class T>
T& addCentred(engine::Owned<T> node) {
    T& added = director().scene().addChild(std::move(node));
    added.setAnchor(engine::anchor::Center);
    followWindow(added, [&added](engine::Size window) { added.setPosition(window.center()); });
    return added;
}

} // namespace

void loadMainFlow() {
    if (!std::exchange(launchState().mainFlowLoaded, true)) engine::service<Game>().init();
}

void Game::init() {
    loadTables(launchState().tableRoots(), isTwEdition());
    fight::reportUnitsWithoutAttack(tables());
    QSdk::setClient(_sdkClient, _scope);
    engine::scheduler().eachFrame(_scope, [](float seconds) { GetNetSystem().Update(seconds); });

    director().replaceScene();
    startScreenServices();
    installVoiceCallbacks();
    addEvent();
    // The game can do without its logo.
    engine::guarded([this] { playLogo(); });
    globalLanguage(_scope, [this] { loadSheets(); });
}

void Game::addEvent() {
    engine::input().addTouchListener(_scope, [](const engine::Touch& touch) {
        if (touch.phase == engine::TouchPhase::Ended) playClickEffect(touch.position);
        return false;
    });
    engine::input().keyReleased.connect(_scope, [](Key key) {
        if (!platform::isWindows() && (key == Key::Back || key == Key::Backspace || key == Key::Enter)) QSdk::exit();
        // A desktop has no phone's exit page: its Escape closes what is in front.
        if (platform::isWindows() && key == Key::Back) closeFrontLayer();
    });
    // Nor does a desktop's Escape stop at a text field: it closes the dialog the field is in, as it would without it.
    engine::input().backEndedEditing.connect(_scope, [] {
        if (platform::isWindows()) closeFrontLayer();
    });
}

void Game::playLogo() {
    if (isTwEdition() && !platform::isWindows()) {
        auto& player = addCentred(engine::make<engine::VideoPlayer>());
        player.setSize(director().visibleSize());
        player.play(IntroVideo, [&player] { engine::scheduler().nextFrame(player, [&player] { player.remove(); }); });
        return;
    }
    _logo = addCentred(engine::make<engine::Sprite>(LogoImage));
    // The login screen comes next for sure, and its backdrop takes longer to decode than a frame lasts.
    engine::images().preload(_TJ("loading", "login"), _scope, {});
}

void Game::loadSheets() {
    globalClear();
    loadSharedSheets(_scope, [this] {
        engine::images().pin(WaitingRing);
        engine::images().preload(WaitingRing, _scope, [] {});
        startChannel();
    });
}

void Game::startChannel() {
    if (isDolmEdition() && !platform::isWindows() && AndroidLib::getChannel() == channel::Aggregator)
        QSdk::init(_scope, [this] { openLogin(); });
    else
        openLogin();
}

void Game::openLogin() {
    _logo.remove();
    OpenUI(UIType(UIType_LoginUI));
}

} // namespace velmora
