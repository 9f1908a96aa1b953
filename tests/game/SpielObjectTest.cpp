/*
 * Tests the base game object's motion, heading wrap and the direction built from it, depth
 * ordering, and box overlap, plus a turret's muzzle offset that turns with the turret's heading.
 * BoxObject writes a footprint straight into the model's rect, so detectCollison can be tested
 * without loading a model.
 */
#include "game/objects/SpielObject.h"

#include "game/objects/Turm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees to radians, used to build the expected sine and cosine of a heading.
constexpr float DEG = 0.017453292f;

// A game object whose footprint is a given box in x and z, placed at x, z.
class BoxObject : public SpielObject {
public:
    BoxObject(float x, float z, float halfX, float halfZ)
    {
        pos[0] = x;
        pos[2] = z;
        // Entries 0 and 1 take the x extent and entries 4 and 5 the z extent around the position;
        // entries 2 and 3 are not set.
        float* box = modell.getRect();
        box[0] = -halfX;
        box[1] = halfX;
        box[4] = -halfZ;
        box[5] = halfZ;
    }
};

} // namespace

// A fresh object moves along +z: speed 4 over 0.5 s gives 2 units in z only.
TEST(SpielObject, MoveAdvancesAlongTheDirectionBySpeedTimesTime)
{
    SpielObject object;
    object.setSpeed(4.0f);
    object.move(0.5f);
    EXPECT_FLOAT_EQ(object.getPos()[0], 0.0f);
    EXPECT_FLOAT_EQ(object.getPos()[1], 0.0f);
    EXPECT_FLOAT_EQ(object.getPos()[2], 2.0f);
}

TEST(SpielObject, HeadingWrapsOnceAndTurnsTheMoveDirection)
{
    struct Case {
        float set;
        float heading;
    };
    // Only one 360 is added or removed: 370 becomes 10 and -30 becomes 330, but 730 stays at 370.
    // The expected direction is x = sin(heading) and z = cos(heading).
    const Case cases[] = {{370.0f, 10.0f}, {-30.0f, 330.0f}, {730.0f, 370.0f}, {0.0f, 0.0f}, {90.0f, 90.0f}};
    for (const Case& c : cases) {
        SpielObject object;
        // Set first to show that setRotY leaves the y part alone.
        object.getMoveDirection()[1] = 0.25f;
        object.setRotY(c.set);
        EXPECT_FLOAT_EQ(object.getRotY(), c.heading) << "setRotY(" << c.set << ")";
        EXPECT_FLOAT_EQ(object.getMoveDirection()[0], std::sin(c.heading * DEG)) << c.set;
        EXPECT_FLOAT_EQ(object.getMoveDirection()[1], 0.25f) << "y is left alone";
        EXPECT_FLOAT_EQ(object.getMoveDirection()[2], std::cos(c.heading * DEG)) << c.set;
    }
}

// Only the z part of the point given to setPosWC decides: -40 < -10 puts far first, and the test
// is strict, so an object is never less than itself.
TEST(SpielObject, OrdersByTheThirdComponentOfItsDepthPoint)
{
    SpielObject near, far;
    const float a[3] = {5.0f, 5.0f, -10.0f};
    const float b[3] = {0.0f, 0.0f, -40.0f};
    near.setPosWC(a);
    far.setPosWC(b);
    EXPECT_TRUE(far < near);
    EXPECT_FALSE(near < far);
    EXPECT_FALSE(near < near);
}

// Big covers -10..10 and small covers 0..2 on both axes. Only the caller's edges are tested
// against the other box, so big misses small while small hits big. Touching at x = 2 does not
// count, because the overlap is strict.
TEST(SpielObject, OverlapTestIsNotSymmetricWhenOneIntervalEnclosesTheOther)
{
    const BoxObject big(0.0f, 0.0f, 10.0f, 10.0f);
    const BoxObject small(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(big.detectCollison(&small)) << "neither edge of the big box lies inside the small one";
    EXPECT_TRUE(small.detectCollison(&big));

    const BoxObject shifted(1.5f, 0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(small.detectCollison(&shifted));
    const BoxObject apart(5.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(small.detectCollison(&apart));
    const BoxObject touching(3.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(small.detectCollison(&touching)) << "edges that only meet do not overlap";
}

// The offset (0, 0.5, 1) turned to heading 90 becomes (1, 0.5, 0), and going back to heading 0
// restores it; y is never changed.
TEST(Turm, MuzzleOffsetTurnsWithTheHeadingAndBack)
{
    Turm turret;
    const float ahead[3] = {0.0f, 0.5f, 1.0f};
    turret.setPosMuendung(ahead);
    turret.setRotY(90.0f);
    EXPECT_NEAR(turret.getPosMuendung()[0], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turret.getPosMuendung()[1], 0.5f);
    EXPECT_NEAR(turret.getPosMuendung()[2], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turret.getRotY(), 90.0f);
    turret.setRotY(0.0f);
    EXPECT_NEAR(turret.getPosMuendung()[0], 0.0f, 1e-6f);
    EXPECT_NEAR(turret.getPosMuendung()[2], 1.0f, 1e-6f);
}

TEST(Turm, HeadingWrapsOnce)
{
    // The turret wraps its heading by one 360 in either direction, as the base object does.
    Turm turret;
    turret.setRotY(370.0f);
    EXPECT_FLOAT_EQ(turret.getRotY(), 10.0f);
    turret.setRotY(-20.0f);
    EXPECT_FLOAT_EQ(turret.getRotY(), 340.0f);
}
