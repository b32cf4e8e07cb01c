#pragma once

#include "engine/widgets/Text.h"

namespace velmora::engine {

/// A text built from runs of different colours and sizes, and from pictures. "\n" starts a new line.
class RichText : public Text {
public:
    std::string_view kind() const override { return "RichText"; }

    void clear() { setVerbatim({}); }
    /// Without a colour or a size, the run takes the text's own.
    RichText& addText(std::string_view text, std::optional<Color> color = {}, float fontSize = 0);
    /// Without the text filter, for what the player has typed, such as his name.
    RichText& addVerbatim(std::string_view text, std::optional<Color> color = {});
    /// Without a height, the picture keeps its own.
    RichText& addImage(std::string_view image, float height = 0);

protected:
    Node* copy() const override { return new RichText(*this); }
};

} // namespace velmora::engine
