#include "main/UI/Framework/UISystem.h"

#include "engine/Director.h"
#include "engine/base/CrashReport.h"
#include "engine/base/Signal.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/UI/Framework/Caches.h"
#include "main/UI/Framework/MainUI.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "main/Utility/LogSystem.h"

namespace velmora {

using namespace engine;

namespace {

int zOrderOf(UIType type) {
    if (hasRole(type, role::BehindHud)) return 0;
    return type == UIType_BottomList ? 1 : 2;
}

} // namespace

std::map<UIType, ScreenFactory>& screenCatalog() {
    static std::map<UIType, ScreenFactory> catalog;
    return catalog;
}

std::vector<UIType> registeredScreens() {
    std::vector<UIType> types;
    for (const auto& [type, factory] : screenCatalog())
        types.push_back(type);
    return types;
}

std::any exampleArguments(UIType type) {
    const auto example = screenCatalog().at(type).example;
    return example ? example() : std::any();
}

UISystem::UISystem() {
    director(); // services end newest first, and the screens need the director to the last
    setNavigator(*this, _scope);
}

Node& UISystem::GetUIRootNode() {
    if (!_UIRootNode) {
        _UIRootNode = director().scene().add<Node>();
        _UIRootNode->setName(std::string(RootName));
    }
    return *_UIRootNode;
}

// Loading

void UISystem::LoadUI(UIType type, bool reload) {
    if (UIBase* loaded = find(type)) {
        if (reload) loaded->Load();
        return;
    }
    const auto factory = _factories.find(type);
    if (factory == _factories.end()) throw Error("no class is registered for {}", screenName(type));

    auto screen = factory->second.make();
    if (screen->hasActions()) throw Error("{} must start its timers in Open, for a close ends them", screenName(type));
    screen->_Type = type;
    screen->setName(std::string(screenName(type)));
    screen->setZOrder(zOrderOf(type));
    screen->keepActivity();
    screen->Load();
    Entry& entry = _UITable[type] = {};
    entry.screen = *screen;
    entry.parked = std::move(screen);
}

UIBase* UISystem::find(UIType type) const {
    const auto entry = _UITable.find(type);
    return entry == _UITable.end() ? nullptr : entry->second.screen.get();
}

std::vector<UIType> UISystem::loadedTypes() const {
    std::vector<UIType> types;
    for (const auto& [type, entry] : _UITable)
        types.push_back(type);
    return types;
}

void UISystem::UnloadUI(UIType type) {
    const Handle<UIBase> screen = find(type);
    if (screen) screen->endShowing();
    if (screen) release(type);
    tellCrashReport();
}

void UISystem::UnloadAllUI() {
    for (const UIType type : loadedTypes()) {
        if (const UIBase* screen = find(type); screen && (screen->_openState || screen->_showing))
            UnloadUI(type);
        else
            release(type);
    }
}

void UISystem::UnloadUnOpenUI() {
    for (const UIType type : loadedTypes()) {
        finishClose(type);
        if (!isOpen(type)) release(type);
    }
}

void UISystem::release(UIType type) {
    const auto released = _UITable.extract(type);
    if (released) released.mapped().screen.remove();
}

// Opening

ScreenAddress UISystem::open(UIType type, std::any arguments) {
    if (!checkAvailable(type)) return {};
    engine::notify(guideHook().clearMainUIGuide);
    if (hasRole(type, role::Fight) && !isOpen(type) && !makeWayForFight(type)) return {};
    finishClose(type);
    LoadUI(type);
    UIBase& screen = *find(type);
    screen.setVisible(true);
    if (screen._openState) return addressOf(type);

    // A persistent screen may never have left the display, and must not run its timers twice.
    if (screen._showing) screen.endActivity();
    _factories.at(type).init(screen, arguments);
    if (hasRole(type, role::HidesMainUI)) hideMainUI();
    screenState().gActionTime = true;
    DispatchEvent(GameEvent_ScreenOpening);

    const bool animated = hasRole(type, role::Animated);
    if (animated && type != UIType_BottomList && anOpenIsWaiting()) return {};
    screen._openState = true;
    bringToFront(screen);

    // What it shows decodes and goes to the graphics side over the frames before it shows, while the main UI slides
    // away from an animated one.
    Entry& entry = _UITable.at(type);
    entry.opening = {};
    entry.animated = animated;
    entry.awaited = 0;
    const auto proceed = [this, type, arguments] {
        if (--_UITable.at(type).awaited == 0) completeOpen(type, arguments);
    };
    std::vector<std::string> preloads;
    guarded([&] { preloads = _factories.at(type).preloads(screen, arguments); });
    if (director().prepare(screen, preloads, entry.opening, proceed)) ++entry.awaited;
    if (director().drawsFrames() && !buildStep(type)) {
        ++entry.awaited;
        buildInFrames(type, proceed);
    }
    if (animated) {
        scheduler().after(OpenDelay, entry.opening, proceed);
        ++entry.awaited;
    }
    if (entry.awaited == 0) completeOpen(type, arguments);
    return addressOf(type);
}

bool UISystem::buildStep(UIType type) {
    bool built = true;
    guarded([&] { built = _factories.at(type).buildAhead(*find(type)); });
    return built;
}

void UISystem::buildInFrames(UIType type, const engine::Callback& proceed) {
    scheduler().nextFrame(_UITable.at(type).opening, [this, type, proceed] {
        buildStep(type) ? engine::notify(proceed) : buildInFrames(type, proceed);
    });
}

bool UISystem::anOpenIsWaiting() const {
    return std::ranges::any_of(_UITable,
                               [](const auto& entry) { return entry.second.animated && entry.second.awaited > 0; });
}

void UISystem::bringToFront(UIBase& screen) {
    if (_PreUIType) screen._ParentType = _PreUIType;
    _PreUIType = screen._Type;
    _UITable.at(screen._Type).frontedAt = ++_fronts;
}

void UISystem::completeOpen(UIType type, const std::any& arguments) {
    Entry& entry = _UITable.at(type);
    UIBase& screen = *entry.screen;
    entry.opening = {};
    entry.awaited = 0;
    if (entry.parked) GetUIRootNode().addChild(std::move(entry.parked));
    screen.beginShowing();
    tellCrashReport();
    // A screen that fails to fill itself still shows, so that the player can close it.
    guarded(_factories.at(type).open, screen, arguments);
    if (!isOpen(type)) return;

    if (hasRole(type, role::HidesHub)) showHub(_managerType == type);
    if (hasRole(type, role::BringsHud)) {
        CloseUI(UIType_BottomList, Closing::AtOnce, {});
        if (_factories.contains(UIType_BottomList)) open(UIType_BottomList, {});
    }
    notify(_cb);
}

void UISystem::ReOpenUI(UIType type) {
    if (!isOpen(type)) return;
    UIBase& screen = *find(type);
    bringToFront(screen);
    scheduler().after(OpenDelay, screen.whileOpen(), [this, &screen] {
        if (auto onDisplay = screen.detach()) GetUIRootNode().addChild(std::move(onDisplay));
    });
}

void UISystem::raise(UIType type) {
    if (!isOpen(type)) return;
    UIBase& screen = *find(type);
    bringToFront(screen);
    if (screen.parent() == &GetUIRootNode()) screen.setSiblingIndex(GetUIRootNode().children().size());
}

// Closing

void UISystem::CloseUI(UIType type, Closing closing, Callback completion) {
    if (!isOpen(type)) return;
    find(type)->_openState = false;
    _UITable.at(type).opening = {};
    _UITable.at(type).awaited = 0;
    if (!hasRole(type, role::KeepsHubHidden) && !hubStaysCovered()) showHub(true);
    _PreUIType = UIType_BottomList;
    _UITable.at(type).frontsAtClose = _fronts;

    if (closing == Closing::AtOnce) {
        takeOffDisplay(type);
        if (!hasRole(type, role::KeepsCachesAtOnce)) clearTexture();
    } else if (!hasRole(type, role::Persistent)) {
        startClose(type, std::move(completion));
    }
}

void UISystem::CloseAllUI(Closing closing, const Callback& completion) {
    for (const UIType type : loadedTypes())
        CloseUI(type, hasRole(type, role::Persistent) ? Closing::AtOnce : closing, completion);
}

void UISystem::startClose(UIType type, Callback completion) {
    if (hasRole(type, role::RestoresMainUI) && !screenState().gMainUIVisible)
        scheduler().after(OpenDelay, _scope, [] { showMainUI(); });
    _UITable.at(type).closeCompletion = std::move(completion);
    find(type)->transitions().playBack([this, type] { finishClose(type); });
}

/// Also cuts a transition short, when the screen is needed again before it has ended.
void UISystem::finishClose(UIType type) {
    if (!find(type)) return;
    const auto completion = std::exchange(_UITable.at(type).closeCompletion, std::nullopt);
    if (!completion) return;
    takeOffDisplay(type);
    // A screen opened during the transition, such as a fight's result after the fight, stays in front.
    if (_UITable.at(type).frontsAtClose == _fronts) _PreUIType = UIType_BottomList;
    if (!hasRole(type, role::KeepsCachesAfterTransition)) clearTexture();
    notify(*completion);
}

void UISystem::takeOffDisplay(UIType type) {
    Entry& entry = _UITable.at(type);
    if (!entry.parked) entry.parked = entry.screen->detach();
    entry.screen->setZOrder(zOrderOf(type));
    entry.screen->endShowing();
    tellCrashReport();
}

void UISystem::tellCrashReport() const {
    std::string shown = "screens on display:";
    for (const auto& [type, entry] : _UITable)
        if (entry.screen && entry.screen->_showing) shown += fmt::format(" {}", screenName(type));
    setCrashContext(shown.ends_with(':') ? shown + " none" : shown);
}

// Questions and visibility

ScreenAddress UISystem::addressOf(UIType type) const {
    UIBase* screen = find(type);
    return screen ? ScreenAddress{dynamic_cast<void*>(screen), screen->lifetime()} : ScreenAddress{};
}

bool UISystem::isOpen(UIType type) const {
    const UIBase* screen = find(type);
    return screen && screen->_openState;
}

bool UISystem::checkAvailable(UIType type) const {
    if (hasScreen(type)) return true;
    CreateTipAction("暂未开放");
    return false;
}

bool UISystem::fightIsOpen() const {
    return std::ranges::any_of(_UITable, [this](const auto& entry) {
        return hasRole(entry.first, role::Fight) && isOpen(entry.first) && entry.second.awaited == 0;
    });
}

/// Two fights on the one battle scene would leave both frozen, with no way out of either. One that has begun keeps the
/// scene; one that still waits for its open has started nothing and gives way.
bool UISystem::makeWayForFight(UIType type) {
    if (fightIsOpen()) {
        logSystem().WriteLog("%s does not open during another fight", std::string(screenName(type)).c_str());
        return false;
    }
    for (const UIType other : loadedTypes())
        if (hasRole(other, role::Fight)) CloseUI(other, Closing::AtOnce, {});
    return true;
}

/// A screen closed over a full screen, such as a developers' editor over a battle, leaves the player in that screen and
/// not in the hub that lies beneath both.
bool UISystem::hubStaysCovered() const {
    return std::ranges::any_of(_UITable, [this](const auto& entry) {
        const UIBase& screen = *entry.second.screen;
        return entry.first != _managerType && hasRole(entry.first, role::HidesHub) &&
               !hasRole(entry.first, role::Persistent) && screen._openState && screen.parent() == _UIRootNode.get() &&
               screen.visible();
    });
}

bool UISystem::checkUIBoard() const {
    if (!_PreUIType || !hasRole(*_PreUIType, role::ShowsBroadcasts)) return false;
    // Every close names the HUD bar the front, yet a panel that a dialog over it leaves open still stands in front of
    // the hub: the bar waits until the screen that came to the front last, of those still open, is one of its own.
    const std::pair<const UIType, Entry>* front = nullptr;
    for (const auto& entry : _UITable)
        if (entry.second.screen && entry.second.screen->_openState &&
            (!front || entry.second.frontedAt > front->second.frontedAt))
            front = &entry;
    return !front || hasRole(front->first, role::ShowsBroadcasts);
}

void UISystem::SetVisible(UIType type, bool visible) {
    if (UIBase* screen = find(type)) screen->setVisible(visible);
}

void UISystem::showHub(bool shown) {
    if (UIBase* hub = GetManager()) hub->Node::setVisible(shown);
}

} // namespace velmora
