#include "bench/Bench.h"
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"
#include "main/worldmap/WorldMap.h"

namespace velmora {
namespace {

void ParseModule(benchmark::State& state, const char* module) {
    const auto text = engine::readFile(engine::installRoot() / moduleFile(module));
    for (auto _ : state) {
        DataTree tree;
        benchmark::DoNotOptimize(parseModule(module, text, tree));
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
VELMORA_BENCHMARK_CAPTURE(ParseModule, army, "CharacterDataManager")->Unit(benchmark::kMillisecond);
VELMORA_BENCHMARK_CAPTURE(ParseModule, equipment, "EquipDataManager")->Unit(benchmark::kMillisecond);

/// From the files to typed rows, as at start-up.
void LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        TableDataManager loaded;
        loaded.load({engine::installRoot()});
        benchmark::DoNotOptimize(loaded);
    }
}
VELMORA_BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);

/// The world map's model from its two modules, which the map's first opening waits for unless it was read ahead.
void ReadWorldMap(benchmark::State& state) {
    const auto root = engine::installRoot();
    const auto mapText = engine::readFile(root / "src/main/map.table");
    const auto routeText = engine::readFile(root / "src/main/path.table");
    for (auto _ : state) {
        const WorldMap map(mapText, routeText, tables()._WorldMapDataManager);
        benchmark::DoNotOptimize(map._city_count);
    }
}
VELMORA_BENCHMARK(ReadWorldMap)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
