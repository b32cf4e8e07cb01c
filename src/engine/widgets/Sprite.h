#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Widget.h"

namespace velmora::engine {

/// A picture. It takes the size of each picture it is given, until `stretch` fixes its size.
class Sprite : public Widget {
public:
    Sprite() = default;
    explicit Sprite(std::string_view image) { setImage(image); }

    std::string_view kind() const override { return "Sprite"; }

    /// A frame or a file, as `Images::frame` takes them. Throws when there is none.
    void setImage(std::string_view image);
    void setFrame(const SpriteFrame* frame);
    const SpriteFrame* frame() const { return _frame; }

    /// Stretches this and later pictures to a size; frames with borders stretch as nine-slices.
    void stretch(Size size);

    /// Mirrors the picture but not the children.
    void setFlipped(bool x, bool y = false);
    bool flippedX() const { return _flipX; }
    bool flippedY() const { return _flipY; }
    void setBlend(Blend blend) { _blend = blend; }
    void setGray(bool gray);
    bool gray() const { return _gray; }
    /// Takes the alpha from another picture; an empty name removes the mask.
    void setMask(std::string_view image);

protected:
    Node* copy() const override { return new Sprite(*this); }
    void draw(const Pen& pen) override;

private:
    void applyEffects();

    const SpriteFrame* _frame = nullptr;
    const SpriteFrame* _mask = nullptr;
    const SpriteFrame* _drawn = nullptr;
    Blend _blend = Blend::Normal;
    bool _stretched = false;
    bool _flipX = false;
    bool _flipY = false;
    bool _gray = false;
};

} // namespace velmora::engine
