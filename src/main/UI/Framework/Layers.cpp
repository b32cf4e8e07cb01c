/*
 * Works out how the window lies around a screen's field and builds the layers that cover it.
 * `followWindow()` fits a node at once and again at each resize, and `warpTouchPanel()` uses it to
 * keep its shade and content in place. The pop-up, tip, cancel and waiting layers are all that
 * panel with other content, opacity or touch handling.
 */
#include "main/UI/Framework/Layers.h"

#include "engine/Director.h"
#include "main/UI/Framework/Layouts.h"

namespace velmora {

using namespace engine;

float OFF_Y() {
    // Half of the extra height, since the screen is centred: 640 units against 540 leave 50 on
    // each side.
    return (director().visibleSize().height - Director::LeastHeight) / 2;
}

float OFF_X() {
    return (director().visibleSize().width - Director::DesignWidth) / 2;
}

Vec2 fieldOrigin() {
    return {OFF_X(), OFF_Y()};
}

Insets windowBars() {
    const Rect window = director().windowArea();
    const Size field = director().visibleSize();
    // What the window's pixels leave past the field by rounding is no bar.
    constexpr float Least = 0.01f;
    const auto bar = [](float past) { return past < Least ? 0.f : past; };
    // The window is measured from the field's lower-left corner, so a left edge at -30 means a bar
    // of 30, and a right edge at 1230 beside a field 1200 wide means the same.
    return {.left = bar(-window.left()),
            .top = bar(window.top() - field.height),
            .right = bar(window.right() - field.width),
            .bottom = bar(-window.bottom())};
}

Rect wholeWindow() {
    const Insets bars = windowBars();
    const Size field = director().visibleSize();
    return {{0 - bars.left, 0 - bars.bottom},
            {field.width + bars.left + bars.right, field.height + bars.bottom + bars.top}};
}

void coverWindowBars(ScrollView& view, Lifetime owner) {
    view.setReachesWindowEdges(true);
    view.setCoverBeyond(windowBars());
    director().resized.connect(std::move(owner), [&view] { view.setCoverBeyond(windowBars()); });
}

void followWindow(Node& owner, std::function<void(Size)> fit) {
    // Fits once right away, because the signal only reports later changes.
    fit(director().visibleSize());
    director().resized.connect(owner.lifetime(), [fit = std::move(fit)] { fit(director().visibleSize()); });
}

Owned<Panel> warpTouchPanel(Owned<Node> node, uint8_t opacity, bool closeOnTap, Callback closed) {
    auto panel = make<Panel>(Size{}, color::Black.withAlpha(opacity));
    const Handle<> content = node ? &panel->addChild(std::move(node)) : nullptr;
    // It shades and shields the bars beside the field too, where the screen beneath may draw into them.
    panel->setReachesWindowEdges(true);
    followWindow(*panel, [&panel = *panel, content](Size window) {
        panel.setSize(window);
        panel.setCoverBeyond(windowBars());
        // The content can be removed before the panel, and the handle is then empty.
        if (content) content->setPosition(window.center());
    });
    panel->setTouchHandler([&panel = *panel, closeOnTap, closed = std::move(closed)](const Touch& touch) {
        if (!closeOnTap || touch.phase != TouchPhase::Ended) return;
        panel.remove();
        notify(closed);
    });
    return panel;
}

Panel& addToCurScene(Owned<Node> node, uint8_t opacity, bool closeOnTap, Callback closed) {
    return director().scene().addChild(warpTouchPanel(std::move(node), opacity, closeOnTap, std::move(closed)));
}

void addPassingTip(Owned<Node> tip, Vec2 center) {
    const Size window = director().visibleSize();
    const Vec2 half = tip->size().center();
    tip->setAnchor(anchor::Center);
    // Keeps half the tip's size from each edge: a tip 200 wide asked for at x = 30 stands at 100.
    tip->setPosition(
        {std::clamp(center.x, half.x, window.width - half.x), std::clamp(center.y, half.y, window.height - half.y)});
    // The panel gets no node because it would centre it; the tip is added afterwards at its own
    // position.
    Panel& layer = addToCurScene(nullptr, 0, true);
    layer.setSwallowTouches(false);
    layer.addChild(std::move(tip));
}

Owned<Panel> CreateCancelScene(Callback cancelled) {
    auto panel = warpTouchPanel(nullptr, 0);
    // Replaces the handler set by `warpTouchPanel()`. Here the callback runs while the layer and
    // its pop-up still exist, and the removal follows.
    panel->setTouchHandler([&panel = *panel, cancelled = std::move(cancelled)](const Touch& touch) {
        if (touch.phase != TouchPhase::Ended) return;
        notify(cancelled);
        panel.remove();
    });
    return panel;
}

Owned<Node> createSpinner() {
    constexpr auto UILOADINGEFFECT = "csb/texiao/ui/T_u_dengdaiquan.csb";
    auto spinner = createCsbBind(UILOADINGEFFECT);
    spinner->setName("_spinner");
    spinner->setAnchor(anchor::Center);
    spinner->play(spinner->wholeTimeline(), true);
    return spinner;
}

Handle<> createWaitLoading() {
    return addToCurScene(createSpinner(), 0);
}

void createWaitScene(float seconds) {
    // The delay runs on the layer itself, so if the layer is removed earlier the wait goes with
    // it.
    createWaitLoading()->run(act::sequence(act::delay(seconds), act::remove()));
}

} // namespace velmora
