// lvl1 in the running game at 800 x 600: the game's doAction + draw against the bare GL loop of the same
// scene, per render mode with the default options and with every option on; the level start with a cold
// and a warm mesh cache; the first frame against a steady one; and how update + frame grow with the
// number of computer tanks.
#include "bench/BareFrame.h"
#include "bench/GameWorld.h"
#include "bench/RatioTable.h"
#include "bench/SideBySide.h"
#include "game/GameClass.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

const float FRAME_SECONDS = 1.0f / 60.0f;
bool keys[256] = {};

// The game's update and frame, once the game has them; without them a frame is not measured.
template <typename Game>
auto updateAndDraw(Game& game, int) -> decltype(game.doAction(0.0f, keys), game.draw(), true)
{
    game.doAction(FRAME_SECONDS, keys);
    game.draw();
    glFinish();
    return true;
}

template <typename Game> bool updateAndDraw(Game&, long)
{
    return false;
}

bool gameFrame(GameClass& game)
{
    return updateAndDraw(game, 0);
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

template <class Work> double timeOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return seconds(std::chrono::steady_clock::now() - start);
}

// The world with lvl1 started and its first frame drawn; null when there is no display or no frame yet.
GameWorld* runningLevel(benchmark::State& state)
{
    GameWorld* world = GameWorld::get();
    if (world == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return nullptr;
    }
    if (world->game().getCurrentLevel() == nullptr) {
        world->startLevel(GameWorld::LEVEL);
    }
    const QuietConsole quiet;
    if (!gameFrame(world->game())) {
        state.SkipWithError("the game has no frame yet");
        return nullptr;
    }
    return world;
}

