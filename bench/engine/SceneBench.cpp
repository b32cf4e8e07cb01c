/*
 * Times a step, a re-sort and the collecting of draw batches for a scene of moving sprites, with
 * set-up and reset outside the timed loop.
 */
#include "bench/Bench.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"

namespace {

using namespace velmora::engine;

/// A frame of sprites that all move and turn, and are sorted by their height on the screen.
void animatedNodes(benchmark::State& state) {
    Texture texture(64, 64, {});
    const SpriteFrame frame{"square", &texture, {0, 0, 64, 64}, {32, 32}, {{}, {32, 32}}};
    Node& scene = director().scene();
    const auto anywhere = [] { return Vec2{rng().between(0, 960), rng().between(0, 540)}; };
    for (int i = 0; i < state.range(); ++i) {
        auto& sprite = scene.add<Sprite>();
        sprite.setFrame(&frame);
        // Both points are drawn once, so each sprite swings between two fixed places, every 2.3
        // seconds.
        sprite.run(
            act::forever(act::sequence(act::moveTo(1, anywhere(), ease::sineInOut), act::moveTo(1.3f, anywhere()))));
        sprite.run(act::forever(act::rotateBy(1, 360)));
    }

    for (auto _ : state) {
        director().step();
        // A sprite at y 300 gets order -300 and one at 100 gets -100, the higher of the two.
        for (const auto& sprite : scene.children())
            sprite->setZOrder(-int(sprite->y()));
        benchmark::DoNotOptimize(director().collect().batches().size());
    }
    resetServices();
}
VELMORA_BENCHMARK(animatedNodes)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
