#include "engine/render/Images.h"

#include "engine/base/Numbers.h"
#include "engine/base/Signal.h"
#include "engine/base/StringMap.h"
#include "engine/files/Files.h"
#include "engine/render/DrawList.h"
#include "engine/render/Effects.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SheetFile.h"

#include <malloc.h>

namespace velmora::engine {
namespace {

constexpr std::string_view FrameIndex = "frames.index";
/// Enough for the city's backdrop and a few screens' backdrops, which take longer to decode than a frame lasts and are
/// shown again soon after a screen closes; more would bring a battle near its memory budget.
constexpr size_t DefaultKeptBytes = 32 << 20;
/// Of the pixels that go up ahead in a frame, the part that pictures just outside the view may take.
constexpr size_t NearShareDivisor = 4;
constexpr std::string_view SheetEnding = ".plist";
constexpr std::string_view GrayMark = "gray:";

std::string imageFileOf(std::string_view file) {
    if (!file.ends_with(SheetEnding)) return std::string(file);
    file.remove_suffix(SheetEnding.size());
    return std::string(file) + ".png";
}

bool isFileName(std::string_view name) {
    return !name.starts_with('#') && name.find('/') != name.npos;
}

std::string_view withoutMark(std::string_view name) {
    return name.substr(name.starts_with('#'));
}

/// A broken image is reported when it is first needed, and drawn as nothing.
Texture::Source fileSource(std::filesystem::path path, ImageHeader header) {
    return [=] {
        const ImageDecoder* decoder = imageDecoder();
        if (!decoder) throw Error("{} cannot be decoded: no image decoder is installed", path.string());
        Bitmap bitmap = decoder->decode(path);
        if (bitmap.width != header.width || bitmap.height != header.height)
            throw Error("{} has changed its size", path.string());
        return bitmap;
    };
}

/// Decoded pictures are megabytes each, short-lived, and made on threads of their own. The allocator's sliding
/// threshold would soon keep such blocks inside its arenas, and each decoding thread would get an arena that keeps
/// what was freed in it, so that every arena ends up holding a few pictures' worth of nothing. A fixed threshold maps
/// each large block on its own and unmaps it when it is freed, and all threads share two arenas.
void tuneAllocator() {
    constexpr int LargeBlock = 4 << 20, Arenas = 2;
    [[maybe_unused]] static const bool once = mallopt(M_MMAP_THRESHOLD, LargeBlock) && mallopt(M_ARENA_MAX, Arenas);
}

struct Preload {
    Texture* texture = nullptr;
    Lifetime owner;
    Callback done;

    bool ready() const { return !texture || !texture->decoding(); }
};

struct Preparation {
    std::vector<Texture*> textures;
    Lifetime owner;
    Callback done;

    bool ready(bool framesDrawn) const {
        return std::ranges::none_of(textures, [&](const Texture* texture) {
            return texture->decoding() || texture->awaitsOrigin() || (framesDrawn && !texture->uploaded());
        });
    }
};

} // namespace

struct Images::Cache {
    /// What `forget` drops. The frames and textures themselves stay, since nodes point at them.
    struct Names {
        StringMap<const SpriteFrame*> files;
        StringMap<const SpriteFrame*> frames;
        std::set<std::string, std::less<>> sheets;
        std::optional<StringMap<std::string>> sheetOfFrame;
    } names;

    std::deque<Texture> textures;
    std::deque<SpriteFrame> frames;
    std::map<const Texture*, Texture*> grayTextures;
    std::map<const SpriteFrame*, const SpriteFrame*> grayFrames;
    std::map<std::pair<const SpriteFrame*, const SpriteFrame*>, const SpriteFrame*> maskedFrames;
    std::set<std::string, std::less<>> pinnedFiles;
    StringMap<std::string> twinSheetOf;
    std::set<std::string, std::less<>> twinSheets;
    std::set<const SpriteFrame*> twinFrames;
    std::set<std::string, std::less<>> lettered;
    std::map<const Texture*, std::string> letteredTextures;
    std::vector<std::string> untwinned;
    /// The twin sheets that each sheet brought with it.
    StringMap<std::vector<std::string>> twinsOfSheet;
    std::set<Texture*> doomed;
    /// What a purge found off the screen: the most recently shown stay, as far as `keptBytes` allows.
    std::set<Texture*> swept;
    size_t keptBytes = DefaultKeptBytes;
    uint64_t frame = 0;
    std::vector<Preload> preloads;
    std::vector<Preparation> preparations;
    /// Pictures just outside the last frame that are not on the graphics side yet.
    std::vector<Texture*> near;
    bool decodesAhead = true;

