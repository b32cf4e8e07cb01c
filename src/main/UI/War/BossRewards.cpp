/*
 * Turns a place in the boss's damage ranking into its reward, and the boss's state, the flights
 * used and the server's refusals into the texts the player sees. The checks made before a request
 * and the refusals that come after it share the same tips, so both read alike.
 */
#include "main/UI/War/BossRewards.h"

#include "main/Config/TableDataManager.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "protocol/messages/War.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int LastOwnRowPlace = 31;
constexpr int TenThousand = 10000, Large = 100000;
/// As the boss's panel names a dead boss.
constexpr const char* FallenTip = "魔王伏诛";
constexpr const char* SpentTip = "飞行次数已用完";

/// Whether the boss stands, as the server last told: after its rank reward is taken nothing of it is known.
bool bossStands() {
    const auto& boss = GetMapData()._bossState;
    return boss && boss->hp > 0;
}

std::string tenThousands(int copper) {
    // Integer division drops the remainder: 123456 gives "12万".
    return formatText("%d万", copper / TenThousand);
}

} // namespace

BossRankReward bossRankReward(int rank) {
    // Places start at 1, so a rank of 0 or less returns before the table lookup.
    if (rank <= 0) return {};
    const int row = bossRankAwardRow(rank);
    const EventAwardRow& award = tables()._EventawardDataManager.at(row);
    // The quantity columns shift: with an item the copper is second, without one it is first.
    if (rank <= BossItemPlaces) return {row, award.itemid[0], award.quantity[0], award.quantity[1]};
    return {row, 0, 0, award.quantity[0]};
}

std::string panelCopper(int rank, int copper) {
    if (rank <= 0) return "0";
    // Copper 25000 is written in full at place 31, but as "2万" at place 32.
    if (rank > LastOwnRowPlace || copper >= Large) return tenThousands(copper);
    return std::to_string(copper);
}

std::string rankingCopper(int copper) {
    // Exactly 100000 is still written in full here, unlike on the panel.
    return copper > Large ? tenThousands(copper) : std::to_string(copper);
}

std::string teleportsLeft(int used) {
    return formatText("立刻前往%d/%d", std::max(0, BossTeleports - used), BossTeleports);
}

std::optional<std::string> flightBarred(int used) {
    // The fallen boss is tested first, so that tip wins even when the flights are spent too.
    if (!bossStands()) return FallenTip;
    if (used >= BossTeleports) return SpentTip;
    return std::nullopt;
}

std::optional<std::string> buffBarred() {
    return fightBarred();
}

std::optional<std::string> fightBarred() {
    if (!bossStands()) return FallenTip;
    return std::nullopt;
}

std::string buffRefused(int32_t result) {
    return result == msg::BossAttackBuff::BossFallen ? FallenTip : "鼓舞失败";
}

std::string flightRefused(int32_t result) {
    switch (result) {
    case msg::MapTeleport::BossFallen: return FallenTip;
    case PacketState::GX_EMORE: return SpentTip;
    default: return "飞行失败";
    }
}

} // namespace velmora
