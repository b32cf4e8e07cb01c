#include "main/UI/Framework/BroadcastText.h"

#include "app/config/Edition.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int MostMarkers = 4;
constexpr int ForgingTemplate = 5, RulerKilledTemplate = 24;
/// A number up to the first is an amount, one above the second an item, and any other a unit.
constexpr int GreatestAmount = 2000, GreatestUnitId = 15000;
constexpr int FirstRulerCode = 30;

constexpr std::array Countries{"蜀国", "魏国", "吴国"};
constexpr std::array Rulers{"刘备", "曹操", "孙权"};

Color colorOf(std::string_view code) {
    if (code == "11") return color::Red;
    if (code == "12") return {255, 250, 0};
    if (code == "13") return {0, 250, 0};
    return color::White;
}

size_t sideOf(int number, const BroadcastRecord& record) {
    return size_t(record.guid == RulerKilledTemplate ? number - FirstRulerCode : number);
}

void addNamed(RichText& line, const auto& row) {
    line.addText(_T(row.name), GetQualityColor(row.quality));
}

/// A value that names no row of its table is drawn as its number.
void addSubject(RichText& line, int number, const BroadcastRecord& record) {
    if (number > GreatestUnitId) {
        if (const auto* item = tables()._PropDataManager.find(number)) return addNamed(line, *item);
    } else if (number > GreatestAmount) {
        const int unit = record.guid == ForgingTemplate ? number - 1 : number;
        if (const auto* row = tables()._CharacterDataManager.find(unit)) return addNamed(line, *row);
    }
    const bool isRuler =
        record.guid == RulerKilledTemplate && number <= GreatestAmount && sideOf(number, record) < Rulers.size();
    line.addText(isRuler ? _T(Rulers[sideOf(number, record)]) : std::to_string(number), GetQualityColor(1));
}

/// `marker` is what stands between "#" and ">", and `place` counts the markers from 0.
void addMarker(RichText& line, std::string_view marker, size_t place, const BroadcastRecord& record) {
    if (marker == "id" || marker == "max") {
        if (!record.ids.empty()) addSubject(line, record.ids.front(), record);
        return;
    }
    const std::string_view code = marker.substr(0, 2), word = marker.substr(code.size());
    const Color color = colorOf(code);
    if (word == "name") {
        // A lord's name, as he wrote it: in "tw" the text map would convert one that is also a text of the game.
        line.addVerbatim(record.name, color);
    } else if (const size_t tag = word.find("vip"); tag != word.npos) {
        line.addText(word.substr(0, tag), color);
        addVipBadge(line, record.vip);
        line.addText(word.substr(tag + 3), color);
    } else if (word == fmt::format("country{}", place + 1) && place < record.ids.size() &&
               sideOf(record.ids[place], record) < Countries.size()) {
        line.addText(_T(Countries[sideOf(record.ids[place], record)]), color);
    } else {
        line.addText(word, color);
    }
}

} // namespace

Owned<RichText> SplitBroad(std::string_view source, const BroadcastRecord& record, float fontSize) {
    // The edition's own wording keeps the markers where they stand.
    const std::string translated = _T(source);
    std::string_view pattern = translated;
    auto line = make<RichText>();
    line->setFontSize(fontSize);
    if (pattern.find('#') == pattern.npos) {
        line->addText(pattern, color::Red);
        return line;
    }
    for (size_t place = 0; place < MostMarkers; ++place) {
        const size_t start = pattern.find('#'), end = pattern.find('>', start);
        line->addText(end == pattern.npos ? pattern : pattern.substr(0, start));
        if (end == pattern.npos) break;
        addMarker(*line, pattern.substr(start + 1, end - start - 1), place, record);
        pattern.remove_prefix(end + 1);
    }
    return line;
}

} // namespace velmora
