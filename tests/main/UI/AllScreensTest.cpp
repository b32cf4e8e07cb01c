#include "main/UI/Navigation/ScreenRoles.h"
#include "tests/support/ScreenRun.h"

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

} // namespace
} // namespace velmora
