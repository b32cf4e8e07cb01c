/*
 * Opens the features reached from several places in the UI, so that the same condition guards each
 * shared way. An opener whose condition fails mostly shows a tip and opens nothing.
 */
#include "main/UI/City/Destinations.h"

#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Navigation/LoadingArguments.h"
#include "main/UI/Toolkit/Palace.h"
#include "protocol/messages/Shop.h"

namespace velmora {

bool isFeatureOpen(GuideFeature feature) {
    return session().gGuideOpen.contains(feature);
}

void openAfterStage(int stage, UIType type) {
    GetPlayer().hasCleared(stage) ? OpenUI(type) : CreateTipAction(formatText("通过关卡%d可开启", stage));
}

void openAtLevel(int level, UIType type) {
    GetPlayer()._Level >= level ? OpenUI(type) : CreateTipAction(formatText("%d级开启", level));
}

void openDrillGround() {
    openAfterStage(6, UIType_TrainUI);
}

void openArena() {
    if (!GetPlayer().hasCleared(ArenaStage)) return CreateTipAction("第10关后开启");
    OpenUI(UIType_ShaChangDianBing);
}

void openPalace() {
    if (!GetPlayer().hasCleared(PalaceStage)) return CreateTipAction(formatText("通过关卡%d可开启", PalaceStage));
    // The palace opens with its holders.
    openPalaceScreen();
}

void openActivity(ActivityPage page) {
    if (page == ActivityPage::RedPacket && !hasUIScreen(UIType_UIRedPacket)) return CreateTipAction("暂未开放");
    // The page's number is the tab: SignIn is 4 and RedPacket 7.
    OpenUI(UIType_UIActivity, {.tab = int(page)});
}

void openVip() {
    // The request is tied to no screen, so the reply still opens the VIP screen after the caller
    // has closed, as the assistant does before it jumps.
    SendMsg<msg::VipRecharge>({}, engine::Lifetime::forever(), onSuccess([](const msg::VipRecharge::Reply& reply) {
                                  OpenUI(UIType_VipUI, {.giftClaimable = reply.giftClaimable != 0});
                              }));
}

void openWorldMap() {
    // Checked before the city is unloaded; otherwise a refusal would leave the player without
    // either screen.
    if (!checkUIAvailable(UIType_WorldMap)) return;
    UnloadUI(UIType_MaincityUI);
    OpenUI(UIType_LoadingUI, {.target = LoadingTarget::WorldMap});
}

void setLit(Node& node, bool lit) {
    node.setTint(lit ? engine::color::White : Color{77, 77, 77});
}

} // namespace velmora
