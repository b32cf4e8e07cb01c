#pragma once

#include "engine/Engine.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/GameFonts.h"
#include "main/UI/Toolkit/ScreenServices.h"
#include "tests/support/OnlineRun.h"

namespace velmora::test {

/// The base of screen tests: the screen manager in a scene without window or sound, on stepped time. A development
/// server stands by, for a test that calls `logIn()`.
class ScreenRun : public OnlineRun {
protected:
    /// Outlasts the delay of an animated open and any transition.
    static constexpr double Settled = 0.8;

    explicit ScreenRun(const std::string& edition = {}) : OnlineRun(edition) {
        defineGameFonts();
        StopMusic();
        StopSound();
        startScreenServices();
    }
    ~ScreenRun() override { EXPECT_THAT(engine::fonts().missingLetters(), testing::IsEmpty()); }

    void stepClient() override {
        engine::director().step();
        GetNetSystem().Update(Tick);
    }

    /// Opens a screen and waits until it is at rest.
    template <class Screen, class Args>
    Screen& open(ScreenType<Screen, Args> type) {
        const auto screen = OpenUI(type);
        settle();
        return *screen;
    }
    template <class Screen, class Args>
    Screen& open(ScreenType<Screen, Args> type, std::type_identity_t<Args> arguments) {
        const auto screen = OpenUI(type, std::move(arguments));
        settle();
        return *screen;
    }

    /// Waits for transitions to end and for replies to come.
    void settle() {
        run(Settled);
        runUntil([] { return !GetNetSystem().busy(); });
    }

    /// The topmost node of that name on display, or null.
    static engine::Node* shown(std::string_view name) {
        return topmost(engine::director().scene(), [name](engine::Node& node) { return node.name() == name; });
    }
    /// The same, but throws when there is none.
    template <class T = engine::Node>
    static T& node(std::string_view name) {
        if (engine::Node* found = shown(name)) return found->as<T>();
        throw engine::Error("no node '{}' is on display", name);
    }
    static std::string textOf(std::string_view name) { return node<engine::Text>(name).string(); }

    /// Whether some text on display contains `piece`.
    static bool shows(std::string_view piece) {
        return topmost(engine::director().scene(), [piece](engine::Node& node) {
            const auto* text = dynamic_cast<engine::Text*>(&node);
            return text && text->string().find(piece) != std::string::npos;
        });
    }

    /// Touches the node's middle through the real input path, so whatever covers it gets the touch.
    static void tap(const engine::Node& target) { engine::input().tap(target.worldBounds().center()); }
    static void tap(std::string_view name) { tap(node(name)); }
    static void drag(std::string_view name, engine::Vec2 offset) {
        const engine::Vec2 start = node(name).worldBounds().center();
        engine::input().touchDown(start);
        engine::input().touchMove(start + offset);
        engine::input().touchUp(start + offset);
    }

    /// Saves a picture into the folder that VELMORA_SHOTS names, if it names one.
    static void shot(std::string_view name) {
        const char* folder = std::getenv("VELMORA_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        engine::director().saveScreenshot(std::filesystem::path(folder) / fmt::format("{}.png", name));
    }

private:
    static engine::Node* topmost(engine::Node& root, const std::function<bool(engine::Node&)>& wanted) {
        if (!root.visible()) return nullptr;
        const auto children = root.childrenInDrawOrder();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (engine::Node* found = topmost(**child, wanted)) return found;
        return wanted(root) ? &root : nullptr;
    }
};

} // namespace velmora::test
