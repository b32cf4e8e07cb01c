#include "main/UI/Framework/BroadcastBar.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/UI/Framework/BroadcastText.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Layouts.h"
#include "main/UI/Framework/UISystem.h"

namespace velmora {

using namespace engine;

namespace {

constexpr float BelowTopEdge = 90, SideMargin = 14;
constexpr float StaySeconds = 3, FadeSeconds = 0.5f;

struct BroadcastBar {
    Handle<> node;
    Handle<> line;
};

/// Where the buttons of the screens under the bar draw that stay where they are built: not those of a field that
/// scrolls under the screen's controls, such as a map's, which pass under it.
void fixedButtons(const Node& node, Size window, std::vector<Rect>& found) {
    if (!node.visible()) return;
    if (const auto* field = dynamic_cast<const ScrollView*>(&node);
        field && field->size().width >= window.width / 2 && field->size().height >= window.height / 2)
        return;
    if (const auto* button = dynamic_cast<const Button*>(&node); button && button->touchable())
        if (const Rect area = button->worldBounds(); !area.empty()) found.push_back(area);
    for (const auto& child : node.children())
        fixedButtons(*child, window, found);
}

/// Just under the top edge, or lower, under the buttons that would stand in its way, so that it covers none of them
/// and they take their taps while a line shows.
void placeClear(Node& bar, Size window) {
    constexpr float Margin = 4;
    std::vector<Rect> buttons;
    fixedButtons(uiSystem().GetUIRootNode(), window, buttons);
    Vec2 at{window.width / 2, window.height - BelowTopEdge};
    const Size size = bar.size();
    for (bool moved = true; moved && at.y - size.height / 2 > 0;) {
        moved = false;
        const Rect area{{at.x - size.width / 2, at.y - size.height / 2}, size};
        for (const Rect& button : buttons)
            if (area.intersection(button).size.width > 1 && area.intersection(button).size.height > 1) {
                at.y = button.bottom() - Margin - size.height / 2;
                moved = true;
                break;
            }
    }
    bar.setPosition(at);
}

Node& barNode() {
    auto& node = service<BroadcastBar>().node;
    if (!node) {
        Node& bar = director().scene().addChild(createCsbBind("csb/ui/BroadcastBar.csb"), layer::Broadcast);
        followWindow(bar, [&bar](Size window) { placeClear(bar, window); });
        node = bar;
    }
    return *node;
}

/// Others may have been put in front of it meanwhile, and a new login empties the queue.
void dequeue(const BroadcastRecord& shown) {
    auto& queue = GetGlobalData()._BroadData;
    if (const auto found = std::ranges::find(queue, shown); found != queue.end()) queue.erase(found);
}

void showLine(const BroadcastRecord& record) {
    auto text = SplitBroad(_T(tables()._BroadcastDataManager.at(record.guid).des), record, BASE_FONT_SIZE);
    Node& bar = barNode();
    bar.setVisible(uiSystem().checkUIBoard());
    placeClear(bar, director().scene().size());
    Node& line = bar.addChild(std::move(text));
    line.setPosition(bar.size().center());
    line.setScale(std::min(1.0f, (bar.size().width - 2 * SideMargin) / line.size().width));
    line.run(act::sequence(act::delay(StaySeconds), act::fadeOut(FadeSeconds), act::call([&line, record] {
                               line.remove();
                               hideBroadcastBar();
                               dequeue(record);
                               showBroad();
                               if (!service<BroadcastBar>().line) DispatchEvent(GameEvent_BroadcastBarShown);
                           })));
    service<BroadcastBar>().line = line;
    DispatchEvent(GameEvent_BroadcastBarShown);
}

} // namespace

void showBroad() {
    auto& queue = GetGlobalData()._BroadData;
    // One that cannot be drawn is reported and dropped, so that it does not hold up the rest.
    while (!service<BroadcastBar>().line && !queue.empty())
        if (!guarded(showLine, queue.front())) queue.pop_front();
}

void hideBroadcastBar() {
    if (const auto& bar = service<BroadcastBar>().node) bar->setVisible(false);
}

Rect broadcastArea() {
    const auto& bar = service<BroadcastBar>();
    if (!bar.node || !bar.line || !bar.node->visible()) return {};
    return bar.node->worldBounds();
}

} // namespace velmora
