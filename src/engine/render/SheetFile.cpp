/*
 * Turns the XML of a sheet into sprite frames that all point at one texture. The root is checked
 * first and yields the density, by which each frame's lengths are then divided, while its pixel
 * rectangle stays in texture pixels. The frames hold a plain pointer, so the texture must outlive
 * them.
 */
#include "engine/render/SheetFile.h"

#include "engine/base/Numbers.h"
#include "engine/files/XmlElement.h"
#include "engine/render/Texture.h"

namespace velmora::engine {
namespace {

SpriteFrame parseFrame(const XmlElement& element, float density, Texture& texture) {
    const auto [x, y, width, height] = parseNumbers<int, 4>(element.require("rect"));
    // Subtracting from the texture's size instead of adding to x or y cannot overflow, since both
    // are known not to be negative by then.
    if (x < 0 || y < 0 || width < 1 || height < 1 || width > texture.width() - x || height > texture.height() - y)
        throw Error("the frame lies outside its image");

    std::array<float, 2> source{float(width), float(height)};
    if (const auto text = element.find("source")) source = parseNumbers<float, 2>(*text);
    if (source[0] < float(width) || source[1] < float(height)) throw Error("the source is smaller than the frame");
    // The offset counts from the source's top left, but content is placed from the bottom: a frame
    // 40 high, 10 below the top of a source 100 high, starts at 100 - 10 - 40 = 50.
    const auto offset = parseNumbers<float, 2>(element.find("offset").value_or("0,0"));
    const auto slice = parseNumbers<float, 4>(element.find("slice").value_or("0,0,0,0"));

    return {.name = std::string(element.require("name")),
            .texture = &texture,
            .pixels = {x, y, width, height},
            .size = {source[0] / density, source[1] / density},
            .content = {Vec2{offset[0], source[1] - offset[1] - float(height)} / density,
                        {float(width) / density, float(height) / density}},
            .slice = {slice[0] / density, slice[1] / density, slice[2] / density, slice[3] / density}};
}

} // namespace

std::vector<SpriteFrame> parseSheet(std::string_view file, std::string_view xml, Texture& texture) {
    const XmlElement sheet = XmlElement::parse(file, xml);
    const float density = sheet.located([&] {
        const auto value = parseNumber<float>(sheet.find("density").value_or("1"));
        // Every length is divided by the density, so zero must not get through.
        if (sheet.name != "Sheet" || value <= 0) throw Error("not a sheet");
        return value;
    });
    std::vector<SpriteFrame> frames;
    for (const XmlElement& element : sheet.children)
        frames.push_back(element.located([&] { return parseFrame(element, density, texture); }));
    return frames;
}

} // namespace velmora::engine
