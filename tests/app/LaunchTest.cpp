/*
 * Launches the client on a temporary home and steps the director by hand, to check what a start
 * keeps, opens, mounts and uploads. The fixture is itself the Navigator: open() adds the wanted
 * screen type to a list and shows nothing. startMainFlow joins launchBuild, one director step and
 * the change of navigator, and run() then lets game time pass. A test that must set something
 * between those steps calls them one by one.
 */
#include "app/Launch.h"

#include "app/config/Configuration.h"
#include "app/config/LaunchState.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/base/FileIo.h"
#include "engine/services/Http.h"
#include "engine/services/KeyValueStore.h"
#include "main/Game.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Navigation/Navigation.h"
#include "platform/desktop/Script.h"
#include "server/net/HttpServer.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

#include <future>
#include <thread>

namespace velmora {
namespace {

using engine::director;
using platform::System;

/// Stands in for the screen manager, and notes the screens that the flow asks for.
struct LaunchTest : test::FreshRun, Navigator {
    ScreenAddress open(UIType type, std::any) override {
        opened.push_back(type);
        return {};
    }
    ScreenAddress addressOf(UIType) const override { return {}; }
    bool isOpen(UIType) const override { return false; }
    bool hasScreen(UIType) const override { return true; }
    bool checkAvailable(UIType) const override { return true; }
    bool IsForefront(UIType) const override { return false; }
    void CloseUI(UIType, Closing, engine::Callback) override {}
    void UnloadUI(UIType) override {}
    void SetVisible(UIType, bool) override {}

    void write(const std::string& name, std::string_view text) {
        engine::writeFileAtomically(home.path() / name, text);
    }

    // May be called repeatedly in a test: the services are reset but the home stays, so each call
    // acts as a new start of the given build on the files and stored values of the earlier one.
    // The build number is written before launch() runs.
    void launchBuild(int build, ClientOptions options = {}) {
        write("setupVersion.xml",
              fmt::format("<b><SETUP_VERSION>{}</SETUP_VERSION><IN_CONNECT>true</IN_CONNECT></b>", build));
        engine::resetServices();
        options.home = home.path();
        launch(options);
    }

    void startMainFlow(ClientOptions options = {}) {
        launchBuild(1, std::move(options));
        director().step();
        // Comes after the first step, so the screens that later steps ask for reach open() of this
        // fixture.
        setNavigator(*this, scope);
    }

    /// Game time waits for what happens in real time.
    static void run(double seconds) {
        // A step may begin a picture load or a request. Finishing these before the next tick keeps
        // the number of ticks until a screen opens independent of the machine's speed.
        for (int tick = 0; tick < seconds * engine::Director::TicksPerSecond; ++tick) {
            director().step();
            while (engine::images().busy() || engine::http().busy()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                engine::images().update();
                engine::http().poll();
            }
        }
    }

