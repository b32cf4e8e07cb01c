/*
 * Draws the merit bar and decides when its button carries a looping mark for a chest that can be
 * opened. Drawing happens in two steps: points and cap are shown at once from local player data,
 * while the mark waits for the reply to a request about the chests. Sliding the bar only swaps the
 * arrow's images and hides or shows a mark that already exists.
 */
#include "main/UI/WorldMap/MapMeritBar.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/Effects.h"

namespace velmora {
namespace {

constexpr auto ChestShares = msg::MexpOpen::BoxShares;
constexpr int MarkTag = 1;

} // namespace

// The products are compared in 64 bits, so large points cannot overflow and no division rounds.
// With a cap of 200 and a share of 25, 50 points reach the chest (5000 >= 5000) and 49 do not. A
// cap of 0 would count as reached with no points at all, so callers must rule it out first.
std::optional<int> firstWaitingChest(int merit, int cap, const std::array<bool, msg::MexpOpen::BoxCount>& claimed) {
    for (size_t chest = 0; chest < ChestShares.size(); ++chest)
        if (int64_t(merit) * 100 >= int64_t(cap) * ChestShares[chest] && !claimed[chest]) return int(chest) + 1;
    return std::nullopt;
}

MapMeritBar::MapMeritBar(View& screen)
    : _screen(screen), _markHolder(screen.bind("_featsButton1")),
      _slide(screen.bind("Image_bg2"), [this] { featMoveCallBack(); }) {
    screen.onTap("_featScaleButton", [this] { _slide.toggle(); });
    const auto openFeats = [this] {
        askMeritBoxes(_screen.whileOpen(), [](const msg::MexpOpen::Reply& reply) {
            UIFeatsArgs args{.selfRank = reply.place, .lastRank = reply.lastPlace};
            // The player's box states are indexed from 1, the window's from 0.
            for (int box = 1; box <= msg::MexpOpen::BoxCount; ++box)
                args.boxStates[size_t(box - 1)] = GetPlayer()._boxStates[box];
            OpenUI(UIType_Feats, args);
        });
    };
    screen.onTap("_featsButton1", openFeats);
}

void MapMeritBar::initFeatsValueText() {
    const PlayerSelfData& lord = GetPlayer();
    const FeatBand* band = tables().featBand(lord._mexpLastLevel);
    // A level in no band has no cap: the bar stays empty.
    const int cap = band ? band->value : 0;
    // The bar stops at 100 percent, but the text below shows the points uncut: 150 of 120 gives a
    // full bar and "150/120".
    _screen.bind<engine::ProgressBar>("_featsBar")
        .setPercent(cap > 0 ? std::min(100.f, 100.f * lord._featsValue / cap) : 0);
    _screen.setText("_featsValueText", fmt::format("{}/{}", lord._featsValue, cap));
    askMeritBoxes(_screen.whileOpen(), [this, cap](const msg::MexpOpen::Reply&) {
        // The old mark goes only when a reply arrives, just before a new one may be added, so
        // overlapping requests never leave two marks.
        if (engine::Node* mark = _markHolder.childByTag(MarkTag)) mark->remove();
        const PlayerSelfData& now = GetPlayer();
        std::array<bool, msg::MexpOpen::BoxCount> claimed{};
        for (int chest = 1; chest <= msg::MexpOpen::BoxCount; ++chest)
            claimed[size_t(chest - 1)] = now._boxStates[chest] != 0;
        if (cap <= 0 || !firstWaitingChest(now._featsValue, cap, claimed)) return;
        if (Animation* mark = CreateAnimation(_markHolder, "csb/texiao/ui/T_u_jiesuantexiao2.csb", "animation0",
                                              {.position = {17.5f, 17.5f}, .loop = true})) {
            mark->setTag(MarkTag);
            // The bar may have been slid away while the reply was on its way.
            mark->setVisible(!outOfView());
        }
    });
}

void MapMeritBar::featMoveCallBack() {
    auto& arrow = _screen.bind<engine::Button>("_featScaleButton");
    const bool out = outOfView();
    if (out)
        arrow.setImages("UI_zim_shensuo2_1.png", "UI_zim_shensuo2_2.png");
    else
        arrow.setImages("UI_zim_shensuo1_1.png", "UI_zim_shensuo1_1.png");
    if (engine::Node* mark = _markHolder.childByTag(MarkTag)) mark->setVisible(!out);
}

} // namespace velmora
