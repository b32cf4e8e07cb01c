#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Widget.h"

namespace velmora::engine {

/// A number written in a picture font.
class Digits : public Widget {
public:
    /// In `pattern`, "{}" stands for the digit, or for the decimal code of any other character.
    explicit Digits(std::string pattern, std::string_view text = {}, float gap = 0);

    std::string_view kind() const override { return "Digits"; }

    const std::string& string() const { return _string; }
    void setString(std::string_view text);

protected:
    Node* copy() const override { return new Digits(*this); }
    void draw(const Pen& pen) override;

private:
    std::string _pattern;
    std::string _string;
    std::vector<const SpriteFrame*> _frames;
    float _gap;
};

} // namespace velmora::engine