// Cold: both mesh caches emptied, every mesh cooked. Warm: the caches the cold start wrote. A level start
// is work of this thread (reading, cooking, writing the caches), so it is timed on the thread's CPU
// clock: what other processes take of the core is left out.
void BM_LevelStartColdAndWarm(benchmark::State& state)
{
    GameWorld* world = GameWorld::get();
    if (world == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    ThreadCpuClock::duration cold{}, warm{};
    const auto timed = [](auto&& work) {
        const auto start = ThreadCpuClock::now();
        work();
        return ThreadCpuClock::now() - start;
    };
    for (auto _ : state) {
        world->clearMeshCaches();
        cold += timed([&] { world->startLevel(GameWorld::LEVEL); });
        warm += timed([&] { world->startLevel(GameWorld::LEVEL); });
    }
    const double rounds = static_cast<double>(state.iterations());
    const auto ms = [&](ThreadCpuClock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / rounds;
    };
    state.counters["ratio"] = ms(warm) / ms(cold);
    ratiotable::record("level start", {"warm mesh cache, CPU ms", ms(warm)},
                       {"cold mesh cache, CPU ms", ms(cold)}, ratiotable::Goal::AT_MOST, 0.5);
}
BENCHMARK(BM_LevelStartColdAndWarm)->Iterations(10)->Unit(benchmark::kMillisecond);

// The first frame of a started level makes the terrain's light maps, mesh and actor; later ones only draw.
void BM_FirstFrameAndSteadyFrame(benchmark::State& state)
{
    GameWorld* world = GameWorld::get();
    if (world == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    GameClass& game = world->game();
    double first = 0.0, steady = 0.0;
    long steadyFrames = 0;
    bool drawn = true;
    // The process's very first frames compile the renderer's shaders and upload the skins; a level
    // played before leaves only what a level start leaves to its first frame.
    world->startLevel(world->freshCopyOfLevel());
    {
        const QuietConsole quiet;
        for (int i = 0; i < 5; ++i) {
            gameFrame(game);
        }
    }
    for (auto _ : state) {
        // Each round a level never drawn before: lvl1's records under a fresh name.
        world->startLevel(world->freshCopyOfLevel());
        const QuietConsole quiet;
        first += timeOf([&] { drawn = gameFrame(game); });
        for (int i = 0; i < 30 && drawn; ++i) {
            steady += timeOf([&] { gameFrame(game); });
            ++steadyFrames;
        }
    }
    if (!drawn) {
        state.SkipWithError("the game has no frame yet");
        return;
    }
    const double rounds = static_cast<double>(state.iterations());
    ratiotable::record("first frame", {"first frame, ms", 1e3 * first / rounds},
                       {"steady frame, ms", 1e3 * steady / steadyFrames}, ratiotable::Goal::BELOW, 3.0);
}
BENCHMARK(BM_FirstFrameAndSteadyFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void setRenderMode(GameClass& game, int mode)
{
    for (int i = 0; i < 4 && game.getRenderMode() != mode; ++i) {
        game.changeRenderMode();
    }
}

// Every option of the function keys and the mini-map on, wireframe (a debugging view) off.
void setAllOptions(GameClass& game, bool on)
{
    game.setDisplayHelp(on);
    game.setDisplayFPS(true);
    game.setUseDisplayLists(true);
    game.setUseFrustumCulling(true);
    game.setTransparenz(on);
    game.setUseLightmap(true);
    game.setUseShadowmap(true);
    game.setDrawMiniMap(on);
}

// Game frame and bare frame in turn, on the wall clock: the renderer's threads do most of the work.
void BM_FrameGameAgainstBare(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const bool allOn = state.range(1) != 0;
    GameWorld* world = runningLevel(state);
    if (world == nullptr) {
        return;
    }
    GameClass& game = world->game();
    const QuietConsole quiet;
    setRenderMode(game, mode);
    setAllOptions(game, allOn);
    static std::unique_ptr<BareFrame> bare;
    if (!bare) {
        bare = std::make_unique<BareFrame>(game);
    }
    bare->setRenderMode(mode);
    // A mode or option not drawn before makes the renderer compile shaders for its states: once, and not
    // part of a steady frame.
    for (int i = 0; i < 10; ++i) {
        gameFrame(game);
        bare->draw(true, true, allOn);
    }
    const SideBySideTimes times = timeInTurn(
        state, [&] { gameFrame(game); }, [&] { bare->draw(true, true, allOn); });
    setAllOptions(game, false);
    setRenderMode(game, 1);
    const std::string row = "frame mode " + std::to_string(mode) + (allOn ? " all on" : " default");
    state.counters["game_fps"] = 1.0 / times.firstPerRound();
    state.counters["bare_fps"] = 1.0 / times.secondPerRound();
    ratiotable::record(row, {"game, frames per second", 1.0 / times.firstPerRound()},
                       {"bare GL loop, frames per second", 1.0 / times.secondPerRound()},
                       ratiotable::Goal::AT_LEAST, 0.85);
}
BENCHMARK(BM_FrameGameAgainstBare)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// Update + frame of lvl1 with its own computer tanks replaced by none, 8, 32 and 128; the cost a tank adds
// is the time above the level without computer tanks, divided by their number.
void BM_GrowthWithComputerTanks(benchmark::State& state)
{
    GameWorld* world = runningLevel(state);
    if (world == nullptr) {
        return;
    }
    const int counts[] = {0, 8, 32, 128};
    const int FRAMES = 40;
    double perFrame[4] = {};
    // Seconds per frame of each level over frames frames, after one frame that is not counted.
    const auto run = [&](int frames, double* sums) {
        for (int i = 0; i < 4; ++i) {
            world->startLevel(world->levelWithComputerTanks(counts[i]));
            const QuietConsole quiet;
            gameFrame(world->game());
            sums[i] += timeOf([&] {
                           for (int f = 0; f < frames; ++f) {
                               gameFrame(world->game());
                           }
                       }) /
                       frames;
        }
    };
    // The first fights of the process compile the renderer's shaders for shots and explosions.
    double warmUp[4] = {};
    run(FRAMES, warmUp);
    for (auto _ : state) {
        run(FRAMES, perFrame);
    }
    world->startLevel(GameWorld::LEVEL);
    const auto perTank = [&](int i) { return (perFrame[i] - perFrame[0]) / counts[i] / state.iterations(); };
    state.counters["ms_per_tank_8"] = 1e3 * perTank(1);
    state.counters["ms_per_tank_32"] = 1e3 * perTank(2);
    state.counters["ms_per_tank_128"] = 1e3 * perTank(3);
    ratiotable::record("growth", {"per tank at 128, ms", 1e3 * perTank(3)},
                       {"per tank at 8, ms", 1e3 * perTank(1)}, ratiotable::Goal::AT_MOST, 1.5);
}
BENCHMARK(BM_GrowthWithComputerTanks)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
