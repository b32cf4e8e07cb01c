/*
 * Picks what moves behind a loading screen: mostly a lesson, otherwise a hero drawn by id, with
 * the lesson again as the fallback.
 */
#include "main/UI/Login/LoadingBackdrop.h"

#include "app/config/Edition.h"
#include "engine/base/Random.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/UI/Framework/Layouts.h"

namespace velmora {
namespace {

using engine::Layout, engine::Owned, engine::rng;

constexpr int LessonPercent = 70;
constexpr int LessonCount = 4;
constexpr int FirstHero = 5591;
constexpr int LastHero = 5765;
constexpr engine::Vec2 LessonCentre{480, 300};
constexpr engine::Vec2 HeroFeet{480, 160};

} // namespace

Owned<Layout> createCounterLesson() {
    auto lesson = createCsbBind(_TC("T_dd_kezhi"));
    lesson->setPosition(LessonCentre);
    lesson->play(fmt::format("kezhi{}", rng().between(1, LessonCount)), true);
    return lesson;
}

Owned<Layout> createLoadingBackdrop() {
    // Draws of 0 to 69 give a lesson.
    if (rng().between(0, 100) < LessonPercent) return createCounterLesson();
    // Not every id in the range need have a row or a body picture; such a draw ends as a lesson,
    // so the caller gets a layout either way.
    const auto* hero = tables()._CharacterDataManager.find(rng().between(FirstHero, LastHero));
    if (!hero || hero->bodyImage == 0) return createCounterLesson();

    auto figure = createCsbBind(fmt::format("csb/quanshenxiang/{}.csb", hero->bodyImage));
    figure->setPosition(HeroFeet);
    // Drawn behind the figure, which stands on it.
    figure->add<engine::Sprite>("#dais.png").setZOrder(-1);
    figure->play("animation0", true);
    return figure;
}

} // namespace velmora
