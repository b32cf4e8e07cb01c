/*
 * Creates pictures on a node, scales them and picks the colour that goes with a quality.
 */
#include "main/UI/Toolkit/Sprites.h"

#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;

Sprite& createSprite(Node& parent, std::string_view image, Vec2 position, int zOrder) {
    Sprite& sprite = parent.addChild(make<Sprite>(image), zOrder);
    sprite.setPosition(position);
    return sprite;
}

void fitInto(Node& picture, float side) {
    // The floor of 1 avoids dividing by zero for an empty picture. At side 60, one of 120 x 80
    // gets scale 0.5.
    picture.setScale(side / std::max({picture.size().width, picture.size().height, 1.f}));
}

Color qualityColor(int quality) {
    // The fallback is dereferenced on every call, so quality 1 must have a colour.
    return GetQualityColor(quality).value_or(*GetQualityColor(1));
}

} // namespace velmora
