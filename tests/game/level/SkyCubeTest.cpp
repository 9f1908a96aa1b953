// The one table of sky faces that the game, the bench loop, the viewer and the sky painter share: six
// faces closing the cube, each a flat square wound so that the game's culling keeps it, with its picture
// laid unmirrored and untwisted.
#include "game/level/SkyCube.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

namespace {

using Point = std::array<double, 3>;

Point at(const float* c)
{
    return {c[0], c[1], c[2]};
}

Point minus(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Point& a, const Point& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The axis a face lies across, as +1..+3 or -1..-3; 0 when its corners are not on one side of the cube.
int sideOf(const skycube::Face& face)
{
    for (int axis = 0; axis < 3; ++axis) {
        bool same = true;
        for (int k = 1; k < 4; ++k) {
            same = same && face.corners[k][axis] == face.corners[0][axis];
        }
        if (same && std::fabs(face.corners[0][axis]) == skycube::HALF) {
            return face.corners[0][axis] > 0 ? axis + 1 : -(axis + 1);
        }
    }
    return 0;
}

TEST(SkyCube, SixFacesCloseTheCubeEachWithItsOwnPicture)
{
    std::set<int> sides;
    std::set<std::string> pictures;
    for (const skycube::Face& face : skycube::FACES) {
        const int side = sideOf(face);
        EXPECT_NE(side, 0) << face.texture << " does not lie on a side of the cube";
        sides.insert(side);
        pictures.insert(face.texture);
        for (const auto& corner : face.corners) {
            for (const float v : corner) {
                EXPECT_EQ(std::fabs(v), skycube::HALF) << face.texture;
            }
        }
    }
    EXPECT_EQ(sides.size(), 6u);
    EXPECT_EQ(pictures, (std::set<std::string>{"up.png", "bottom.png", "front.png", "left.png", "back.png",
                                               "right.png"}));
}

TEST(SkyCube, EveryFaceIsClockwiseSeenFromInside)
{
    // The game makes clockwise faces the front ones and culls the back ones: a face wound the other way
    // would not be drawn at all.
    for (const skycube::Face& face : skycube::FACES) {
        const Point a = at(face.corners[0]), b = at(face.corners[1]), c = at(face.corners[2]),
                    d = at(face.corners[3]);
        const Point centre = {(a[0] + c[0]) / 2, (a[1] + c[1]) / 2, (a[2] + c[2]) / 2};
        const Point normal = cross(minus(b, a), minus(c, a));
        EXPECT_GT(dot(normal, centre), 0.0) << face.texture << ": its outside must face away from the eye";
        EXPECT_GT(dot(cross(minus(c, b), minus(d, b)), centre), 0.0) << face.texture << " is not convex";
    }
}

TEST(SkyCube, EveryPictureCoversItsFaceUnmirroredAndUntwisted)
{
    for (const skycube::Face& face : skycube::FACES) {
        const float* origin = skycube::cornerAt(face, 0, 0);
        const float* sEnd = skycube::cornerAt(face, 1, 0);
        const float* tEnd = skycube::cornerAt(face, 0, 1);
        const float* far = skycube::cornerAt(face, 1, 1);
        ASSERT_TRUE(origin && sEnd && tEnd && far) << face.texture << " lacks a picture corner";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(far[i], sEnd[i] + tEnd[i] - origin[i]) << face.texture << ": the picture is twisted";
        }
        // All pictures are laid with one handedness, t cross s pointing out of the cube: one laid the
        // other way would meet its neighbours with their edges reversed.
        const Point s = minus(at(sEnd), at(origin)), t = minus(at(tEnd), at(origin));
        const Point centre = {(origin[0] + far[0]) / 2.0, (origin[1] + far[1]) / 2.0,
                              (origin[2] + far[2]) / 2.0};
        EXPECT_GT(dot(cross(t, s), centre), 0.0) << face.texture << " is mirrored";
    }
}

} // namespace
