// The frame's camera-space transform and its view wedge.
#include "game/CameraSpace.h"

#include <gtest/gtest.h>

TEST(CameraSpace, TurnsByHeadingAboutYAndByPitchAboutX)
{
    const float eye[3] = {10.0f, 5.0f, 0.0f};
    // Heading 90: a point 1 along -x from the eye lies straight ahead (-z').
    const CameraSpace turned(eye, 90.0f, 0.0f);
    const float left[3] = {9.0f, 5.0f, 0.0f};
    float c[3];
    turned.transform(left, c);
    EXPECT_NEAR(c[0], 0.0f, 1e-6f);
    EXPECT_NEAR(c[1], 0.0f, 1e-6f);
    EXPECT_NEAR(c[2], -1.0f, 1e-6f);
    // Pitch -90: a point below the eye lies straight ahead.
    const CameraSpace down(eye, 0.0f, -90.0f);
    const float below[3] = {10.0f, 4.0f, 0.0f};
    down.transform(below, c);
    EXPECT_NEAR(c[1], 0.0f, 1e-6f);
    EXPECT_NEAR(c[2], -1.0f, 1e-6f);
}

TEST(CameraSpace, ViewTestBoundaries)
{
    struct Case {
        const char* what;
        float x, z;
        bool inFront, inWedge;
    } cases[] = {
        {"z' = 0.1 is behind", 0.0f, 0.1f, false, false},
        // The wedge's apex is the eye, so a point with z' >= 0 is never inside it.
        {"z' = 0.09 is in front but outside the wedge", 0.0f, 0.09f, true, false},
        {"straight ahead", 0.0f, -0.09f, true, true},
        {"59 degrees to the right", 1.664f, -1.0f, true, true},
        {"61 degrees to the right", 1.804f, -1.0f, true, false},
        {"61 degrees to the left", -1.804f, -1.0f, true, false},
    };
    for (const Case& c : cases) {
        const float point[3] = {c.x, 0.0f, c.z};
        EXPECT_EQ(CameraSpace::inFront(point), c.inFront) << c.what;
        EXPECT_EQ(CameraSpace::inWedge(point), c.inWedge) << c.what;
        EXPECT_EQ(CameraSpace::inside(point), c.inFront && c.inWedge) << c.what;
    }
}
