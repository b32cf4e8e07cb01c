#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Text.h"

namespace velmora::engine {

/// A picture for each state, and a title. Without a pressed picture it darkens; without a disabled one it turns grey.
/// It takes the size of its picture, until `stretch` fixes its size.
class Button : public Widget {
public:
    explicit Button(std::string_view image = {});

    std::string_view kind() const override { return "Button"; }

    /// Empty names stand for no picture.
    void setImages(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    /// The picture of the normal state, or null.
    const SpriteFrame* normalImage() const { return _normal; }
    void stretch(Size size);

    /// The title is the button's first child.
    Text& title() const { return static_cast<Text&>(*children().front()); }
    void setTitleText(std::string_view text) { title().setString(text); }
    void setTitleOffset(Vec2 offset);

    /// Shows the pressed picture without a touch, as the chosen one of several tabs does.
    void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool highlighted() const { return _highlighted; }

protected:
    Node* copy() const override { return new Button(*this); }
    void draw(const Pen& pen) override;
    void resized() override;

private:
    const SpriteFrame* _normal = nullptr;
    const SpriteFrame* _pressed = nullptr;
    const SpriteFrame* _disabled = nullptr;
    Vec2 _titleOffset;
    bool _stretched = false;
    bool _highlighted = false;
};

} // namespace velmora::engine
