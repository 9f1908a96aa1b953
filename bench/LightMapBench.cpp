// The first terrain draw of a 250 x 250 level, which computes and uploads one 16 x 16 light map per
// 5-unit quad (640,000 texel evaluations), against a later draw that only binds the maps; and those
// maps made one by one against all at once on the machine's cores.
#include "bench/BenchWindow.h"
#include "bench/SideBySide.h"
#include "graphics/lighting/LightMap.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const int LEVEL_SIZE = 250;
const int QUAD_SIZE = 5;
const int QUADS_PER_SIDE = LEVEL_SIZE / QUAD_SIZE;

struct Quad {
    float corners[4][3];
};

// Quads in the terrain's drawing order over a gently rolling height field.
std::vector<Quad> terrainQuads()
{
    const auto height = [](int x, int z) { return 10.0f * std::sin(x * 0.05f) * std::cos(z * 0.05f); };
    std::vector<Quad> quads;
    for (int a = 0; a < LEVEL_SIZE; a += QUAD_SIZE) {
        for (int b = 0; b < LEVEL_SIZE; b += QUAD_SIZE) {
            const float x = a - LEVEL_SIZE / 2.0f;
            const float z = b - LEVEL_SIZE / 2.0f;
            quads.push_back(Quad{{{x, height(a, b), z},
                                  {x + QUAD_SIZE, height(a + QUAD_SIZE, b), z},
                                  {x + QUAD_SIZE, height(a + QUAD_SIZE, b + QUAD_SIZE), z + QUAD_SIZE},
                                  {x, height(a, b + QUAD_SIZE), z + QUAD_SIZE}}});
        }
    }
    return quads;
}

void drawTerrain(LightMap& lightMap, std::vector<Quad>& quads)
{
    lightMap.initial();
    for (auto& quad : quads) {
        lightMap.RenderLMOnPoly4(quad.corners, 0, true);
    }
    lightMap.activatePreStepping();
    glFinish();
}

void BM_LightMapFirstTerrainDraw(benchmark::State& state)
{
    if (!benchwindow::open()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    auto quads = terrainQuads();
    for (auto _ : state) {
        LightMap lightMap;
        drawTerrain(lightMap, quads);
        state.PauseTiming();
        lightMap.freeLightMapIDs();
        state.ResumeTiming();
    }
    const double texels =
        static_cast<double>(quads.size()) * LightMap::TERRAIN_MAP_SIZE * LightMap::TERRAIN_MAP_SIZE;
    state.counters["texels"] = texels;
    state.counters["texels/s"] = benchmark::Counter(texels, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LightMapFirstTerrainDraw)->Unit(benchmark::kMillisecond);

void BM_LightMapLaterTerrainDraw(benchmark::State& state)
{
    if (!benchwindow::open()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    auto quads = terrainQuads();
    LightMap lightMap;
    drawTerrain(lightMap, quads);
    for (auto _ : state) {
        drawTerrain(lightMap, quads);
    }
    lightMap.freeLightMapIDs();
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_LightMapLaterTerrainDraw)->Unit(benchmark::kMillisecond);

// The maps of the level's first terrain draw made quad by quad on this thread, and all at once on the
// machine's cores (the way the terrain makes them), in turn on the wall clock.
void BM_LightMapsQuadByQuadAndAtOnce(benchmark::State& state)
{
    auto quads = terrainQuads();
    const int count = static_cast<int>(quads.size());
    const SideBySideTimes times = timeInTurn(
        state,
        [&] {
            LightMap lightMap;
            for (auto& quad : quads) {
                lightMap.prepareLightMap4(quad.corners);
            }
            benchmark::DoNotOptimize(lightMap.getAtlas().getPageCount());
        },
        [&] {
            LightMap lightMap;
            lightMap.prepareLightMaps4(count, [&](int i) -> const float(*)[3] { return quads[i].corners; });
            benchmark::DoNotOptimize(lightMap.getAtlas().getPageCount());
        });
    state.counters["one_by_one_ms"] = 1e3 * times.firstPerRound();
    state.counters["at_once_ms"] = 1e3 * times.secondPerRound();
}
BENCHMARK(BM_LightMapsQuadByQuadAndAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