    test::TempFolder home;
    std::vector<UIType> opened;
    // Declared last and so destroyed first, while the list that open() writes to still exists.
    engine::Scope scope;
};

TEST_F(LaunchTest, OnlyANewerBuildDropsThePatches) {
    write("zarn/res/config.xml", "<config><VERSION_NAME>patched</VERSION_NAME></config>");
    // The patch is already in the home at this first start, and the loop below expects it to be
    // still there.
    launchBuild(9);
    engine::store().setInt(KEY_OF_VERSION, 4);
    engine::store().setInt(KEY_OF_RESOURCE_PART, 11);
    // Build 8 is older than the recorded 9: the patch stays, and the record is not lowered to 8.
    for (const int build : {9, 8}) {
        launchBuild(build);
        EXPECT_EQ(config().VERSION_NAME, "patched");
        EXPECT_EQ(engine::store().getInt(KEY_OF_VERSION), 4);
        EXPECT_EQ(engine::store().getString("setupVersion"), "9");
    }
    // A newer build goes back to its own configuration, to version 0 and to resource part 1, so
    // updates start from the beginning.
    launchBuild(10);
    EXPECT_EQ(config().VERSION_NAME, "1.11.0");
    EXPECT_EQ(engine::store().getInt(KEY_OF_VERSION), 0);
    EXPECT_EQ(engine::store().getInt(KEY_OF_RESOURCE_PART), 1);
    EXPECT_EQ(engine::store().getString("setupVersion"), "10");
}

TEST_F(LaunchTest, TheLoginOpensOnceAfterTheLogoEvenWithDamagedSettings) {
    // Both files break off inside a tag. Each adds one failure, and the start goes on with a
    // usable server address.
    write("settings.xml", "<sett");
    write("config.xml", "<conf");
    startMainFlow();
    EXPECT_THAT(takeFailures(), testing::SizeIs(2));
    EXPECT_THAT(launchState().g_serverUrl, testing::EndsWith("/serverlist"));
    const auto withLogo = director().scene().children().size();
    run(0.9);
    EXPECT_THAT(opened, testing::IsEmpty());
    // The login opens without this call too, as other tests show. An extra call must not open it a
    // second time.
    loadMainFlow();
    run(2);
    EXPECT_THAT(opened, testing::ElementsAre(UIType(UIType_LoginUI)));
    // One child fewer: the logo has left the scene by the time the login is asked for.
    EXPECT_EQ(director().scene().children().size(), withLogo - 1);
}

TEST_F(LaunchTest, APartnerBuildWaitsForItsSdk) {
    startMainFlow({.edition = Edition::Dolm, .system = System::Android});
    // Taken away after the start, so the flow finds no agent while it runs.
    platform::host().sdkAgent.reset();
    run(2);
    EXPECT_THAT(opened, testing::IsEmpty());

    // The list is still empty here, so the one screen found below comes from this second start.
    startMainFlow({.edition = Edition::Dolm, .system = System::Android});
    run(2);
    EXPECT_THAT(opened, testing::SizeIs(1));
}

TEST_F(LaunchTest, TwOnAndroidMountsItsExpansionFileAndDoesNotWaitForALogo) {
    write("main.obb", "");
    launchBuild(1, {.edition = Edition::Tw, .system = System::Android});
    // The answers go in between the launch and the first step, which is why startMainFlow is not
    // used here.
    platform::script().activityAnswers.insert(
        {{"getObbFullPath", home.path() / "main.obb"}, {"decompressObb", ""}, {"getObbRootPath", "/obb"}});
    director().step();
    setNavigator(*this, scope);
    // Much shorter than the 0.9 seconds in which a start with a logo opens nothing.
    run(0.3);
    EXPECT_THAT(opened, testing::SizeIs(1));
    EXPECT_FALSE(exists(home.path() / "main.obb"));
    EXPECT_EQ(engine::files().searchPaths().back(), "/obb");
}

TEST_F(LaunchTest, TheBackKeyOffersToLeaveOnPhonesOnly) {
    startMainFlow();
    StopSound();
    run(1.5);
    // Windows comes first, because the dialog that Android opens stays on the scene for the tap
    // below.
    for (const auto system : {System::Windows, System::Android}) {
        platform::host().system = system;
        engine::input().keyDown(engine::Key::Back);
        engine::input().keyUp(engine::Key::Back);
        run(1);
        ASSERT_EQ(director().scene().find("_confirmButton") != nullptr, system == System::Android);
    }
    engine::input().tap(director().scene().get("_confirmButton").worldBounds().center());
    EXPECT_TRUE(director().quitting());
}

TEST_F(LaunchTest, AFailureIsUploadedOnlyWhenAskedForAndItsValuesStayWhole) {
    // A promise takes one value: a second request would make set_value throw.
    std::promise<server::HttpRequest> received;
    const server::HttpServer log(0, [&](const server::HttpRequest& request) {
        received.set_value(request);
        return "";
    });
    startMainFlow({.endpoint = fmt::format("http://127.0.0.1:{}", log.port())});
    engine::reportFailure("kept at home");
    EXPECT_FALSE(engine::http().busy());

    config().UPLOAD_ERROR = true;
    session().gUid = 7;
    GetPlayer()._UserName = "刘&关=张";
    engine::reportFailure("ab>?");
    // Must hold before the wait on the future below, which would block for good if no request were
    // on its way.
    ASSERT_TRUE(engine::http().busy());
    run(0.1);
    // The name holds "&" and "=", which would split the query if they were not escaped. The
    // message travels as Base64: "ab>?" becomes "YWI+Pw==", whose "+" would turn into a space if
    // it were sent bare.
    const std::map<std::string, std::string> query{{"userid", "7"}, {"name", "刘&关=张"}, {"message", "YWI+Pw=="}};
    EXPECT_EQ(received.get_future().get().query, query);
    EXPECT_THAT(takeFailures(), testing::SizeIs(2));
}

} // namespace
} // namespace velmora
