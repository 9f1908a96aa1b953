/*
 * Checks the multitexture wrapper: its two static function pointers for the extension's entry
 * points, looked up on construction, and the per-unit helpers that select a texture unit or set
 * one unit's coordinates through them. The tests also cover null pointers, which make the helpers
 * do nothing, and a second construction in the same context, which keeps pointers already set.
 */
#include "graphics/models/MultiTexWrapper.h"
#include "tests/gl/GlTestSupport.h"

#include <array>

namespace {

class MultiTexWrapperGl : public gltest::GlTest {
protected:
    // The active unit is put back to unit 0 so that later tests start from GL's default unit.
    void TearDown() override
    {
        wrapper.glActiveTextureARB0();
        gltest::GlTest::TearDown();
    }

    // The current texture coordinates are those of the active unit, so the caller selects the unit
    // first.
    static std::array<float, 4> currentTexCoords()
    {
        std::array<float, 4> coords{};
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords.data());
        return coords;
    }

    MultiTexWrapper wrapper;
};

} // namespace

TEST_F(MultiTexWrapperGl, LooksUpBothEntryPoints)
{
    EXPECT_NE(MultiTexWrapper::glActiveTextureARB, nullptr);
    EXPECT_NE(MultiTexWrapper::glMultiTexCoord2fARB, nullptr);
}

// Unit 0 comes last, so the loop ends with GL's default unit active.
TEST_F(MultiTexWrapperGl, ActivatesEachOfTheThreeUnits)
{
    const struct {
        void (*activate)();
        GLint unit;
    } cases[] = {{&MultiTexWrapper::glActiveTextureARB1, GL_TEXTURE1},
                 {&MultiTexWrapper::glActiveTextureARB2, GL_TEXTURE2},
                 {&MultiTexWrapper::glActiveTextureARB0, GL_TEXTURE0}};
    for (const auto& c : cases) {
        c.activate();
        EXPECT_EQ(gltest::getInteger(GL_ACTIVE_TEXTURE), c.unit);
    }
}

// Unit 0 is set to (0, 0) first so that a write to the wrong unit would show as (0.25, 0.75)
// there.
TEST_F(MultiTexWrapperGl, TexCoordForUnitOneReachesOnlyUnitOne)
{
    wrapper.glMultiTexCoord2fARB0(0.0, 0.0);
    wrapper.glMultiTexCoord2fARB1(0.25, 0.75);

    wrapper.glActiveTextureARB1();
    const std::array<float, 4> unit1 = currentTexCoords();
    EXPECT_FLOAT_EQ(unit1[0], 0.25f);
    EXPECT_FLOAT_EQ(unit1[1], 0.75f);
    wrapper.glActiveTextureARB0();
    const std::array<float, 4> unit0 = currentTexCoords();
    EXPECT_FLOAT_EQ(unit0[0], 0.0f);
    EXPECT_FLOAT_EQ(unit0[1], 0.0f);
}

TEST_F(MultiTexWrapperGl, MissingEntryPointsAreNeverCalled)
{
    MultiTexWrapper::glActiveTextureARB = nullptr;
    MultiTexWrapper::glMultiTexCoord2fARB = nullptr;
    // With both pointers null the helpers must not call through them, and the active unit stays
    // unit 0.
    wrapper.glActiveTextureARB1();
    wrapper.glMultiTexCoord2fARB1(0.5, 0.5);
    EXPECT_EQ(gltest::getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);

    // A new wrapper looks the lost pointers up again.
    const MultiTexWrapper again;
    EXPECT_NE(MultiTexWrapper::glActiveTextureARB, nullptr) << "a construction finds lost pointers again";
}

TEST_F(MultiTexWrapperGl, ConstructionInTheSameContextKeepsThePointers)
{
    const MultiTexWrapper::ActiveTextureFunction lookedUp = MultiTexWrapper::glActiveTextureARB;
    // A lambda without captures converts to a plain function pointer and acts as a marker that no
    // real lookup could return.
    const MultiTexWrapper::ActiveTextureFunction marker = [](unsigned int) {};
    MultiTexWrapper::glActiveTextureARB = marker;
    const MultiTexWrapper again;
    EXPECT_EQ(MultiTexWrapper::glActiveTextureARB, marker) << "no second extension scan in one context";
    // The looked-up pointer is restored so that later tests call the real entry point.
    MultiTexWrapper::glActiveTextureARB = lookedUp;
}
