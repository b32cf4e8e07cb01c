/*
 * Turns simplified text into the running edition's and lists what a "tw" screen still shows in
 * simplified script. Both entry points share one converter, built on first need, so the default
 * edition never opens OpenCC or reads the word files.
 */
#include "tools/drive/EditionText.h"

#include "app/config/BuildSettings.h"
#include "engine/Engine.h"
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Numbers.h"
#include "engine/base/Utf8.h"
#include "engine/render/Images.h"
#include "tools/drive/Survey.h"

#include <opencc.h>

#include <set>

namespace velmora::drive {
namespace {

using engine::Error;

constexpr std::string_view Configuration = "s2twp.json";
// A code point of Unicode's private use area, so it stands for no real character. Word 2 becomes
// U+E102; the area ends at U+F8FF, which leaves room for 6144 words.
constexpr char32_t FirstStandIn = 0xE100;

std::string standIn(size_t index) {
    return engine::utf8::encode(std::u32string(1, FirstStandIn + char32_t(index)));
}

struct Conversion {
    Conversion() : handle(opencc_open(Configuration.data())) {
        // OpenCC reports a failed open as -1, not as null.
        if (handle == reinterpret_cast<opencc_t>(-1)) throw Error("cannot open OpenCC's {}", Configuration);
        const auto folder = engine::installRoot() / "src/main/Config/tw";
        // The lines are views of the file's text, which must outlive them.
        const std::string handWords = engine::readFile(folder / "hand-words.txt");
        for (const auto line : engine::splitAt(handWords, '\n')) {
            const size_t tab = line.find('\t');
            if (tab != line.npos) words.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        // The longest word wins where two begin at one place.
        std::ranges::stable_sort(words, std::greater{}, [](const auto& word) { return word.first.size(); });
        for (const char32_t letter : engine::utf8::decode(engine::readFile(folder / "simplified-only.txt")))
            if (letter != '\n') simplifiedOnly.insert(letter);
    }
    ~Conversion() { opencc_close(handle); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    std::string convert(std::string_view text) const {
        std::string guarded;
        for (size_t at = 0; at < text.size();) {
            const auto word = std::ranges::find_if(
                words, [&](const auto& entry) { return text.substr(at).starts_with(entry.first); });
            if (word == words.end()) {
                // Going byte by byte is enough: in UTF-8 a whole word cannot match from the middle
                // of a character.
                guarded += text[at++];
                continue;
            }
            guarded += standIn(size_t(word - words.begin()));
            at += word->first.size();
        }
        char* converted = opencc_convert_utf8(handle, guarded.data(), guarded.size());
        if (!converted) throw Error("OpenCC cannot convert \"{}\": {}", text, opencc_error());
        // The buffer is OpenCC's, so it is copied before being freed.
        std::string result(converted);
        opencc_convert_utf8_free(converted);
        for (size_t index = 0; index < words.size(); ++index) {
            const auto code = standIn(index);
            for (size_t at = 0; (at = result.find(code, at)) != result.npos; at += words[index].second.size())
                result.replace(at, code.size(), words[index].second);
        }
        return result;
    }

    opencc_t handle;
    std::vector<std::pair<std::string, std::string>> words;
    std::set<char32_t> simplifiedOnly;
};

const Conversion& conversion() {
    static const Conversion made;
    return made;
}

} // namespace

std::string inEdition(std::string_view simplified) {
    return isTwEdition() ? conversion().convert(simplified) : std::string(simplified);
}

std::vector<std::string> simplifiedTexts() {
    std::vector<std::string> faults;
    if (!isTwEdition()) return faults;
    for (const Sighting& sighting : survey()) {
        const auto* text = dynamic_cast<const engine::Text*>(sighting.node);
        if (!text || text->verbatim()) continue;
        // A run that the player typed, such as his name within a broadcast, is shown as it came.
        for (const engine::Letter& letter : text->letters())
            if (!letter.verbatim && conversion().simplifiedOnly.contains(letter.code)) {
                faults.push_back(fmt::format("\"{}\" is shown in simplified script", text->string()));
                // One fault per text is enough, however many such letters it holds.
                break;
            }
    }
    for (const auto& name : engine::images().takeUntwinned())
        faults.push_back(fmt::format("{} is drawn with the words of the default edition", name));
    return faults;
}

} // namespace velmora::drive
