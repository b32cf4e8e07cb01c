#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "app/config/LaunchState.h"
#include "engine/Director.h"
#include "engine/base/Install.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "main/Config/TableDataManager.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

/// Screens whose `Open` shows more than their layout, opened where frames are drawn as a player first meets them: the
/// frame that first shows one finds all its pictures on the graphics side, so that it puts none up itself.
class ReadiedOpenings : public test::ScreenRun, public testing::WithParamInterface<UIType> {
protected:
    using ScreenRun::ScreenRun;

    void frame() {
        run(Tick);
        engine::director().draw();
    }
    void firstFramePutsNoPictureUp();
};

/// The same in the "tw" edition, whose twins and pictures of its own come on top.
class ReadiedOpeningsTw : public ReadiedOpenings {
protected:
    ReadiedOpeningsTw() : ReadiedOpenings("tw") {
        buildSettings().SETUP_LANGUAGE = Edition::Tw;
        editableTables().loadTw({engine::installRoot()});
        engine::setTextFilter([](std::string_view text) { return _T(text); });
        useEditionTwins();
        launchState().mainFlowLoaded = true;
    }
};

void ReadiedOpenings::firstFramePutsNoPictureUp() {
    const UIType type = GetParam();
    engine::director().setFrameSize({960, 540});
    logIn();
    // From the city, which has the shared sheets up.
    OpenUI(UIType_MaincityUI);
    for (int frames = 0; frames < 60; ++frames)
        frame();
    uiSystem().open(type, exampleArguments(type));
    const engine::Handle<UIBase> screen = uiSystem().find(type);
    ASSERT_TRUE(screen);
    // The pictures decode on other threads, at their own pace; the frame is looked at before it is drawn.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (run(Tick); !screen->inScene() && std::chrono::steady_clock::now() < patience; run(Tick))
        engine::director().draw();
    ASSERT_TRUE(screen->inScene()) << "it opens";

    std::set<const engine::Texture*> shown, waiting;
    for (const auto& batch : engine::director().collect().batches())
        if (batch.texture) (batch.texture->uploaded() ? shown : waiting).insert(batch.texture);
    EXPECT_GT(shown.size(), 3u) << "the screen shows pictures";
    std::vector<std::string> sizes;
    for (const engine::Texture* texture : waiting)
        sizes.push_back(fmt::format("{}x{}", texture->width(), texture->height()));
    EXPECT_THAT(sizes, testing::IsEmpty()) << "pictures that the first frame would put up";
}

TEST_P(ReadiedOpenings, TheFrameThatFirstShowsAScreenPutsNoPictureUp) {
    firstFramePutsNoPictureUp();
}

TEST_P(ReadiedOpeningsTw, TheFrameThatFirstShowsAScreenPutsNoPictureUp) {
    firstFramePutsNoPictureUp();
}

const auto ReadiedScreens = testing::Values(UIType_WorldMap, UIType_CustomMap, UIType_Technology, UIType_UIActivity,
                                            UIType_UIBossEventLayer, UIType_TrainUI);

std::string nameOf(const testing::TestParamInfo<UIType>& info) {
    return std::string(screenName(info.param));
}

INSTANTIATE_TEST_SUITE_P(, ReadiedOpenings, ReadiedScreens, nameOf);
INSTANTIATE_TEST_SUITE_P(, ReadiedOpeningsTw, ReadiedScreens, nameOf);

} // namespace
} // namespace velmora
