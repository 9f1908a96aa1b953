// Twenty starts of the shipped game from its menu, each played for two seconds (player 1 drives and
// fires) and left with Escape, with the program's allocator settings and the software renderer's own
// threads: the first starts fill what stays for the whole run, and by the tenth the resident memory has
// levelled off.
#include "game/GlutEvents.h"
#include "tests/gl/ShippedGameGlTest.h"
#include "tests/support/ProcessMemory.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int STARTS = 20;
// The level that the first starts reach: the median of these starts.
constexpr int LEVEL_FROM = 6;
constexpr int LEVEL_TO = 10;
// The median of the later starts may not lie more than this above that level.
constexpr long LEVEL_TOLERANCE_PERCENT = 1;
// The driver keeps display lists' vertices in stores of 1 MB and frees a store when its last list goes.
// Where the level's lists end in their store moves a little at every start, so at every few starts (every
// fifth on lvl1) one store more is alive back in the menu, and gone again at the next start. A single
// start may hold that store on top of the tolerance; a leak still lifts the median.
constexpr long VERTEX_STORE_KB = 1024;
constexpr int FRAMES_PER_START = 120;
constexpr int DRAW_EVERY = 20;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// The start item of the shipped menu at the configured 1024 x 768.
constexpr int START_ITEM_X = 512;
constexpr int START_ITEM_Y = 278;

// The median of the figures of starts first to last (counted from 1).
long median(const std::vector<long>& figures, int first, int last)
{
    std::vector<long> part(figures.begin() + (first - 1), figures.begin() + last);
    std::nth_element(part.begin(), part.begin() + part.size() / 2, part.end());
    return part[part.size() / 2];
}

class RepeatedStarts : public ShippedGameGlTest {
protected:
    void SetUp() override
    {
        ShippedGameGlTest::SetUp();
        events->setWindowSize(Res(1024, 768));
        menu->setResolution(1024, 768);
    }

    // A click on the start item, a few seconds of driving and firing, Escape; true when the click
    // started the game and Escape brought the menu back.
    bool playOneRound()
    {
        testing::internal::CaptureStdout();
        events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, START_ITEM_X, START_ITEM_Y);
        testing::internal::GetCapturedStdout();
        if (events->getMode() != GlutEvents::GAME_MODE) {
            return false;
        }

        const unsigned char drive = static_cast<unsigned char>(bindings.getUpButton1());
        const unsigned char fire = static_cast<unsigned char>(bindings.getShootButton1());
        events->keyboard(drive);
        events->keyboard(fire);
        clock += 1.0;
        events->idle(clock);
        for (int frame = 1; frame <= FRAMES_PER_START; ++frame) {
            clock += FRAME_SECONDS;
            events->idle(clock);
            if (frame % DRAW_EVERY == 0) {
                events->display();
            }
        }
        events->keyboardUp(drive);
        events->keyboardUp(fire);
        events->keyboard(GlutEvents::ESCAPE_KEY);
        events->keyboardUp(GlutEvents::ESCAPE_KEY);
        events->display();
        return events->getMode() == GlutEvents::MENU_MODE;
    }

    double clock = 0.0;
};

} // namespace

TEST_F(RepeatedStarts, ResidentMemoryOfTheLastTenOfTwentyStartsStaysWithinOnePercentOfTheLevelReached)
{
    std::vector<long> resident;
    std::vector<long> heapInUse;
    for (int start = 1; start <= STARTS; ++start) {
        ASSERT_TRUE(playOneRound()) << "start " << start << " did not enter the game and come back";
        // Nothing the renderer's threads still work on is counted.
        glFinish();
        resident.push_back(processmemory::residentKb());
        heapInUse.push_back(processmemory::heapInUseKb());
    }
    std::printf("back in the menu after each start: resident (kB)");
    for (const long kb : resident) {
        std::printf(" %ld", kb);
    }
    std::printf("\nheap in use (kB)");
    for (const long kb : heapInUse) {
        std::printf(" %ld", kb);
    }
    std::printf("\n");
    if (processmemory::MEANINGFUL) {
        const long level = median(resident, LEVEL_FROM, LEVEL_TO);
        const long bound = level * (100 + LEVEL_TOLERANCE_PERCENT) / 100;
        for (int start = LEVEL_TO + 1; start <= STARTS; ++start) {
            EXPECT_LE(resident[start - 1], bound + VERTEX_STORE_KB)
                << "start " << start << " held " << resident[start - 1] << " kB, more than "
                << LEVEL_TOLERANCE_PERCENT << " % and one vertex store above " << level
                << " kB, the level of starts " << LEVEL_FROM << " to " << LEVEL_TO;
        }
        EXPECT_LE(median(resident, LEVEL_TO + 1, STARTS), bound) << "the level rose after start " << LEVEL_TO;
    }
}
