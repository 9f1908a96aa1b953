/*
 * Tests ParticleEngine through ProbeEngine, a subclass that exposes the protected particle list,
 * the resort countdown, the time to live and the two steps of the sorted pass. The tests cover
 * moving particles with and without an owner position, deletion through the base pointer and
 * colour access. They also check a stable ascending depth sort and the turning of particles about
 * the vertical axis that feeds it. resortIfDue is checked as a schedule that tests only when its
 * countdown has run out and sorts only when the angles differ from those of the last sort. Depth
 * comparisons between effects and the order ParticleEngineHelp gives them in a list close the
 * file.
 */
#include "graphics/particles/ParticleEngine.h"
#include "graphics/particles/ParticleEngineHelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <vector>

namespace {

// Opens the particle list and the steps of the sorted pass to the tests.
class ProbeEngine : public ParticleEngine {
public:
    // When given, destroyed is set by the destructor, so a test can see that deleting through a
    // base pointer ran it.
    explicit ProbeEngine(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~ProbeEngine() override
    {
        if (destroyed) {
            *destroyed = true;
        }
    }

    // One particle per entry, at view-space depth z and with id as its life.
    void addAtDepths(const std::vector<float>& depths)
    {
        for (float z : depths) {
            CParticle particle;
            particle.setPosWC(0.0f, 0.0f, z);
            // The id is the list size at insertion, so ids continue across calls: adding one after
            // two particles gives id 2.
            particle.setLife(static_cast<float>(particles.size()));
            particles.push_back(particle);
        }
    }
    void add(const CParticle& particle) { particles.push_back(particle); }

    // Reads the ids back from the lives, in the list's current order.
    std::vector<int> order() const
    {
        std::vector<int> ids;
        for (const CParticle& particle : particles) {
            ids.push_back(static_cast<int>(particle.getLife()));
        }
        return ids;
    }

    using ParticleEngine::resortIfDue;
    using ParticleEngine::updateSortPositions;
    int countdown() const { return resortCountdown; }
    void setTimeToLife(float t) { timeToLife = t; }

private:
    bool* destroyed;
};

// With dir (1, 0, 0) and speed 2, a 0.25 s step moves this particle 0.5 along x.
CParticle particleAt(float x, float y, float z)
{
    CParticle particle;
    particle.setPos(x, y, z);
    particle.setDir(1.0f, 0.0f, 0.0f);
    particle.setSpeed(2.0f);
    return particle;
}

// An effect with view-space depth z and no particles, for the comparison tests.
ProbeEngine engineAtDepth(float z)
{
    ProbeEngine engine;
    const float posWC[3] = {0.0f, 0.0f, z};
    engine.setPosWC(posWC);
    return engine;
}

} // namespace

TEST(ParticleEngine, UpdateWithPositionStoresItAndMovesEveryParticle)
{
    ProbeEngine engine;
    engine.setTimeToLife(0.5f);
    engine.add(particleAt(0.0f, 0.0f, 0.0f));
    engine.add(particleAt(5.0f, 0.0f, 0.0f));
    float owner[3] = {7.0f, 8.0f, 9.0f};
    // The owner overload stores the owner position and moves each particle by dir*speed*dt = 0.5,
    // but leaves the time to live at 0.5.
    engine.doAction(0.25f, owner);
    EXPECT_EQ(engine.getPos()[0], 7.0f);
    EXPECT_EQ(engine.getPos()[2], 9.0f);
    EXPECT_FLOAT_EQ(engine.getParticles()[0].getPos()[0], 0.5f);
    EXPECT_FLOAT_EQ(engine.getParticles()[1].getPos()[0], 5.5f);
    EXPECT_EQ(engine.getTimeToLife(), 0.5f);
}

TEST(ParticleEngine, UpdateInPlaceMovesParticlesAndKeepsPositionAndTime)
{
    ProbeEngine engine;
    engine.setTimeToLife(0.5f);
    engine.add(particleAt(0.0f, 0.0f, 0.0f));
    engine.doAction(0.25f);
    EXPECT_FLOAT_EQ(engine.getParticles()[0].getPos()[0], 0.5f);
    EXPECT_EQ(engine.getPos()[0], 0.0f);
    EXPECT_EQ(engine.getTimeToLife(), 0.5f);
}

TEST(ParticleEngine, DeleteThroughTheBasePointerReleasesTheWholeEffect)
{
    bool destroyed = false;
    ParticleEngine* effect = new ProbeEngine(&destroyed);
    delete effect;
    EXPECT_TRUE(destroyed);
}

TEST(ParticleEngine, ColourIsReadAndWrittenThroughTheEffect)
{
    ProbeEngine engine;
    const float tint[4] = {1.0f, 0.2f, 0.3f, 0.4f};
    engine.setColor4f(tint);
    // getColor4f gives writable storage: writing through it changes the effect's colour.
    engine.getColor4f()[1] = 0.0f;
    EXPECT_EQ(engine.getColor4f()[0], 1.0f);
    EXPECT_EQ(engine.getColor4f()[1], 0.0f);
    EXPECT_EQ(engine.getColor4f()[3], 0.4f);
}

struct SortCase {
    const char* name;
    std::vector<float> depths;
    std::vector<int> sortedIds;
};

void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParticleEngineSort : public testing::TestWithParam<SortCase> {};

TEST_P(ParticleEngineSort, OrdersByAscendingDepthAndKeepsEqualDepthsInOrder)
{
    ProbeEngine engine;
    engine.addAtDepths(GetParam().depths);
    engine.sort();
    EXPECT_EQ(engine.order(), GetParam().sortedIds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEngineSort,
    testing::Values(SortCase{"Empty", {}, {}}, SortCase{"Single", {3.0f}, {0}},
                    SortCase{"Reversed", {3.0f, 2.0f, 1.0f}, {2, 1, 0}},
                    SortCase{"AlreadySorted", {-1.0f, 0.0f, 4.0f}, {0, 1, 2}},
                    SortCase{"EqualDepthsKeepOrder", {2.0f, 1.0f, 2.0f, 1.0f, 2.0f}, {1, 3, 0, 2, 4}},
                    SortCase{"AllEqual", {5.0f, 5.0f, 5.0f}, {0, 1, 2}},
                    SortCase{"SmallestLast", {1.0f, 2.0f, 3.0f, 0.0f}, {3, 0, 1, 2}}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

TEST(ParticleEngine, SortPositionsTurnParticlesAboutTheVerticalAxisByTheHeading)
{
    ProbeEngine engine;
    engine.add(particleAt(1.0f, 2.0f, 0.0f));
    engine.add(particleAt(0.0f, 3.0f, 1.0f));
    // A heading of 90 takes (x, z) to (-z, x) and keeps y. (1, 2, 0) becomes (0, 2, 1) and (0, 3,
    // 1) becomes (-1, 3, 0), written to posWC.
    engine.updateSortPositions(90.0f);
    const float* first = engine.getParticles()[0].getPosWC();
    const float* second = engine.getParticles()[1].getPosWC();
    EXPECT_NEAR(first[0], 0.0f, 1e-6f);
    EXPECT_EQ(first[1], 2.0f);
    EXPECT_NEAR(first[2], 1.0f, 1e-6f);
    EXPECT_NEAR(second[0], -1.0f, 1e-6f);
    EXPECT_NEAR(second[2], 0.0f, 1e-6f);
}

TEST(ParticleEngine, FirstSortTestAlwaysSorts)
{
    ProbeEngine engine;
    engine.addAtDepths({2.0f, 1.0f});
    // A fresh engine sorts on its first test whatever the angles are.
    EXPECT_TRUE(engine.resortIfDue(0.0f, 0.0f, 0));
    EXPECT_EQ(engine.order(), (std::vector<int>{1, 0}));
}

TEST(ParticleEngine, SortTestRunsEverySecondCallAndOnlyAfterTheAnglesChanged)
{
    ProbeEngine engine;
    engine.addAtDepths({2.0f, 1.0f});
    // Pitch stays at 5. Each pair is the heading passed and whether that call sorts. Spread 0
    // makes the countdown 0, so a test runs on every second call.
    const std::vector<std::pair<float, bool>> calls = {
        {10.0f, true},  // first test
        {20.0f, false}, // countdown running, angle change waits
        {20.0f, true},  // test runs, angle differs from the last sort
        {20.0f, false}, // countdown
        {20.0f, false}, // test runs, same angles
        {30.0f, false}, // countdown
        {30.0f, true},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(engine.resortIfDue(5.0f, calls[i].first, 0), calls[i].second) << "call " << i;
    }
}

TEST(ParticleEngine, PitchChangeAloneAlsoTriggersASort)
{
    ProbeEngine engine;
    engine.resortIfDue(5.0f, 1.0f, 0);
    engine.resortIfDue(5.0f, 1.0f, 0);
    // The third call is the next test after the first sort, and only the pitch has moved, from 5
    // to 6.
    EXPECT_TRUE(engine.resortIfDue(6.0f, 1.0f, 0));
}

TEST(ParticleEngine, MovingParticlesDoNotTriggerASort)
{
    ProbeEngine engine;
    engine.addAtDepths({1.0f, 2.0f});
    engine.resortIfDue(0.0f, 0.0f, 0);
    engine.addAtDepths({0.0f});
    engine.resortIfDue(0.0f, 0.0f, 0);
    // The particle added at depth 0 belongs first, but with unchanged angles no later test sorts,
    // so it stays last.
    EXPECT_FALSE(engine.resortIfDue(0.0f, 0.0f, 0));
    EXPECT_EQ(engine.order(), (std::vector<int>{0, 1, 2}));
}

TEST(ParticleEngine, ResortSpreadDrawsTheCountdownAfterEachTest)
{
    // Replays the countdown draws, rand() % 20 with spread 20, one after each test.
    std::srand(1234);
    const int first = std::rand() % 20;
    const int second = std::rand() % 20;
    std::srand(1234);
    ProbeEngine engine;
    engine.resortIfDue(0.0f, 0.0f, 20);
    EXPECT_EQ(engine.countdown(), first);
    // first + 1 further calls all return false even though the heading changed to 1. Only the call
    // after them tests, sorts and draws the second countdown.
    for (int i = 0; i <= first; ++i) {
        EXPECT_FALSE(engine.resortIfDue(0.0f, 1.0f, 20)) << "call " << i << " of the countdown";
    }
    EXPECT_TRUE(engine.resortIfDue(0.0f, 1.0f, 20));
    EXPECT_EQ(engine.countdown(), second);
}

TEST(ParticleEngine, DepthComparisonsOfEffects)
{
    const ProbeEngine near = engineAtDepth(-10.0f);
    const ProbeEngine far = engineAtDepth(-2.0f);
    const ProbeEngine sameAsFar = engineAtDepth(-2.0f);
    EXPECT_TRUE(near < far);
    EXPECT_TRUE(far > near);
    // leq is strict and true when this effect's depth is greater than the other's: -2 against -10
    // gives true, and equal depths give false.
    EXPECT_TRUE(far.leq(&near));
    EXPECT_FALSE(near.leq(&far));
    EXPECT_FALSE(far.leq(&sameAsFar));
}

TEST(ParticleEngineHelp, SortedListHoldsTheLargestDepthFirstAndKeepsTiesInOrder)
{
    ProbeEngine a = engineAtDepth(-5.0f);
    ProbeEngine b = engineAtDepth(-1.0f);
    ProbeEngine c = engineAtDepth(-5.0f);
    ProbeEngine d = engineAtDepth(-9.0f);
    std::list<ParticleEngineHelp> effects;
    for (ParticleEngine* effect : {&a, &b, &c, &d}) {
        effects.push_back(effect);
    }
    // list::sort is stable and uses operator<. The result puts the larger depth first: -1, then -5
    // twice in insertion order a and c, then -9.
    effects.sort();
    std::vector<ParticleEngine*> order;
    for (const ParticleEngineHelp& help : effects) {
        order.push_back(help.getEngine());
    }
    EXPECT_EQ(order, (std::vector<ParticleEngine*>{&b, &a, &c, &d}));
    // a and c share depth -5, so neither is less than the other.
    EXPECT_FALSE(ParticleEngineHelp(&a) < ParticleEngineHelp(&c));
}
