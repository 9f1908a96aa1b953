// lvl1 in the running game at 800 x 600: the game's doAction + draw against the bare GL loop of the same
// scene, per render mode with the default options and with every option on; the level start with a cold
// and a warm mesh cache; the first frame against a steady one; and how update + frame grow with the
// number of computer tanks.
#include "bench/BareFrame.h"
#include "bench/GameWorld.h"
#include "bench/RatioTable.h"
#include "bench/SideBySide.h"
#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// The middle value; the mean of the two middle ones for an even count.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : 0.5 * (values[half - 1] + values[half]);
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

// Seconds of each counted frame of a level, one row per round.
using Rounds = std::vector<std::vector<double>>;

// Frame by frame the median over the rounds, added up: a frame that the machine slowed in one round
// counts as it did in the others.
double typicalRound(const Rounds& rounds)
{
    double sum = 0.0;
    for (std::size_t f = 0; !rounds.empty() && f < rounds.front().size(); ++f) {
        std::vector<double> times;
        for (const std::vector<double>& round : rounds) {
            times.push_back(round[f]);
        }
        sum += median(times);
    }
    return sum;
}

// Update + frame of lvl1 with its own computer tanks replaced by none, 8, 32 and 128; the cost a tank adds
// is the time above the level without computer tanks, divided by their number. Each frame steps the physics
// once by the frame time, as a steady 60 frames a second would: on the wall clock a slow frame (128 tanks,
// or a busy machine) would carry more steps, and more frames would show moved objects, than a fast one.
// Every round starts each level afresh and times the same frames of it, the four levels in turn.
void BM_GrowthWithComputerTanks(benchmark::State& state)
{
    GameWorld* world = runningLevel(state);
    if (world == nullptr) {
        return;
    }
    constexpr int LEVELS = 4;
    const int counts[LEVELS] = {0, 8, 32, 128};
    const int FRAMES = 90;
    GameClass& game = world->game();
    game.getPhysXAccess()->setFixedTimeStep(FRAME_SECONDS);
    // The frames after each level's first, which is not counted.
    const auto round = [&](Rounds* rounds) {
        for (int i = 0; i < LEVELS; ++i) {
            world->startLevel(world->levelWithComputerTanks(counts[i]));
            const QuietConsole quiet;
            gameFrame(game);
            std::vector<double>& times = rounds[i].emplace_back();
            for (int f = 0; f < FRAMES; ++f) {
                times.push_back(timeOf([&] { gameFrame(game); }));
            }
        }
    };
    // The first fights of the process compile the renderer's shaders for shots and explosions.
    Rounds warmUp[LEVELS];
    round(warmUp);
    Rounds rounds[LEVELS];
    for (auto _ : state) {
        round(rounds);
    }
    game.getPhysXAccess()->setFixedTimeStep(0.0f);
    world->startLevel(GameWorld::LEVEL);
    double perFrame[LEVELS];
    for (int i = 0; i < LEVELS; ++i) {
        perFrame[i] = typicalRound(rounds[i]) / FRAMES;
        state.counters["ms_frame_" + std::to_string(counts[i])] = 1e3 * perFrame[i];
    }
    const auto perTank = [&](int i) { return 1e3 * (perFrame[i] - perFrame[0]) / counts[i]; };
    state.counters["ms_per_tank_8"] = perTank(1);
    state.counters["ms_per_tank_32"] = perTank(2);
    state.counters["ms_per_tank_128"] = perTank(3);
    ratiotable::record("growth", {"per tank at 128, ms", perTank(3)}, {"per tank at 8, ms", perTank(1)},
                       ratiotable::Goal::AT_MOST, 1.5);
}
BENCHMARK(BM_GrowthWithComputerTanks)->Iterations(9)->Unit(benchmark::kMillisecond);

const int POSED_FRAMES = 16;
// What a frame of a turning tank turns it by: the tank's turning rate over a frame at 200 a second.
const float TURN_PER_FRAME = 0.5f;

// Frames of player 1's tank at one heading and place, without the update: only the frame's drawing.
// Named apart, so that a profiler can collect within each (valgrind --toggle-collect).
[[gnu::noinline]] void standingFrames(GameClass& game)
{
    for (int i = 0; i < POSED_FRAMES; ++i) {
        game.draw();
        glFinish();
    }
}

// The tank turned a little in every frame, to and fro about the standing heading.
[[gnu::noinline]] void turningFrames(GameClass& game, Fahrzeug& tank, float heading)
{
    for (int i = 0; i < POSED_FRAMES; ++i) {
        tank.setRotY(heading + (i % 2 == 0 ? TURN_PER_FRAME : 0.0f));
        game.draw();
        glFinish();
    }
    tank.setRotY(heading);
}

// The tank moved a little in every frame at the standing heading, as a tank driving straight ahead is
// in each frame that shows a new physics step.
[[gnu::noinline]] void movingFrames(GameClass& game, Fahrzeug& tank, const float* place)
{
    for (int i = 0; i < POSED_FRAMES; ++i) {
        const float step = i % 2 == 0 ? 0.05f : 0.0f;
        const float moved[3] = {place[0] + step * tank.getMoveDirection()[0], place[1],
                                place[2] + step * tank.getMoveDirection()[2]};
        tank.setPos(moved);
        game.draw();
        glFinish();
    }
    tank.setPos(place);
}

// Player 1's tank on lvl1 standing, turning and moving, in turns, timed on the process's CPU clock:
// what a frame of a turning or moving tank costs above one of a tank standing at the same heading.
// Shadows on (argument 1) or off (0). Without the update, so the computer tanks keep still.
void BM_FrameTurningAgainstStanding(benchmark::State& state)
{
    GameWorld* world = runningLevel(state);
    if (world == nullptr) {
        return;
    }
    GameClass& game = world->game();
    Fahrzeug* tank = game.getFahrzeugSpieler1();
    if (tank == nullptr) {
        state.SkipWithError("lvl1 has no tank of player 1");
        return;
    }
    const QuietConsole quiet;
    setAllOptions(game, false);
    game.setUseShadowmap(state.range(0) != 0);
    const float heading = tank->getRotY();
    const float place[3] = {tank->getPos()[0], tank->getPos()[1], tank->getPos()[2]};
    ProcessCpuClock::duration standing{}, turning{}, moving{};
    const auto timed = [](auto&& work) {
        const auto start = ProcessCpuClock::now();
        work();
        return ProcessCpuClock::now() - start;
    };
    // The first frames after a change of pose draw the new pose once: they are not counted.
    for (auto _ : state) {
        standingFrames(game);
        standing += timed([&] { standingFrames(game); });
        turning += timed([&] { turningFrames(game, *tank, heading); });
        standingFrames(game);
        moving += timed([&] { movingFrames(game, *tank, place); });
    }
    setAllOptions(game, false);
    const auto ms = [&](ProcessCpuClock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / (state.iterations() * POSED_FRAMES);
    };
    state.counters["standing_cpu_ms"] = ms(standing);
    state.counters["turning_cpu_ms"] = ms(turning);
    state.counters["moving_cpu_ms"] = ms(moving);
    state.counters["turning_over_standing"] = ms(turning) / ms(standing);
}
BENCHMARK(BM_FrameTurningAgainstStanding)->Arg(1)->Arg(0)->MinTime(3.0)->Unit(benchmark::kMillisecond);

} // namespace
