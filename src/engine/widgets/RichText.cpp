/*
 * Builds a text by appending runs that carry their own style; the calls can be chained.
 */
#include "engine/widgets/RichText.h"

#include "engine/render/Images.h"

namespace velmora::engine {

RichText& RichText::addText(std::string_view text, std::optional<Color> color, float fontSize) {
    append(filtered(text), {.color = color, .fontSize = fontSize});
    return *this;
}

RichText& RichText::addVerbatim(std::string_view text, std::optional<Color> color) {
    append(text, {.color = color, .verbatim = true});
    return *this;
}

RichText& RichText::addImage(std::string_view image, float height) {
    // A picture takes the place of one character in the string.
    constexpr std::string_view ObjectReplacement = "\uFFFC";
    const SpriteFrame& frame = images().frame(image);
    // A frame of 40 by 80 asked for at height 20 is scaled by 0.25, to 10 by 20.
    const float scale = height > 0 ? height / frame.size.height : 1;
    append(ObjectReplacement,
           {.picture = &frame, .pictureSize = {frame.size.width * scale, frame.size.height * scale}});
    return *this;
}

} // namespace velmora::engine
