#include "main/UI/War/BossRewards.h"

#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/Formatting.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int RowBase = 17, LastRow = 48, ItemPlaces = 10, LastOwnRowPlace = 31;
constexpr int TenThousand = 10000, Large = 100000;

std::string tenThousands(int copper) {
    return formatText("%d万", copper / TenThousand);
}

} // namespace

BossRankReward bossRankReward(int rank) {
    if (rank <= 0) return {};
    const int row = std::min(RowBase + rank, LastRow);
    const EventAwardRow& award = tables()._EventawardDataManager.at(row);
    if (rank <= ItemPlaces) return {row, award.itemid[0], award.quantity[0], award.quantity[1]};
    return {row, 0, 0, award.quantity[0]};
}

std::string panelCopper(int rank, int copper) {
    if (rank <= 0) return "0";
    if (rank > LastOwnRowPlace || copper >= Large) return tenThousands(copper);
    return std::to_string(copper);
}

std::string rankingCopper(int copper) {
    return copper > Large ? tenThousands(copper) : std::to_string(copper);
}

std::string teleportsLeft(int used) {
    return formatText("立刻前往%d/5", std::max(0, BossTeleports - used));
}

} // namespace velmora
