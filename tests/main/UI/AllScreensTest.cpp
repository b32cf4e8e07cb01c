#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "app/config/LaunchState.h"
#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "tests/support/ScreenRun.h"
#include "tools/drive/EditionText.h"

namespace velmora {
namespace {

/// Opens one registered screen for the seeded lord. A missing node or picture reaches the guard, and a missing
/// glyph the fixture.
class AllScreens : public test::ScreenRun, public testing::WithParamInterface<std::tuple<UIType, int>> {
protected:
    void showOnce() {
        uiSystem().open(_type, exampleArguments(_type));
        const engine::Handle<UIBase> screen = uiSystem().find(_type);
        ASSERT_TRUE(isUIOpen(_type));
        settle();
        engine::director().collect();
        if (screen && screen->isOpen()) shot(fmt::format("{}-{}", screenName(_type), _height));

        CloseUI(_type, hasRole(_type, role::Persistent) ? Closing::AtOnce : Closing::WithTransition);
        settle();
        EXPECT_FALSE(screen && screen->inScene());
    }

    const UIType _type = std::get<UIType>(GetParam());
    const int _height = std::get<int>(GetParam());
};

TEST_P(AllScreens, OpensAndCloses) {
    engine::director().setFrameSize({960, _height});
    logIn();

    showOnce();
    if (!HasFailure()) showOnce(); // a screen is kept after its close, and must open again
    UnloadUI(_type);
    settle();
}

std::string nameOf(const testing::TestParamInfo<AllScreens::ParamType>& info) {
    return fmt::format("{}_{}", screenName(std::get<UIType>(info.param)), std::get<int>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, AllScreens,
                         testing::Combine(testing::ValuesIn(registeredScreens()), testing::Values(540, 720)), nameOf);

/// Each registered screen again in the "tw" edition, against a server that speaks it, at 1280x720: no text on display
/// other than one set verbatim holds a character that exists only in simplified script, and the fonts draw every
/// traditional one.
class AllScreensTw : public test::ScreenRun, public testing::WithParamInterface<UIType> {
protected:
    AllScreensTw() : ScreenRun("tw") {
        buildSettings().SETUP_LANGUAGE = Edition::Tw;
        editableTables().loadTw({engine::installRoot()});
        engine::setTextFilter([](std::string_view text) { return _T(text); });
        useEditionTwins();
        // As after the launch, an effect without lettering of its own falls back on the default one.
        launchState().mainFlowLoaded = true;
    }
};

TEST_P(AllScreensTw, ShowOnlyTraditionalScript) {
    const UIType type = GetParam();
    engine::director().setFrameSize({1280, 720});
    logIn();

    uiSystem().open(type, exampleArguments(type));
    settle();
    engine::director().collect();
    EXPECT_THAT(drive::simplifiedTexts(), testing::IsEmpty());
    shot(fmt::format("tw-{}", screenName(type)));

    CloseUI(type, hasRole(type, role::Persistent) ? Closing::AtOnce : Closing::WithTransition);
    settle();
    UnloadUI(type);
    settle();
}

INSTANTIATE_TEST_SUITE_P(, AllScreensTw, testing::ValuesIn(registeredScreens()),
                         [](const testing::TestParamInfo<UIType>& info) {
                             return std::string(screenName(info.param));
                         });

} // namespace
} // namespace velmora
