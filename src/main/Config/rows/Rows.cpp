// The cells that pack lists into texts, unpacked.

#include "engine/base/Guard.h"
#include "main/Config/rows/CampaignRows.h"
#include "main/Config/rows/ItemRows.h"
#include "main/Config/rows/ShopRows.h"
#include "main/Config/rows/SkillRows.h"
#include "main/Config/rows/TextCells.h"
#include "main/Config/rows/WorldRows.h"

#include <algorithm>

namespace velmora {
namespace {

// Throws both when the tuple is too short and when the item is not a whole number. The message
// quotes the whole cell, not just the item.
int numberAt(const std::vector<std::string>& tuple, size_t index, std::string_view cell) {
    if (index < tuple.size())
        if (const auto number = toInt(tuple[index])) return *number;
    throw engine::Error("the cell \"{}\" lacks a number", cell);
}

// Zeros and items that are not whole numbers are skipped, so an empty cell and "0" both give an
// empty list.
std::vector<int> numbersOf(std::string_view list, char separator) {
    std::vector<int> numbers;
    for (const auto& item : Split(list, separator))
        if (const auto number = toInt(item); number && *number != 0) numbers.push_back(*number);
    return numbers;
}

} // namespace

// Reads the first tuple only. `SplitSet` keeps just the stretches with a comma, so the second item
// exists.
std::optional<SkillDescription> SkillRow::description() const {
    const auto tuples = SplitSet(desc);
    if (tuples.empty()) return std::nullopt;
    return SkillDescription{tuples[0][0], tuples[0][1]};
}

std::vector<std::string> SkillRow::effectLayouts() const {
    if (!isFilled(effectFile)) return {};
    const auto stem = "csb/texiao/jineng/" + effectFile;
    if (yf == 1) return {stem + ".csb", stem + "_0.csb"};
    return {stem + ".csb"};
}

ChapterCaption LevelRow::caption() const {
    const auto tuples = SplitSet(desc);
    // Text without a comma forms no tuple and becomes the first label whole.
    if (tuples.empty()) return {desc, ""};
    return {tuples[0][0], tuples[0][1]};
}

std::vector<WaveEntry> LevelRow::waves() const {
    std::vector<WaveEntry> entries;
    // A tuple with fewer than three numbers throws instead of being skipped.
    for (const auto& tuple : SplitSet(bingList))
        entries.push_back({numberAt(tuple, 0, bingList), numberAt(tuple, 1, bingList), numberAt(tuple, 2, bingList)});
    return entries;
}

std::optional<int> LevelRow::soldierIntroducedAt(int wave) const {
    const auto items = Split(newList, ',');
    // With "3,105", wave 3 gives 105 and any other wave gives nothing.
    if (items.size() < 2 || toInt(items[0]) != wave) return std::nullopt;
    return toInt(items[1]);
}

// The last matching slot wins, even if its dialog is 0, which then counts as none. A moment of 0
// matches no slot.
std::optional<int> LevelRow::dialogAt(int moment) const {
    int dialog = 0;
    for (size_t slot = 0; slot < dialoground.size(); ++slot)
        if (moment != 0 && dialoground[slot] == moment) dialog = dialogid[slot];
    return dialog != 0 ? std::optional(dialog) : std::nullopt;
}

std::vector<LineUpEntry> PVPRow::units() const {
    std::vector<LineUpEntry> entries;
    for (const auto& tuple : SplitSet(pvplist))
        entries.push_back({numberAt(tuple, 0, pvplist), numberAt(tuple, 1, pvplist)});
    return entries;
}

int PVPRow::levelOf(int armyId) const {
    const auto entries = units();
    // Searching from the end lets the last of several entries for one army decide the level.
    const auto last = std::ranges::find(entries.rbegin(), entries.rend(), armyId, &LineUpEntry::armyId);
    if (last == entries.rend()) throw engine::Error("line-up {} has no unit {}", id, armyId);
    return last->level;
}

bool PropRow::isOpenable() const {
    // Must stay in ascending order for the binary search.
    constexpr std::array openable{12, 14, 19, 20, 21, 30, 44};
    return std::ranges::binary_search(openable, subtype);
}

// "(1001)" gives 1001; text that is no whole number gives 0.
int PropRow::linkedId() const {
    return toInt(TrimString(TrimString(val1, '('), ')')).value_or(0);
}

std::optional<ItemAmount> RechargeRow::offerItem(int countryId) const {
    if (type == RechargeType::FixedOffer) return ItemAmount{itemid[0], itemnum[0]};
    // Country 0 gets the first slot whose `belong` is 1. An empty `belong` equals no number, so
    // its slot is passed over.
    if (type == RechargeType::CountryOffer)
        for (size_t slot = 0; slot < belong.size(); ++slot)
            if (belong[slot] == countryId + 1) return ItemAmount{itemid[slot], itemnum[slot]};
    return std::nullopt;
}

std::vector<std::string> VipRow::privileges() const {
    std::vector<std::string> lines;
    std::ranges::copy_if(desc, std::back_inserter(lines), isFilled);
    return lines;
}

// "[10002,20001]" gives 10002 and 20001.
std::vector<int> WorldMapRow::neighbours() const {
    return numbersOf(TrimString(TrimString(xiangling, '['), ']'), ',');
}

// Parses the cell anew on each call; keep the list from `neighbours` when testing many cells.
bool WorldMapRow::isNeighbour(int cellId) const {
    return std::ranges::count(neighbours(), cellId) > 0;
}

std::vector<int> FogRow::opensFogs() const {
    return numbersOf(openfogid, ';');
}

} // namespace velmora
