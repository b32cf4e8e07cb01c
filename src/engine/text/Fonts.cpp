/*
 * Resolves a font and a letter to metrics and to a glyph in the atlas, caching both. `metricsOf`
 * looks for a face in the font's own file and then in the fallbacks, in the order they were added.
 * `glyph` adds the pixel size and the outline to the key and rasterises only what is new. Glyphs
 * point into the atlas, so the two are emptied together.
 */
#include "engine/text/Fonts.h"

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/text/GlyphAtlas.h"

namespace velmora::engine {
namespace {

constexpr size_t MostAtlasPages = 6;
constexpr int LargestPixelSize = 400;

} // namespace

struct Fonts::Store {
    struct Named {
        std::string name;
        std::filesystem::path file;
    };
    struct Metrics {
        FontFace* face; ///< null when no font has the letter
        float advance;
    };

    std::vector<Named> named;
    std::vector<std::filesystem::path> fallbacks;
    // `Metrics` keeps pointers to these faces, which a map leaves in place as it grows.
    std::map<std::filesystem::path, FontFace> faces;
    std::unordered_map<uint64_t, Metrics> metrics;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::set<char32_t> missing;
    GlyphAtlas atlas;

    // A code point needs at most 21 bits, so the font sits above it: font 1 and U+0041 give
    // 0x1000041. The result fits in 32 bits, and `glyph` uses the bits above.
    static uint64_t key(FontId font, char32_t letter) { return uint64_t(font) << 24 | letter; }

    FontFace* faceWith(FontId font, char32_t letter) {
        if (font >= named.size()) throw Error("no font is defined");
        auto candidates = fallbacks;
        candidates.insert(candidates.begin(), named[font].file);
        for (const auto& file : candidates)
            if (FontFace& face = faces.try_emplace(file, file).first->second; face.has(letter)) return &face;
        logInfo("no font has U+{:04X}", uint32_t(letter));
        missing.insert(letter);
        return nullptr;
    }

    const Metrics& metricsOf(FontId font, char32_t letter) {
        if (const auto known = metrics.find(key(font, letter)); known != metrics.end()) return known->second;
        FontFace* face = faceWith(font, letter);
        // A null face is cached as well, with half the font size as the advance, so a missing
        // letter is searched for and logged once per font.
        return metrics[key(font, letter)] = {face, face ? face->advance(letter) : 0.5f};
    }
};

Fonts::Fonts() : _store(std::make_unique<Store>()) {}
Fonts::~Fonts() = default;

void Fonts::define(std::string name, const std::filesystem::path& file) {
    _store->named.push_back({std::move(name), file});
}

void Fonts::addFallback(const std::filesystem::path& file) {
    _store->fallbacks.push_back(file);
}

FontId Fonts::id(std::string_view name) const {
    const auto& named = _store->named;
    const auto found = std::ranges::find(named, name, &Store::Named::name);
    if (found == named.end()) throw Error("missing font {}", name);
    // Names of one file share their letters.
    return FontId(std::ranges::find(named, found->file, &Store::Named::file) - named.begin());
}

float Fonts::advance(FontId font, char32_t letter) {
    return _store->metricsOf(font, letter).advance;
}

const Glyph& Fonts::glyph(FontId font, char32_t letter, int pixelSize, float outline) {
    pixelSize = std::clamp(pixelSize, 1, LargestPixelSize);
    // Outlines are rounded to quarter pixels so that close ones share a glyph: 1.3 gives 5.7, cut
    // to 5 quarters or 1.25 pixels. The cap of 100 quarters is 25 pixels.
    const auto quarters = uint64_t(std::clamp(outline * 4 + 0.5f, 0.f, 100.f));
    const auto [entry, added] =
        _store->glyphs.try_emplace(quarters << 48 | uint64_t(pixelSize) << 32 | Store::key(font, letter));
    // A letter without a face keeps the empty glyph just inserted, so it is not tried again before
    // `trim` clears it.
    if (added)
        if (FontFace* face = _store->metricsOf(font, letter).face)
            entry->second = _store->atlas.add(face->rasterise(letter, pixelSize), float(quarters) / 4);
    return entry->second;
}

void Fonts::trim() {
    if (_store->atlas.pageCount() <= MostAtlasPages) return;
    _store->glyphs.clear();
    _store->atlas = {};
}

const std::set<char32_t>& Fonts::missingLetters() const {
    return _store->missing;
}

} // namespace velmora::engine
