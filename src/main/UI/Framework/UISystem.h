#pragma once

#include "engine/base/Scheduler.h"
#include "main/UI/Framework/ScreenFactory.h"

namespace velmora {

/// The screen manager: makes screens on demand, opens and closes them by their roles (Navigation/ScreenRoles.h), and
/// knows which is in front. Most code reaches it through the functions of Navigation.h.
class UISystem final : public Navigator {
public:
    /// How long an animated screen waits for its `Open`, while the main UI slides away.
    static constexpr double OpenDelay = 0.3;

    UISystem();

    /// Makes a type available, or replaces its class, for this run.
    void supply(UIType type, ScreenFactory factory) { _factories.insert_or_assign(type, factory); }
    /// Takes a type's class away for this run, as if it had not arrived yet.
    void withdraw(UIType type) { _factories.erase(type); }

    /// The name of the parent of all screens, by which what must not make the manager can tell one screen from another.
    static constexpr std::string_view RootName = "_UIRootNode";
    /// The parent of all screens on display, in the running scene.
    engine::Node& GetUIRootNode();

    /// Makes a screen ahead of its first open. With `reload`, one that exists runs its `Load` again.
    void LoadUI(UIType type, bool reload = false);
    /// Null when the screen is not loaded.
    UIBase* find(UIType type) const;

    /// Opening an open screen only shows it again. An animated open is dropped while another one waits, unless it is
    /// the HUD bar's.
    ScreenAddress open(UIType type, std::any arguments) override;
    /// Makes an open screen front-most, and a moment later draws it over the others of its level.
    void ReOpenUI(UIType type);
    /// Makes an open screen front-most and draws it over the others of its level at once.
    void raise(UIType type);
    void CloseUI(UIType type, Closing closing, engine::Callback completion) override;
    /// The persistent screens close at once in any case. `completion` runs after each transition.
    void CloseAllUI(Closing closing, const engine::Callback& completion = {});

    void UnloadUI(UIType type) override;
    void UnloadAllUI();
    void UnloadUnOpenUI();

    /// The hub is the screen that full screens hide: the login screen, the main city or the world map, each of which
    /// names itself in its `Open`. Its type is remembered after it has been unloaded.
    void SetManager(const UIBase& hub) { _managerType = hub.type(); }
    UIBase* GetManager() const { return _managerType ? find(*_managerType) : nullptr; }
    std::optional<UIType> managerType() const { return _managerType; }

    /// The type opened last; after any close, the HUD bar.
    bool IsForefront(UIType type) const override { return _PreUIType == type; }
    /// Whether a screen that plays a fight is open and past its delay; no other one opens meanwhile.
    bool fightIsOpen() const;
    /// Whether a broadcast may show over the front-most screen.
    bool checkUIBoard() const;

    /// Runs after each completed open, until it is replaced.
    void setPostOpenHook(engine::Callback hook) { _cb = std::move(hook); }

    ScreenAddress addressOf(UIType type) const override;
    bool isOpen(UIType type) const override;
    bool hasScreen(UIType type) const override { return _factories.contains(type); }
    bool checkAvailable(UIType type) const override;
    void SetVisible(UIType type, bool visible) override;

private:
    struct Entry {
        engine::Handle<UIBase> screen;
        /// Owns the screen while it is off the display.
        engine::Owned<engine::Node> parked;
        /// What the open waits for: the main UI's slide for an animated screen, and its pictures.
        int awaited = 0;
        bool animated = false;
        engine::Scope opening;
        /// Set from the start of a close with transition to its end.
        std::optional<engine::Callback> closeCompletion;
        /// How many screens had come to the front when the close began.
        int frontsAtClose = 0;
        /// How many had when this one last came to the front.
        int frontedAt = 0;
    };

    std::vector<UIType> loadedTypes() const;
    bool anOpenIsWaiting() const;
    /// A step of what the screen builds ahead of its `Open`; whether all is built. An error counts as the end.
    bool buildStep(UIType type);
    /// The steps that are left, one in each frame, after which the opening proceeds.
    void buildInFrames(UIType type, const engine::Callback& proceed);
    void bringToFront(UIBase& screen);
    void completeOpen(UIType type, const std::any& arguments);
    void startClose(UIType type, engine::Callback completion);
    void finishClose(UIType type);
    void takeOffDisplay(UIType type);
    void showHub(bool shown);
    bool hubStaysCovered() const;
    bool makeWayForFight(UIType type);
    void release(UIType type);
    /// A crash's report names the screens on display.
    void tellCrashReport() const;

    std::map<UIType, ScreenFactory> _factories = screenCatalog();
    std::map<UIType, Entry> _UITable;
    engine::Handle<> _UIRootNode;
    std::optional<UIType> _PreUIType;
    /// How many screens have come to the front, by an open or a reopen.
    int _fronts = 0;
    std::optional<UIType> _managerType;
    engine::Callback _cb;
    engine::Scope _scope;
};

/// The first call also installs the manager behind Navigation.h.
inline UISystem& uiSystem() {
    return engine::service<UISystem>();
}

} // namespace velmora
