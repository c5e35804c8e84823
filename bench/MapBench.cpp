// Tiles and maps: making tiles from a full screen, opening a 256 x 256-tile
// map with its tile set, and exporting such a map's bytes with its tiles.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <random>

#include "export/ExportData.h"
#include "files/NativeFormat.h"
#include "map/MakeTiles.h"
#include "map/MapExport.h"
#include "map/TiledRead.h"
#include "map/TiledWrite.h"

namespace {

// A screen of a game's level: 48 tile patterns of 8x8 in 8 colours placed at
// random, so that some 140 distinct tiles come out of it (at 8x8).
Document levelScreen() {
    Document doc(256, 192, false, 1);
    std::mt19937 rng(7);
    std::vector<std::array<uint8_t, 8>> patterns(48);
    for (auto& p : patterns)
        for (uint8_t& b : p) b = static_cast<uint8_t>(rng());
    Layer& f = *doc.firstFrame;
    for (int r = 0; r < f.heightChars; ++r)
        for (int c = 0; c < f.widthChars; ++c) {
            const auto& p = patterns[rng() % (r < 12 ? 8 : 48)];
            std::copy(p.begin(), p.end(), f.cell(c, r));
            f.cell(c, r)[8] = static_cast<uint8_t>(0x38 | (rng() % 3));
        }
    return doc;
}

// Argument: the tile side in pixels.
void BM_MakeTilesFromScreen(benchmark::State& state) {
    const Document screen = levelScreen();
    const int side = static_cast<int>(state.range(0)) / 8;
    for (auto _ : state) benchmark::DoNotOptimize(makeTiles(*screen.firstFrame, false, {side, side}));
}
BENCHMARK(BM_MakeTilesFromScreen)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// A 256 x 256 map on the tiles of a screen, with its files in memory.
struct BigMap {
    MadeTiles made;
    TileMap map;
    TileTypes types;
    std::map<std::string, std::vector<uint8_t>> files;
};
BigMap bigMap() {
    BigMap m;
    const Document screen = levelScreen();
    m.made = makeTiles(*screen.firstFrame, false, {1, 1});
    m.map = TileMap(256, 256, 32, 24);
    std::mt19937 rng(3);
    for (uint16_t& t : m.map.tiles) t = static_cast<uint16_t>(rng() % m.made.tileCount);
    for (int n = 0; n < m.made.tileCount; ++n) m.types.setType(n, n % 7);
    const std::string tmx = writeTmx(m.map, {1, 1}, "level.tsx");
    TsxContent tsx;
    tsx.name = "level";
    tsx.count = TileSetView(*m.made.graphic, {1, 1}).count();
    tsx.columns = 16;
    tsx.pictureSource = "level.png";
    tsx.graphicSource = "level.tlm";
    const std::string tsxText = writeTsx(tsx, {1, 1}, m.types);
    m.files["/m/level.tmx"] = {tmx.begin(), tmx.end()};
    m.files["/m/level.tsx"] = {tsxText.begin(), tsxText.end()};
    m.files["/m/level.tlm"] = writeNative(*m.made.graphic);
    return m;
}

void BM_OpenMap256(benchmark::State& state) {
    const BigMap m = bigMap();
    MapFileAccess access;
    access.readFile = [&m](const std::string& path, std::vector<uint8_t>& out) {
        auto it = m.files.find(path);
        if (it == m.files.end()) return false;
        out = it->second;
        return true;
    };
    for (auto _ : state) {
        LoadedMap loaded = loadTiledMap("/m/level.tmx", access);
        if (!loaded.error.empty()) state.SkipWithError(loaded.error.c_str());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_OpenMap256)->Unit(benchmark::kMillisecond);

// The map part screen by screen, the types and the tiles one after another
// through the export that exists, as one binary would hold them.
void BM_ExportMap256(benchmark::State& state) {
    const BigMap m = bigMap();
    ExportSettings settings;
    const TileSetView view(*m.made.graphic, {1, 1});
    for (auto _ : state) {
        const MapBytes bytes = mapBytes(m.map, m.made.tileCount, MapOrder::Screens, MapBits::Auto);
        const std::vector<uint8_t> types = tileTypeBytes(m.types, m.made.tileCount);
        const std::unique_ptr<Document> frames = tileFrames(view, m.made.tileCount);
        const ExportPlan plan = planExport(*frames, settings);
        const std::vector<uint8_t> tiles = exportContents(plan, ExportFormat::Binary);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(types);
        benchmark::DoNotOptimize(tiles);
    }
}
BENCHMARK(BM_ExportMap256)->Unit(benchmark::kMillisecond);

}  // namespace
