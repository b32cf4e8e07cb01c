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
    picture.setScale(side / std::max({picture.size().width, picture.size().height, 1.f}));
}

Node& createCircleNode(Node& parent, Widget& portrait) {
    constexpr int CircleTag = 110;
    constexpr float Rim = 5;
    if (Node* earlier = parent.childByTag(CircleTag)) earlier->remove();

    const float diameter = portrait.size().width - 2 * Rim;
    Node& circle = parent.add();
    circle.setTag(CircleTag);
    circle.setSize({diameter, diameter});
    circle.setClipping(Node::Clipping::Circle);
    circle.setAnchor(anchor::Center);
    circle.setPosition(portrait.position());

    Widget& copy = circle.addChild(portrait.clone<Widget>(), 1);
    copy.setVisible(true);
    copy.setSwallowTouches(false);
    copy.setPosition(circle.size().center());
    portrait.setVisible(false);
    return circle;
}

Color qualityColor(int quality) {
    return GetQualityColor(quality).value_or(*GetQualityColor(1));
}

} // namespace velmora
