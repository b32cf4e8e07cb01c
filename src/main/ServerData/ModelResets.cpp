#include "main/ServerData/ModelResets.h"

#include "main/ServerData/AssistantDataManager.h"
#include "main/ServerData/BattleServerDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GamePlayerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/MDiscountShop.h"
#include "main/ServerData/MailDataWriter.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/ServerData/TalkDataManager.h"
#include "main/ServerData/TaskServerDataManager.h"
#include "main/ServerData/Technology.h"

namespace velmora {
namespace {

/// Whom the models describe.
struct ModelOwner {
    std::optional<std::pair<int32_t, int32_t>> uidAndServer;
};

/// In place, so that references to the models stay good.
template <class... Models>
void renew() {
    ((engine::service<Models>() = Models()), ...);
}

} // namespace

void initServerManager() {
    GetTalkDataManager().init();
    GetCharacterServerDataManager().init();
    GetItemDataManager().init();
    // Pushed again only when some order waits, so a set that ran out meanwhile would be left behind.
    GetGlobalData()._badBuyOrders.clear();
    // The calls to arms are the session's: the map tells only those made after it is back.
    writeMapData()._conveneList.clear();
}

void dropSessionModels() {
    GetItemDataManager().init();
    GetCharacterServerDataManager().clearArmy();
    GetGloblDataManager().DesInstacneData();
    writeMapData().forgetLogin();
    writeMailData().forgetLogin();
    renew<TaskServerDataManager>();
}

void adoptLord(int32_t uid, int32_t serverId) {
    const std::pair lord{uid, serverId};
    const auto previous = std::exchange(engine::service<ModelOwner>().uidAndServer, lord);
    if (!previous || *previous == lord) return;

    renew<PlayerDataManager, GloblDataManager, CharacterServerDataManager, ItemDataManager, Technology,
          SevenTaskDataManager, AssistantDataManager, TalkDataManager, MailServerDataManager, TaskServerDataManager,
          BattleServerDataManager, MDiscountShop>();
    writeMapData().forgetLord();
}

} // namespace velmora
