// The frame's pieces that need no window: the frame-rate text and the order of the sorted effects.
#include "game/GameClass.h"
#include "graphics/particles/ParticleEngine.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// One recorded drawSorted call: which effect, and the two angles it was given.
struct Drawn {
    int id;
    float rotX;
    float rotY;
};

// Records its drawSorted calls instead of drawing.
class RecordingEffect : public ParticleEngine {
public:
    // The depth is set as the effect's z through setPosWC, the value the sort compares; -20 is
    // farther from the eye at the origin than -5.
    RecordingEffect(int id_, float depth, std::vector<Drawn>* log_) : id(id_), log(log_)
    {
        const float point[3] = {0.0f, 0.0f, depth};
        setPosWC(point);
    }
    void drawSorted(float rotX, float rotY, float) override { log->push_back({id, rotX, rotY}); }

private:
    int id;
    std::vector<Drawn>* log;
};

using FrameEffects = gametest::ScratchGameTest;

} // namespace

// The rate is printed with two decimals, so 59.996 becomes 60.00; the culling count follows only
// while culling is on, even when it is 0.
TEST(FrameText, FrameRateWithTwoDecimalsAndTheCullingCountWhileCullingIsOn)
{
    struct Case {
        double fps;
        bool culling;
        int culled;
        const char* text;
    } cases[] = {
        {59.996, false, 0, "60.00 fps"},
        {59.996, true, 3, "60.00 fps                Objects not drawn by Frustumculling:3"},
        {1234.5, true, 0, "1234.50 fps                Objects not drawn by Frustumculling:0"},
    };
    for (const Case& c : cases) {
        char text[128];
        GameClass::formatFpsText(text, sizeof(text), c.fps, c.culling, c.culled);
        EXPECT_STREQ(text, c.text);
    }
}

// Drawing runs farthest first; near1 and near2 tie at -5 and come out as near2 then near1. Every
// call gets the pitch unchanged and the heading 30 plus 180, that is 210.
TEST_F(FrameEffects, DeepestEffectFirstAndEqualDepthsInReverseListOrder)
{
    std::vector<Drawn> log;
    RecordingEffect near1(1, -5.0f, &log);
    RecordingEffect near2(2, -5.0f, &log);
    RecordingEffect far(3, -20.0f, &log);
    std::list<ParticleEngineHelp> effects = {&near1, &near2, &far};
    const float eye[3] = {0.0f, 0.0f, 0.0f};
    game->drawSortedParticleEngines(&effects, eye, eye, -45.0f, 30.0f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].id, 3);
    EXPECT_EQ(log[1].id, 2);
    EXPECT_EQ(log[2].id, 1);
    for (const Drawn& d : log) {
        EXPECT_EQ(d.rotX, -45.0f);
        EXPECT_EQ(d.rotY, 210.0f) << "the heading turned half round";
    }
}
