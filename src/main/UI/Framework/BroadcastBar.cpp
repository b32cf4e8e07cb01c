#include "main/UI/Framework/BroadcastBar.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "main/Config/TableDataManager.h"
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

Node& barNode() {
    auto& node = service<BroadcastBar>().node;
    if (!node) {
        Node& bar = director().scene().addChild(createCsbBind("csb/ui/BroadcastBar.csb"), layer::Broadcast);
        followWindow(bar, [&bar](Size window) { bar.setPosition({window.width / 2, window.height - BelowTopEdge}); });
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
    Node& line = bar.addChild(std::move(text));
    line.setPosition(bar.size().center());
    line.setScale(std::min(1.0f, (bar.size().width - 2 * SideMargin) / line.size().width));
    line.run(act::sequence(act::delay(StaySeconds), act::fadeOut(FadeSeconds), act::call([&line, record] {
                               line.remove();
                               hideBroadcastBar();
                               dequeue(record);
                               showBroad();
                           })));
    service<BroadcastBar>().line = line;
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

} // namespace velmora