    bool awaited(const Texture* texture) const {
        return std::ranges::any_of(preparations, [&](const Preparation& preparation) {
            return std::ranges::find(preparation.textures, texture) != preparation.textures.end();
        });
    }

    const SpriteFrame& wholeFile(std::string_view file) {
        if (const auto known = names.files.find(file); known != names.files.end()) return *known->second;
        const auto path = files().locate(file);
        const ImageHeader header = readImageHeader(path);
        Texture& texture = textures.emplace_back(header.width, header.height, fileSource(path, header));
        const Size size{float(header.width) / header.density, float(header.height) / header.density};
        frames.push_back({std::string(file), &texture, {0, 0, header.width, header.height}, size, {{}, size}});
        if (lettered.contains(file)) letteredTextures.emplace(&texture, file);
        return *(names.files[std::string(file)] = &frames.back());
    }

    Texture* textureIfKnown(std::string_view file) const {
        const auto known = names.files.find(imageFileOf(file));
        return known == names.files.end() ? nullptr : known->second->texture;
    }

    const std::string* sheetHolding(std::string_view frame) {
        if (!names.sheetOfFrame) {
            auto& index = names.sheetOfFrame.emplace();
            const std::string text = files().exists(FrameIndex) ? files().read(FrameIndex) : "";
            for (const auto line : splitAt(text, '\n'))
                if (const size_t tab = line.find('\t'); tab != line.npos)
                    index.emplace(line.substr(0, tab), line.substr(tab + 1));
        }
        const auto entry = names.sheetOfFrame->find(frame);
        return entry == names.sheetOfFrame->end() ? nullptr : &entry->second;
    }
};

Images::Images() : _cache(std::make_unique<Cache>()) {
    tuneAllocator();
    installedImageDecoder(); // first, so that it outlives the threads that decode the pictures
}
Images::~Images() = default;

const SpriteFrame& Images::frame(std::string_view name) {
    if (isFileName(name)) return _cache->wholeFile(name);
    name = withoutMark(name);
    const auto& frames = _cache->names.frames;
    if (const auto known = frames.find(name); known != frames.end()) return *known->second;
    if (const auto* sheet = _cache->sheetHolding(name)) loadSheet(*sheet);
    if (const auto known = frames.find(name); known != frames.end()) return *known->second;
    throw Error("missing frame {}", name);
}

bool Images::exists(std::string_view name) {
    if (isFileName(name)) return files().exists(name);
    return _cache->names.frames.contains(withoutMark(name)) || _cache->sheetHolding(withoutMark(name));
}

void Images::loadSheet(std::string_view frameList) {
    if (_cache->names.sheets.contains(frameList)) return;
    const std::string xml = files().read(frameList);
    const bool twin = _cache->twinSheets.contains(frameList);
    std::vector<std::string> twins;
    for (SpriteFrame& frame : parseSheet(frameList, xml, *_cache->wholeFile(imageFileOf(frameList)).texture)) {
        const SpriteFrame& kept = _cache->frames.emplace_back(std::move(frame));
        const SpriteFrame*& named = _cache->names.frames[kept.name];
        if (twin) _cache->twinFrames.insert(&kept);
        if (const auto other = _cache->twinSheetOf.find(kept.name); !twin && other != _cache->twinSheetOf.end()) {
            if (std::ranges::find(twins, other->second) == twins.end()) twins.push_back(other->second);
            if (named && _cache->twinFrames.contains(named)) continue;
        }
        named = &kept;
    }
    _cache->names.sheets.emplace(frameList);
    for (const auto& other : twins)
        loadSheet(other);
    if (!twins.empty()) _cache->twinsOfSheet[std::string(frameList)] = std::move(twins);
}

void Images::useTwins(std::string_view twinIndex, std::string_view letteredIndex) {
    const std::string twins = files().exists(twinIndex) ? files().read(twinIndex) : "";
    for (const auto line : splitAt(twins, '\n'))
        if (const size_t tab = line.find('\t'); tab != line.npos) {
            _cache->twinSheetOf.insert_or_assign(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
            _cache->twinSheets.emplace(line.substr(tab + 1));
        }
    const std::string lettered = files().exists(letteredIndex) ? files().read(letteredIndex) : "";
    for (const auto line : splitAt(lettered, '\n'))
        if (!line.empty()) _cache->lettered.emplace(line);
}

std::vector<std::string> Images::takeUntwinned() {
    return std::exchange(_cache->untwinned, {});
}

const SpriteFrame& Images::gray(const SpriteFrame& frame) {
    const SpriteFrame*& result = _cache->grayFrames[&frame];
    if (!result) {
        Texture& original = *frame.texture;
        Texture*& texture = _cache->grayTextures[&original];
        if (!texture) texture = &_cache->textures.emplace_back(original, grayed);
        _cache->frames.emplace_back(frame).texture = texture;
        result = &_cache->frames.back();
    }
    return *result;
}

const SpriteFrame& Images::masked(const SpriteFrame& frame, const SpriteFrame& mask) {
    const SpriteFrame*& result = _cache->maskedFrames[{&frame, &mask}];
    if (!result) {
        SpriteFrame& cut = _cache->frames.emplace_back(frame);
        cut.pixels.x = cut.pixels.y = 0;
        cut.texture = &_cache->textures.emplace_back(cut.pixels.width, cut.pixels.height, maskedSource(frame, mask));
        result = &cut;
    }
    return *result;
}

void Images::preload(std::string_view file, Lifetime owner, Callback done) {
    Preload preload{.owner = std::move(owner), .done = std::move(done)};
    guarded([&] {
        if (file.ends_with(SheetEnding)) loadSheet(file);
        preload.texture = _cache->wholeFile(imageFileOf(file)).texture;
        _cache->doomed.erase(preload.texture);
        _cache->swept.erase(preload.texture);
        if (_cache->decodesAhead) preload.texture->decodeAhead();
    });
    _cache->preloads.push_back(std::move(preload));
}

bool Images::prepare(std::span<const std::string> files, std::span<const DrawList* const> lists, Lifetime owner,
                     Callback done) {
    if (!_cache->decodesAhead) return false;
    Preparation preparation{.owner = std::move(owner), .done = std::move(done)};
    const auto add = [&](Texture* texture) {
        if (!texture || texture->uploaded() ||
            std::ranges::find(preparation.textures, texture) != preparation.textures.end())
            return;
        texture->shownOnFrame = _cache->frame;
        _cache->doomed.erase(texture);
        _cache->swept.erase(texture);
        texture->decodeAhead();
        preparation.textures.push_back(texture);
    };
    for (std::string_view file : files)
        guarded([&] {
            const bool grey = file.starts_with(GrayMark);
            if (grey) file.remove_prefix(GrayMark.size());
            if (file.ends_with(SheetEnding)) loadSheet(file);
            const SpriteFrame& picture =
                file.ends_with(SheetEnding) ? _cache->wholeFile(imageFileOf(file)) : frame(file);
            // The twin is known before its origin decodes, which makes it from the same pixels.
            Texture* const twin = grey ? gray(picture).texture : nullptr;
            add(picture.texture);
            if (twin) add(twin);
            if (const auto twins = _cache->twinsOfSheet.find(file); twins != _cache->twinsOfSheet.end())
                for (const auto& twin : twins->second)
                    add(_cache->wholeFile(imageFileOf(twin)).texture);
        });
    for (const DrawList* list : lists)
        for (const auto& batch : list->batches())
            add(batch.texture);
    if (preparation.textures.empty()) return false;
    _cache->preparations.push_back(std::move(preparation));
    return true;
}

std::string Images::grayOf(std::string_view name) {
    return fmt::format("{}{}", GrayMark, name);
}

void Images::uploadAhead(const std::function<size_t(Texture&, size_t)>& upload, size_t pixels) {
    // Making a picture on the graphics side clears all of its pixels there, which costs about as much as writing them.
    // So a picture is made only with what is left of the share to pay for that, or with the whole share, and its rows
    // go up with the rest: no frame makes two large pictures, or one after the rows of another.
    const auto send = [&](Texture& texture, size_t most, size_t share) -> size_t {
        if (most == 0 || texture.decoding() || texture.awaitsOrigin() || texture.uploaded()) return 0;
        const size_t making = texture.upload ? 0 : size_t(texture.width()) * size_t(texture.height());
        if (making > most && most < share) return 0;
        return std::min(most, making + upload(texture, most - std::min(most, making)));
    };
    // What may scroll into view goes up slowly, so that the frames of a drag stay light.
    const size_t whole = pixels, nearShare = pixels / NearShareDivisor;
    for (const Preparation& preparation : _cache->preparations)
        for (Texture* texture : preparation.textures)
            pixels -= send(*texture, pixels, whole);
    size_t share = std::min(pixels, nearShare);
    for (Texture* texture : _cache->near)
        share -= send(*texture, share, nearShare);
}

bool Images::busy() const {
    return !_cache->preloads.empty() || std::ranges::any_of(_cache->preparations, [](const Preparation& preparation) {
        return !preparation.ready(false);
    });
}

void Images::setDecodesAhead(bool decodes) {
    _cache->decodesAhead = decodes;
}

void Images::update(bool framesDrawn) {
    for (Preload& preload : std::exchange(_cache->preloads, {})) {
        if (!preload.ready()) {
            _cache->preloads.push_back(std::move(preload));
            continue;
        }
        if (preload.texture) guarded([&] { preload.texture->settle(); });
        if (preload.owner.alive()) notify(preload.done);
    }
    for (Preparation& preparation : std::exchange(_cache->preparations, {})) {
        if (preparation.owner.alive() && !preparation.ready(framesDrawn)) {
            _cache->preparations.push_back(std::move(preparation));
            continue;
        }
        for (Texture* texture : preparation.textures)
            guarded([&] { texture->settle(); });
        if (preparation.owner.alive()) notify(preparation.done);
    }
}

void Images::pin(std::string_view file, bool pinned) {
    if (pinned)
        _cache->pinnedFiles.emplace(file);
    else
        _cache->pinnedFiles.erase(std::string(file));
}

void Images::release(std::string_view file) {
    if (Texture* texture = _cache->textureIfKnown(file)) _cache->doomed.insert(texture);
}

void Images::purge() {
    std::set<const Texture*> pinned;
    for (const auto& file : _cache->pinnedFiles)
        pinned.insert(_cache->textureIfKnown(file));
    for (Texture& texture : _cache->textures)
        if (texture.loaded() && !pinned.contains(&texture)) _cache->swept.insert(&texture);
}

bool Images::purgeDue() const {
    return !_cache->doomed.empty() || !_cache->swept.empty();
}

void Images::finishPurge(const DrawList& onScreen) {
    for (const auto& batch : onScreen.batches()) {
        _cache->doomed.erase(batch.texture);
        _cache->swept.erase(batch.texture);
    }
    std::erase_if(_cache->doomed, [&](const Texture* texture) { return _cache->awaited(texture); });
    std::erase_if(_cache->swept, [&](const Texture* texture) { return _cache->awaited(texture); });
    std::vector<Texture*> swept(_cache->swept.begin(), _cache->swept.end());
    _cache->swept.clear();
    // Of those shown on the same frame, the largest stay first, since they would take longest to decode again.
    std::ranges::sort(swept, std::greater(),
                      [](const Texture* texture) { return std::pair(texture->shownOnFrame, texture->bytes()); });
    size_t kept = 0;
    for (Texture* texture : swept) {
        kept += texture->bytes();
        if (texture->shownOnFrame == 0 || kept > _cache->keptBytes || _cache->doomed.contains(texture))
            texture->release();
    }
    for (Texture* texture : std::exchange(_cache->doomed, {}))
        texture->release();
}

void Images::noteShown(const DrawList& list) {
    ++_cache->frame;
    for (const auto& batch : list.batches()) {
        if (!batch.texture) continue;
        batch.texture->shownOnFrame = _cache->frame;
        if (const auto file = _cache->letteredTextures.find(batch.texture); file != _cache->letteredTextures.end())
            if (std::ranges::find(_cache->untwinned, file->second) == _cache->untwinned.end())
                _cache->untwinned.push_back(file->second);
    }
    _cache->near.clear();
    if (!_cache->decodesAhead) return;
    for (Texture* texture : list.nearTextures()) {
        if (texture->uploaded() || std::ranges::find(_cache->near, texture) != _cache->near.end()) continue;
        texture->decodeAhead();
        _cache->near.push_back(texture);
    }
}

void Images::setKeptBytes(size_t bytes) {
    _cache->keptBytes = bytes;
}

size_t Images::loadedBytes() const {
    size_t bytes = 0;
    for (const Texture& texture : _cache->textures)
        if (texture.loaded()) bytes += texture.bytes();
    return bytes;
}

std::string Images::summary() const {
    const auto loaded = std::ranges::count_if(_cache->textures, &Texture::loaded);
    return fmt::format("textures: {} of {} loaded, {:.2f} KB", loaded, _cache->textures.size(),
                       double(loadedBytes()) / 1024);
}

void Images::forget() {
    _cache->names = {};
    // The files may have changed, so nothing decoded from them is kept.
    purge();
    _cache->doomed.merge(_cache->swept);
}

} // namespace velmora::engine
