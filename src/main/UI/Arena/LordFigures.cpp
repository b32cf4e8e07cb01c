/*
 * Draws a lord's head, standing figure and name into nodes supplied by the caller.
 */
#include "main/UI/Arena/LordFigures.h"

#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/RichTexts.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

void showHead(Sprite& picture, int heroId) {
    if (const auto* hero = tables()._CharacterDataManager.find(heroId)) picture.setImage(GetArmyIconName(*hero));
}

void showStandingFigure(Node& stand, int heroId) {
    const auto* hero = tables()._CharacterDataManager.find(heroId);
    // Leaving before the children are removed means that an unknown hero keeps the figure shown so
    // far.
    if (!hero) return;
    stand.removeChildren();
    CreateAnimation(stand, GetArmyCSBName(*hero), "Stand", {.loop = true, .speed = 0.5f});
}

void showLordName(Node& place, std::string_view name, int vip) {
    constexpr float FontSize = 14, Room = 116;
    place.removeChildren();
    auto& label = place.addChild(createRichText(name, vip, FontSize));
    label.setAnchor(engine::anchor::Center);
    // Long names shrink to fit 116 units: a width of 232 is scaled by 0.5, while one of 100 keeps
    // its size.
    label.setScale(std::min(1.f, Room / label.size().width));
}

} // namespace velmora
