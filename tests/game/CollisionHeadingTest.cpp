// Player 1's tank driven into a tree and a house of the shipped models, head on and at angles, pushed
// against them, turned and let go: every shot it fires then leaves along the heading the camera follows,
// and the body faces that heading too.
#include "game/objects/Projektil.h"
#include "platform/physics/NxActor.h"
#include "tests/game/TankScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct Obstacle {
    const char* model;
    float distance; // from the tank's start to the object's position
};

const Obstacle OBSTACLES[] = {{"oak.md2", 14.0f}, {"house.md2", 20.0f}};

// The heading the tank drives toward the object at, and how far beside the object's centre it aims.
struct Approach {
    float heading;
    float aside;
};

const Approach APPROACHES[] = {{0.0f, 0.0f},   {0.0f, 1.5f},   {30.0f, 0.0f},
                               {-45.0f, 1.0f}, {60.0f, -2.0f}, {135.0f, 0.5f}};

class CollisionHeading : public gametest::TankScene {
protected:
    // Fires, and gives the angle in degrees between the shot's flight over its first step and the heading
    // the tank fired at, on the ground plane; 0 for a shot that hit where it started.
    float shotAngleOff(Fahrzeug& tank)
    {
        tank.getWeapon()->setReloadTime(0.0f);
        const std::size_t before = game->getProjektilvektor()->size();
        hold(P1_FIRE, true);
        game->doAction(DT, keys.data());
        hold(P1_FIRE, false);
        EXPECT_EQ(game->getProjektilvektor()->size(), before + 1) << "the tank fired";
        if (game->getProjektilvektor()->size() != before + 1) {
            return 180.0f;
        }
        const Projektil* shot = game->getProjektilvektor()->back();
        const float d[3] = {tank.getMoveDirection()[0], 0.0f, tank.getMoveDirection()[2]};
        if (shot->getStatus() == Projektil::STATUS_EXPLODING) {
            ++burstAtMuzzle;
            return 0.0f;
        }
        game->doAction(DT, keys.data());
        const std::array<float, 3> v = game->getPhysXAccess()->getLinearVelocity(shot->getActorName());
        const float along = v[0] * d[0] + v[2] * d[2];
        const float across = v[0] * d[2] - v[2] * d[0];
        return std::atan2(std::fabs(across), along) / 0.017453292f;
    }

    // The angle in degrees between the body's forward axis and the tank's heading, on the ground plane.
    float bodyAngleOff(const Fahrzeug& tank) const
    {
        const NxActor* body = game->getPhysXAccess()->getActorMap().at("player1").getActor();
        const NxMat33 turn = body->getGlobalPose().M;
        // The model's forward is game +z, which is scene -z: the body's third column, negated.
        const NxVec3 forward = turn * NxVec3(0.0f, 0.0f, -1.0f);
        const float* d = tank.getMoveDirection();
        const float gx = -forward.x;
        const float gz = -forward.z;
        const float along = gx * d[0] + gz * d[2];
        const float across = gx * d[2] - gz * d[0];
        return std::atan2(std::fabs(across), along) / 0.017453292f;
    }

    int burstAtMuzzle = 0;
};

constexpr float ANGLE_OFF = 2.0f;

// Every shot fired while the tank pushes against the object, while it turns against it, once let go and
// once driven off: each flies along the heading the camera follows, or, where the barrel reaches into
// the object, hits it where it starts. The body keeps facing that heading throughout.
TEST_F(CollisionHeading, ShotsLeaveAlongTheHeadingAfterTheTankPushedAgainstATreeOrAHouse)
{
    for (const Obstacle& obstacle : OBSTACLES) {
        int bursts = 0;
        for (const Approach& approach : APPROACHES) {
            SCOPED_TRACE(testing::Message() << obstacle.model << ", heading " << approach.heading << ", "
                                            << approach.aside << " beside");
            TearDown();
            SetUp();
            burstAtMuzzle = 0;
            const float r = approach.heading * 0.017453292f;
            // The object ahead of the tank's start, shifted sideways by aside.
            const float x = obstacle.distance * std::sin(r) + approach.aside * std::cos(r);
            const float z = obstacle.distance * std::cos(r) - approach.aside * std::sin(r);
            addObject(obstacle.model, obstacle.model, x, z);
            Fahrzeug* tank = addTank("player1", 0.0f, 0.0f, approach.heading, game->getSpieler1());
            game->setFahrzeugSpieler1(tank);
            play(0.5f);
            const auto fireWhile = [&](const char* what, float seconds) {
                for (float t = 0.0f; t < seconds; t += 0.25f) {
                    play(0.25f);
                    EXPECT_LT(shotAngleOff(*tank), ANGLE_OFF) << what << " at " << t << " s";
                    EXPECT_LT(bodyAngleOff(*tank), ANGLE_OFF) << what << " at " << t << " s";
                }
            };
            hold(P1_FORWARD, true);
            play(2.0f);
            fireWhile("pushing against it", 2.0f);
            hold(P1_LEFT, true);
            fireWhile("turning against it", 2.0f);
            hold(P1_LEFT, false);
            hold(P1_FORWARD, false);
            fireWhile("let go", 1.0f);
            bursts += burstAtMuzzle;
            hold(P1_RIGHT, true);
            hold(P1_FORWARD, true);
            play(1.5f);
            hold(P1_RIGHT, false);
            play(1.5f);
            hold(P1_FORWARD, false);
            burstAtMuzzle = 0;
            fireWhile("driven off", 1.0f);
            EXPECT_EQ(burstAtMuzzle, 0) << "a shot in the open flies";
        }
        EXPECT_GT(bursts, 0) << obstacle.model << ": the barrel never reached into it";
    }
}

} // namespace
