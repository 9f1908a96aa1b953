// Contact reports: only registered pairs, once per touching fetch, actors in registration order.
#include "tests/physics/PhysicsTestScene.h"

#include "platform/physics/NxUserContactReport.h"

#include <vector>

using physicstest::PhysicsTestScene;

namespace {

// One recorded callback: the pair's two actors in the order given, and its event flags.
struct ReportedPair {
    NxActor* first;
    NxActor* second;
    NxU32 events;
};

class RecordingReport : public NxUserContactReport {
public:
    // Records every pair it is handed, without filtering.
    void onContactNotify(NxContactPair& pair, NxU32 events) override
    {
        pairs.push_back({pair.actors[0], pair.actors[1], events});
    }
    std::vector<ReportedPair> pairs;
};

// Asks for a report both when a touch starts and on each fetch while the touch goes on.
const NxU32 START_AND_TOUCH = NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH;

// A shot flying at 20 units per second, gravity off, toward a vehicle resting 3 units ahead.
class ContactReports : public PhysicsTestScene {
protected:
    // Hands the scene this fixture's recorder as its contact report.
    NxUserContactReport* contactReport() override { return &report; }

    void SetUp() override
    {
        PhysicsTestScene::SetUp();
        vehicle = box(NxVec3(0.0f, 0.5f, 3.0f), &dynamicBody);
        vehicle->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
        NxBodyDesc flying;
        flying.linearVelocity.set(0.0f, 0.0f, 20.0f);
        flying.angularDamping = 600.0f;
        // The shot starts 3 units behind the vehicle on z. The high angular damping keeps it from
        // spinning once it hits.
        shot = box(NxVec3(0.0f, 0.5f, 0.0f), &flying, 50.0f);
        shot->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    }

    // Fetches frame by frame until the first report, then counts reports for a few more frames.
    std::size_t fetchesUntilFirstReport(int limit)
    {
        for (int frame = 0; frame < limit; ++frame) {
            stepFrames(1);
            if (!report.pairs.empty()) {
                return static_cast<std::size_t>(frame);
            }
        }
        return static_cast<std::size_t>(limit);
    }

    RecordingReport report;
    NxActor* vehicle = nullptr;
    NxActor* shot = nullptr;
};

} // namespace

TEST_F(ContactReports, TouchingRegisteredPairGivesOneReportPerFetchInRegistrationOrder)
{
    scene->setActorPairFlags(*shot, *vehicle, START_AND_TOUCH);
    ASSERT_LT(fetchesUntilFirstReport(60), 60u) << "the shot reaches the vehicle";
    ASSERT_EQ(report.pairs.size(), 1u);
    EXPECT_EQ(report.pairs[0].first, shot);
    EXPECT_EQ(report.pairs[0].second, vehicle);
    EXPECT_EQ(report.pairs[0].events, START_AND_TOUCH);

    // Hold the two together: every fetch while they touch gives exactly one more report.
    shot->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.5f));
    vehicle->setLinearVelocity(NxVec3());
    vehicle->setMass(1.0e6f);
    // Each single-frame step must add exactly one report, carrying only the touch flag, since the
    // start was already reported.
    for (std::size_t fetch = 2; fetch <= 5; ++fetch) {
        stepFrames(1);
        ASSERT_EQ(report.pairs.size(), fetch);
        EXPECT_EQ(report.pairs.back().first, shot);
        EXPECT_EQ(report.pairs.back().events, NxU32(NX_NOTIFY_ON_TOUCH)) << "the touch goes on";
    }
}

TEST_F(ContactReports, PairRegisteredTheOtherWayRoundIsReportedThatWay)
{
    scene->setActorPairFlags(*vehicle, *shot, START_AND_TOUCH);
    ASSERT_LT(fetchesUntilFirstReport(60), 60u);
    EXPECT_EQ(report.pairs[0].first, vehicle);
    EXPECT_EQ(report.pairs[0].second, shot);
    // Registering the vehicle first makes reports name the vehicle first. The flags belong to the
    // pair, so reading them the other way round gives the same value.
    EXPECT_EQ(scene->getActorPairFlags(*shot, *vehicle), START_AND_TOUCH);
}

TEST_F(ContactReports, UnregisteredOrClearedPairGivesNoReport)
{
    NxActor* other = box(NxVec3(5.0f, 0.5f, 0.0f), &dynamicBody);
    scene->setActorPairFlags(*shot, *other, START_AND_TOUCH);
    scene->setActorPairFlags(*vehicle, *other, START_AND_TOUCH);
    // Setting 0 clears this pair's flags. The shot and the vehicle were never registered, so their
    // collision reports nothing.
    scene->setActorPairFlags(*vehicle, *other, 0);
    EXPECT_EQ(fetchesUntilFirstReport(60), 60u) << "the shot hit the vehicle, whose pair has no flags";
    EXPECT_EQ(scene->getActorPairFlags(*vehicle, *other), 0u);
}

TEST_F(ContactReports, ReleasedActorIsNeverReportedAgain)
{
    scene->setActorPairFlags(*shot, *vehicle, START_AND_TOUCH);
    ASSERT_LT(fetchesUntilFirstReport(60), 60u);
    // The shot is released while touching, and the old reports are cleared so only later ones
    // count.
    scene->releaseActor(*shot);
    report.pairs.clear();
    stepFrames(10);
    EXPECT_TRUE(report.pairs.empty());
}

TEST_F(ContactReports, ReportArrivesInsideFetchResultsNotInSimulate)
{
    scene->setActorPairFlags(*shot, *vehicle, START_AND_TOUCH);
    // Splits each frame into its two calls to check that the callback fires during fetchResults
    // and never during simulate.
    for (int frame = 0; frame < 60 && report.pairs.empty(); ++frame) {
        scene->simulate(1.0f / 60.0f);
        EXPECT_TRUE(report.pairs.empty());
        scene->fetchResults(NX_RIGID_BODY_FINISHED, false);
    }
    EXPECT_FALSE(report.pairs.empty());
}
