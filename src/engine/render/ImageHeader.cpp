/*
 * Finds the size and density of a PNG or JPEG picture from the start of its file, without decoding
 * pixels. The signature picks the reader, which walks the chunks or segments, and the range checks
 * at the end judge whatever it found.
 */
#include "engine/render/ImageHeader.h"

#include "engine/base/Numbers.h"

#include <fstream>

namespace velmora::engine {
namespace {

constexpr int LongestSide = 8192;
constexpr size_t HeaderBytes = 4096;

/// Zero beyond the end of the bytes.
size_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    size_t value = 0;
    for (size_t i = at; i < at + count && at + count <= bytes.size(); ++i)
        value = value << 8 | uint8_t(bytes[i]);
    return value;
}

void readDensity(std::string_view note, ImageHeader& header) {
    // A PNG note is a keyword, a zero and a text; the density may be given as either.
    const size_t at = note.rfind("density");
    if (at == note.npos || at + 8 >= note.size()) return;
    // Skips the seven letters and the one character after them, whatever it is: "density=2" leaves
    // "2". If no number follows, `from_chars` leaves the density as it was.
    note.remove_prefix(at + 8);
    std::from_chars(note.data(), note.data() + note.size(), header.density);
}

ImageHeader readPng(std::string_view bytes) {
    // The signature takes 8 bytes, and the first chunk's length and type 8 more, so the width is
    // at 16 and the height at 20.
    ImageHeader header{int(bigEndian(bytes, 16, 4)), int(bigEndian(bytes, 20, 4))};
    // A chunk's length counts only its data; the 12 are its length, type and checksum, 4 bytes
    // each.
    for (size_t at = 8; at + 8 <= bytes.size(); at += bigEndian(bytes, at, 4) + 12)
        if (bytes.substr(at + 4, 4) == "tEXt") readDensity(bytes.substr(at + 8, bigEndian(bytes, at, 4)), header);
    return header;
}

ImageHeader readJpeg(std::string_view bytes) {
    constexpr size_t Comment = 0xfffe, Baseline = 0xffc0, Progressive = 0xffc2, Scan = 0xffda;
    ImageHeader header;
    // A segment's length counts its own two bytes but not the marker, hence the 2 added.
    for (size_t at = 2; at + 4 <= bytes.size(); at += bigEndian(bytes, at + 2, 2) + 2) {
        const size_t marker = bigEndian(bytes, at, 2);
        if (marker == Scan) break;
        if (marker == Comment) readDensity(bytes.substr(at + 4, bigEndian(bytes, at + 2, 2) - 2), header);
        if (marker >= Baseline && marker <= Progressive) {
            // One byte of sample precision follows the length, and the height comes before the
            // width.
            header.height = int(bigEndian(bytes, at + 5, 2));
            header.width = int(bigEndian(bytes, at + 7, 2));
        }
    }
    return header;
}

} // namespace

ImageHeader readImageHeader(const std::filesystem::path& file) {
    std::string bytes(HeaderBytes, '\0');
    bytes.resize(size_t(std::ifstream(file, std::ios::binary).read(bytes.data(), HeaderBytes).gcount()));

    ImageHeader header;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) header = readPng(bytes);
    if (bytes.starts_with("\xff\xd8")) header = readJpeg(bytes);
    // Written as a negated range so that a density that is not a number is refused too.
    if (std::min(header.width, header.height) < 1 || std::max(header.width, header.height) > LongestSide ||
        !(header.density >= 0.1f && header.density <= 16))
        throw Error("{} is not a usable image", file.string());
    return header;
}

} // namespace velmora::engine
