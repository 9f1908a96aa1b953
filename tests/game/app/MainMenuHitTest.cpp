/*
 * Checks MainMenu's hit tests. Each item's rectangle is scaled from the design resolution to the
 * window given by setResolution and centred across the window, and a point hits only when it lies
 * strictly inside. The item's x value scales the rectangle's width: 1.0 gives the full scaled
 * picture, 0.5 half of it. A parameterised suite probes the corners and edges of item 1 in a 1024
 * x 768 window. Single tests cover an odd window width, check that each of the five hit tests
 * reads its own item, and check that nothing hits without a window size or with a design width of
 * 0.
 */
#include "game/menu/MainMenu.h"

#include <gtest/gtest.h>

namespace {

// A layout with every item at the same place: design 800 x 600, picture 200 x 50, top at half height.
MainMenuDefinition layout(double itemX, int designX = 800, int designY = 600)
{
    // Only item 1 is set here, so only isGame is probed with this layout.
    MainMenuDefinition d;
    d.setDefinitionResX(designX);
    d.setDefinitionResY(designY);
    d.setItem1x(itemX);
    d.setItem1y(0.5);
    d.setItemImg1x(200);
    d.setItemImg1y(50);
    return d;
}

// One probe: item 1's x value, the point, and whether isGame should hit; what labels a failure.
struct HitCase {
    const char* what;
    double itemX;
    int x;
    int y;
    bool hits;
};

class MainMenuHit : public ::testing::TestWithParam<HitCase> {};

// In a 1024 x 768 window the item spans x 384 to 640 and y 384 to 448; the edges themselves miss.
TEST_P(MainMenuHit, ItemRectangleIsScaledCentredAndStrict)
{
    const HitCase& c = GetParam();
    MainMenu menu(layout(c.itemX));
    // Both scales are 1.28 (1024 / 800 and 768 / 600). The 200 x 50 picture becomes 256 x 64, with
    // its top at 0.5 * 768 = 384 and its centre at 1024 / 2 = 512.
    menu.setResolution(1024, 768);
    EXPECT_EQ(menu.isGame(c.x, c.y), c.hits) << c.what << " at (" << c.x << ", " << c.y << ")";
}

// With item x 0.5 the width halves to 128, so the item spans 448 to 576. The probes one pixel
// either side of each narrowed edge pin that down, and the last probe shows the height still runs
// from 384 to 448.
INSTANTIATE_TEST_SUITE_P(
    Window1024x768, MainMenuHit,
    ::testing::Values(HitCase{"just inside the top left corner", 1.0, 385, 385, true},
                      HitCase{"just inside the bottom right corner", 1.0, 639, 447, true},
                      HitCase{"on the left edge", 1.0, 384, 400, false},
                      HitCase{"on the bottom edge", 1.0, 500, 448, false},
                      HitCase{"on the right edge", 1.0, 640, 400, false},
                      HitCase{"on the top edge", 1.0, 500, 384, false},
                      HitCase{"half width: inside the narrowed left edge", 0.5, 449, 400, true},
                      HitCase{"half width: outside the narrowed left edge", 0.5, 447, 400, false},
                      HitCase{"half width: inside the narrowed right edge", 0.5, 575, 400, true},
                      HitCase{"half width: outside the narrowed right edge", 0.5, 577, 400, false},
                      HitCase{"half width: height unchanged", 0.5, 512, 447, true}));

TEST(MainMenu, OddWindowWidthCentresOnTheTruncatedHalf)
{
    // Centre 512 (1025 / 2 truncated), half width 1025 / 800 * 100 = 128.125.
    MainMenu menu(layout(1.0));
    menu.setResolution(1025, 768);
    // The item spans 383.875 to 640.125, so 384 and 640 fall inside and 383 and 641 outside.
    EXPECT_TRUE(menu.isGame(384, 400));
    EXPECT_FALSE(menu.isGame(383, 400));
    EXPECT_TRUE(menu.isGame(640, 400));
    EXPECT_FALSE(menu.isGame(641, 400));
}

TEST(MainMenu, EachHitTestReadsItsOwnItem)
{
    MainMenuDefinition d = layout(1.0);
    d.setItem1y(0.0);
    d.setItem2y(0.2);
    d.setItem3y(0.4);
    d.setItem4y(0.6);
    d.setItem5y(0.8);
    d.setItem2x(1.0);
    d.setItem3x(1.0);
    d.setItem4x(1.0);
    d.setItem5x(1.0);
    d.setItemImg2x(200);
    d.setItemImg3x(200);
    d.setItemImg4x(200);
    d.setItemImg5x(200);
    d.setItemImg2y(50);
    d.setItemImg3y(50);
    d.setItemImg4y(50);
    d.setItemImg5y(50);
    MainMenu menu(d);
    // The window equals the design size, so the scale is 1 and item n's top is its y value times
    // 600.
    menu.setResolution(800, 600);
    // Items lie 120 pixels apart, 50 high, from y 0.
    const int middleOf[] = {25, 145, 265, 385, 505};
    using HitTest = bool (MainMenu::*)(int, int) const;
    // These are in item order 1 to 5, matching middleOf.
    const HitTest tests[] = {&MainMenu::isGame, &MainMenu::isOption, &MainMenu::isHelp, &MainMenu::isExit,
                             &MainMenu::isHighscore};
    for (int item = 0; item < 5; ++item) {
        for (int at = 0; at < 5; ++at) {
            // Each hit test must be true only at its own item's middle and false at the other
            // four, so a hit test that read another item's fields would fail here.
            EXPECT_EQ((menu.*tests[item])(400, middleOf[at]), item == at)
                << "hit test of item " << item + 1 << " at the middle of item " << at + 1;
        }
    }
}

TEST(MainMenu, NothingHitsWithoutAWindowSizeOrDesignSize)
{
    MainMenu unsized(layout(1.0));
    EXPECT_FALSE(unsized.isGame(0, 0));
    // A zero window width gives no hit either, even on the item's row.
    unsized.setResolution(0, 768);
    EXPECT_FALSE(unsized.isGame(0, 400));

    testing::internal::CaptureStdout();
    // A design width of 0 makes the constructor print a line naming the menu's configuration file.
    // Stdout is captured around the construction only.
    MainMenu broken(layout(1.0, 0, 600));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("data/config/mainmenu.ini"), std::string::npos)
        << "a design width of 0 is reported with the file";
    broken.setResolution(1024, 768);
    EXPECT_FALSE(broken.isGame(512, 400));
    // Neither the window's centre nor a point far to the left hits.
    EXPECT_FALSE(broken.isGame(-100000, 400));
}

} // namespace
