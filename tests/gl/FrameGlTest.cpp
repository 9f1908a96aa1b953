// Whole game frames of a small level: the same picture in every render mode, wire frame as lines, the
// camera without player 1's tank, also after a game with it, and the GL state a frame leaves for the next.
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/level/SkyCube.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/Projektil.h"
#include "game/players/Spieler.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/MultiTexWrapper.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/graphics/TestImages.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

VehicleData* vehicleRecord(const char* name, const char* owner, float x, float z)
{
    VehicleData* record = new VehicleData;
    record->name = name;
    record->model = "tank1.md2";
    record->fahrzeugtyp = "tank";
    record->owner = owner;
    record->pos[0] = x;
    record->pos[1] = 1.0f;
    record->pos[2] = z;
    return record;
}

ObjectData* objectRecord(const char* name, float x, float z)
{
    ObjectData* record = new ObjectData;
    record->name = name;
    record->model = "tank1.md2";
    record->pos[0] = x;
    record->pos[2] = z;
    record->size = 3.0f;
    return record;
}

// The whole window of the frame just shown; the swap keeps the back buffer's content here.
std::vector<gltest::Rgba> shownFrame()
{
    return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
}

int differingPixels(const std::vector<gltest::Rgba>& a, const std::vector<gltest::Rgba>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        differing += d > 24 ? 1 : 0;
    }
    return differing;
}

int pixelsOfClearColour(const std::vector<gltest::Rgba>& pixels)
{
    int count = 0;
    for (const gltest::Rgba& c : pixels) {
        count += c.r == 255 && c.g == 0 && c.b == 255 ? 1 : 0;
    }
    return count;
}

const int ALL_PIXELS = gltest::WINDOW_WIDTH * gltest::WINDOW_HEIGHT;

class GameFrame : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/ground.png", gametest::pngBytes(60, 160, 60));
        gametest::writeFile(root / "data/textures/height.png", gametest::pngBytes(0, 0, 0));
        gametest::writeFile(root / "data/textures/skin.png", gametest::pngBytes(200, 60, 40));
        game->importTextures("data/textures/");
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', ' '));
        gltest::resetGlState();
        glEnable(GL_DEPTH_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    }

    void TearDown() override
    {
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        // The shared window must not keep this game's state for the next tests.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT1);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        MultiTexWrapper::glActiveTextureARB2();
        for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
            glDisable(gen);
        }
        MultiTexWrapper::glActiveTextureARB0();
        game.reset();
        level.reset();
        ScratchGameTest::TearDown();
    }

    // A level extent x extent units with the given records; started and sized to the window.
    void start(float extent, bool withObjects, bool withPlayer)
    {
        // The game lets go of the level it shows only when it starts the next one.
        const std::unique_ptr<Level> shown = std::move(level);
        level = std::make_unique<Level>();
        level->setLvlName("frame");
        level->setX2(extent);
        level->setZ2(extent);
        level->setBGPicture("ground.png");
        level->setHeightMap("height.png");
        if (withObjects) {
            level->addObjectData(objectRecord("crate1", 12.0f, 16.0f));
            level->addObjectData(objectRecord("crate2", 22.0f, 14.0f));
        }
        if (withPlayer) {
            level->addVehicleData(vehicleRecord("first", "spieler1", 20.0f, 24.0f));
        }
        quietly([this] {
            ASSERT_TRUE(game->loadLevel(level.get()));
            game->setAngleX(-45.0f);
            game->setCamDistance(40.0f);
            game->setResolution(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        });
    }

    template <typename F> static void quietly(F f)
    {
        testing::internal::CaptureStdout();
        f();
        testing::internal::GetCapturedStdout();
    }

    std::vector<gltest::Rgba> frame()
    {
        quietly([this] { game->draw(); });
        return shownFrame();
    }

    void setRenderMode(int mode)
    {
        quietly([&] {
            while (game->getRenderMode() != mode) {
                game->changeRenderMode();
            }
        });
    }

    std::unique_ptr<Level> level;
};

} // namespace

TEST_F(GameFrame, BeforeAnyLevelStartTheFrameIsClearedAndShown)
{
    quietly([this] { game->draw(); });
    EXPECT_EQ(pixelsOfClearColour(shownFrame()), ALL_PIXELS);
}

TEST_F(GameFrame, ImmediateDisplayListAndVertexArrayModesShowTheSamePicture)
{
    start(40.0f, true, true);
    setRenderMode(1);
    frame();
    const std::vector<gltest::Rgba> reference = frame();
    ASSERT_LT(pixelsOfClearColour(reference), ALL_PIXELS / 100) << "the frame is drawn";
    for (const int mode : {0, 2}) {
        setRenderMode(mode);
        // Models are lit by face normals in immediate mode and by vertex normals otherwise: edges differ.
        EXPECT_LT(differingPixels(frame(), reference), ALL_PIXELS / 100) << "render mode " << mode;
    }
}

TEST_F(GameFrame, VertexBufferModeShowsTheSameTerrainAndSky)
{
    start(40.0f, false, false);
    setRenderMode(1);
    frame();
    const std::vector<gltest::Rgba> reference = frame();
    ASSERT_LT(pixelsOfClearColour(reference), ALL_PIXELS / 100) << "the frame is drawn";
    setRenderMode(3);
    EXPECT_LT(differingPixels(frame(), reference), ALL_PIXELS / 200);
}

TEST_F(GameFrame, WireFrameDrawsLinesOverTheClearedFrame)
{
    start(40.0f, true, true);
    EXPECT_LT(pixelsOfClearColour(frame()), ALL_PIXELS / 100)
        << "filled, the sky and terrain cover the frame";
    quietly([this] { game->setShowWireFrame(true); });
    const int cleared = pixelsOfClearColour(frame());
    EXPECT_GT(cleared, ALL_PIXELS / 2) << "lines leave most of the frame cleared";
    EXPECT_LT(cleared, ALL_PIXELS) << "lines are drawn";
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
}

TEST_F(GameFrame, ShadowsDarkenTheFrameOnlyWhileSwitchedOn)
{
    start(40.0f, true, true);
    const std::vector<gltest::Rgba> shadowed = frame();
    quietly([this] { game->setUseShadowmap(false); });
    const std::vector<gltest::Rgba> unshadowed = frame();
    int darker = 0;
    int brighter = 0;
    for (std::size_t i = 0; i < shadowed.size(); ++i) {
        const int d = (shadowed[i].r + shadowed[i].g + shadowed[i].b) -
                      (unshadowed[i].r + unshadowed[i].g + unshadowed[i].b);
        darker += d < -12 ? 1 : 0;
        brighter += d > 12 ? 1 : 0;
    }
    EXPECT_GT(darker, 50) << "the crates' shadows";
    EXPECT_EQ(brighter, 0);
}

// The depth pass is left out while nothing that casts a shadow changed: the picture must be the one a
// fresh pass gives, also after a caster moved or turned (a kept pass would leave its old shadow).
TEST_F(GameFrame, KeptShadowPassShowsWhatAFreshPassShows)
{
    start(40.0f, true, true);
    LvlObject* crate = game->getLevelObjectVektor()->front();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing changed", [] {}},
        {"a crate moved",
         [crate] {
             const float* p = crate->getPos();
             const float moved[3] = {p[0] + 5.0f, p[1], p[2] - 3.0f};
             crate->setPos(moved);
         }},
        {"a crate turned", [crate] { crate->setRotY(crate->getRotY() + 35.0f); }},
    };
    frame();
    for (const auto& [what, change] : changes) {
        change();
        frame();
        const std::vector<gltest::Rgba> kept = frame();
        quietly([this] { game->getShadowMap()->init(); });
        EXPECT_TRUE(frame() == kept) << what;
    }
}

// A level gives its light maps back while another one runs, and makes them again at its next start.
TEST_F(GameFrame, LevelStartedAgainAfterAnotherShowsItsFirstPicture)
{
    start(40.0f, true, true);
    frame();
    const std::vector<gltest::Rgba> first = frame();
    std::unique_ptr<Level> earlier = std::move(level);
    ASSERT_GT(earlier->getLightMap().getAtlas().getPageCount(), 0);

    start(60.0f, true, true);
    frame();
    EXPECT_EQ(earlier->getLightMap().getAtlas().getPageCount(), 0) << "its pages serve the running level";

    quietly([&] {
        ASSERT_TRUE(game->loadLevel(earlier.get()));
        game->setAngleX(-45.0f);
        game->setCamDistance(40.0f);
    });
    frame();
    EXPECT_GT(earlier->getLightMap().getAtlas().getPageCount(), 0);
    EXPECT_TRUE(frame() == first);
}

TEST_F(GameFrame, FrameLeavesTheStateTheNextFrameStartsFrom)
{
    start(40.0f, true, true);
    frame();
    EXPECT_EQ(gltest::getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(gltest::getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_TRUE(gltest::isEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(gltest::isEnabled(GL_CULL_FACE));
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHT1));
    EXPECT_FALSE(gltest::isEnabled(GL_BLEND));
    for (const GLenum unit : {GL_TEXTURE1, GL_TEXTURE2, GL_TEXTURE3}) {
        MultiTexWrapper::glActiveTextureARB(unit);
        EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D)) << "unit " << unit - GL_TEXTURE0;
    }
    MultiTexWrapper::glActiveTextureARB0();
    GLfloat diffuse[4] = {};
    GLfloat ambient[4] = {};
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glGetLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    EXPECT_EQ(diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(ambient[3], 0.2f);
    EXPECT_FALSE(gltest::isEnabled(GL_LIGHT0));
}

TEST_F(GameFrame, WithoutPlayerOneTheCameraLooksDownAtTheLevelCentre)
{
    start(40.0f, true, false);
    frame();
    const float* centre = game->getCameraCentre();
    EXPECT_FLOAT_EQ(centre[0], 20.0f);
    EXPECT_FLOAT_EQ(centre[2], 20.0f);
    EXPECT_GT(game->getCameraEye()[1], centre[1] + 20.0f);
    const std::vector<gltest::Rgba> first = frame();
    EXPECT_LT(differingPixels(frame(), first), 20) << "the camera stays where it is";
}

TEST_F(GameFrame, LevelWithoutPlayerOneStartedAfterAGameShowsItsCentreAsInAFirstGame)
{
    std::vector<std::unique_ptr<Level>> earlier;
    start(60.0f, true, false);
    frame();
    const std::vector<float> firstEye(game->getCameraEye(), game->getCameraEye() + 3);
    const std::vector<float> firstCentre(game->getCameraCentre(), game->getCameraCentre() + 3);
    ASSERT_FLOAT_EQ(firstCentre[0], 30.0f);
    earlier.push_back(std::move(level));

    // A game that follows player 1's tank at (20, 24), away from that level's centre.
    start(40.0f, true, true);
    frame();
    ASSERT_FLOAT_EQ(game->getCameraCentre()[2], 24.0f);
    earlier.push_back(std::move(level));

    start(60.0f, true, false);
    frame();
    EXPECT_EQ(std::vector<float>(game->getCameraCentre(), game->getCameraCentre() + 3), firstCentre);
    EXPECT_EQ(std::vector<float>(game->getCameraEye(), game->getCameraEye() + 3), firstEye);
}

TEST_F(GameFrame, MiniMapShowsTheLevelSevenUnitsWideTenUnitsAhead)
{
    start(140.0f, false, true);
    frame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80.0, 1.0, 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    quietly([this] { game->drawMiniMap(); });
    ASSERT_GT(glRenderMode(GL_RENDER), 0);
    ASSERT_EQ(static_cast<GLint>(buffer[0]), GL_POLYGON_TOKEN) << "the map's quad comes first";
    const int corners = static_cast<int>(buffer[1]);
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < corners; ++i) {
        left = std::fmin(left, buffer[2 + 2 * i]);
        right = std::fmax(right, buffer[2 + 2 * i]);
    }
    // 7 units at distance 10 under a field of view of 80 degrees.
    const float expected =
        7.0f / (2.0f * 10.0f * std::tan(40.0f * 3.14159265f / 180.0f)) * gltest::WINDOW_WIDTH;
    EXPECT_NEAR(right - left, expected, 1.0f);
}

// The shots on the map are points of their own colour, unlit: yellow while one explodes, blue in flight.
// Their places come from the map drawn in feedback mode; their colours from the frame itself.
TEST_F(GameFrame, MiniMapShowsExplodingShotsYellowAndFlyingOnesBlue)
{
    start(140.0f, false, true);
    Fahrzeug* tank = game->getFahrzeugSpieler1();
    ASSERT_NE(tank, nullptr);
    const struct {
        float x, z;
        bool explodes;
        gltest::Rgba colour;
    } shots[] = {{30.0f, 34.0f, false, {0, 0, 255, 255}},
                 {6.0f, 30.0f, true, {255, 255, 0, 255}},
                 {28.0f, 12.0f, true, {255, 255, 0, 255}},
                 {12.0f, 14.0f, false, {0, 0, 255, 255}}};
    quietly([&] {
        for (const auto& shot : shots) {
            const float at[3] = {shot.x, 2.0f, shot.z};
            Projektil* projectile = new Projektil(at, tank->getMoveDirection(), tank->getWeapon(), tank,
                                                  game.get(), tank->getNextProjektilID());
            game->getProjektilvektor()->push_back(projectile);
            if (shot.explodes) {
                projectile->explode();
            }
        }
        game->setDrawMiniMap(true);
    });
    frame();
    const std::vector<gltest::Rgba> shown = shownFrame();

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80.0, 1.0, 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    quietly([this] { game->drawMiniMap(); });
    const int used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);
    // The points come last, in the order of the shots; each is its token, x, y, z and four colours.
    constexpr int POINT_VALUES = 8;
    const int count = static_cast<int>(std::size(shots));
    ASSERT_GE(used, count * POINT_VALUES);
    const GLfloat* point = buffer.data() + used - count * POINT_VALUES;
    for (const auto& shot : shots) {
        ASSERT_EQ(static_cast<GLint>(point[0]), GL_POINT_TOKEN);
        const int x = static_cast<int>(point[1]);
        const int y = static_cast<int>(point[2]);
        ASSERT_TRUE(x >= 1 && y >= 1 && x < gltest::WINDOW_WIDTH - 1 && y < gltest::WINDOW_HEIGHT - 1);
        bool seen = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const gltest::Rgba c =
                    shown[static_cast<std::size_t>((y + dy) * gltest::WINDOW_WIDTH + x + dx)];
                seen = seen || (c.r == shot.colour.r && c.g == shot.colour.g && c.b == shot.colour.b);
            }
        }
        EXPECT_TRUE(seen) << "shot at (" << shot.x << ", " << shot.z << ") should show as " << shot.colour
                          << " around (" << x << ", " << y << "), is "
                          << shown[static_cast<std::size_t>(y * gltest::WINDOW_WIDTH + x)];
        point += POINT_VALUES;
    }
}

namespace {

// The sky's floor around the camera in one colour, with the frame's matrices and the depth buffer it
// left; equal depths pass, so where the frame drew the floor the colour shows.
// The camera matrices of the frame drawn last.
void loadFrameMatrices(GameClass& game)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(game.getShadowMap()->getCameraProjectionMatrix().entries);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(game.getShadowMap()->getCameraViewMatrix().entries);
}

void drawSkyFloorOver(GameClass& game)
{
    const std::array<float, 3> centre = game.getCameraPos();
    loadFrameMatrices(game);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDepthFunc(GL_LEQUAL);
    glColor3f(0.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const auto& corner : skycube::FACES[1].corners) {
        glVertex3f(centre[0] + corner[0], centre[1] + corner[1], centre[2] + corner[2]);
    }
    glEnd();
    glDepthFunc(GL_LESS);
}

// The whole sky cube as the frame draws it, every face whole, with the frame's matrices and the depth
// buffer it left; equal depths pass.
void drawWholeSkyOver(GameClass& game, bool depthTest)
{
    const std::array<float, 3> centre = game.getCameraPos();
    loadFrameMatrices(game);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDepthFunc(GL_LEQUAL);
    if (!depthTest) {
        glDisable(GL_DEPTH_TEST);
    }
    glTranslatef(centre[0], centre[1], centre[2]);
    for (const skycube::Face& face : skycube::FACES) {
        glBindTexture(GL_TEXTURE_2D, game.getTextureHolder()->getTextureIDByString(face.texture));
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2i(face.st[k][0], face.st[k][1]);
            glVertex3fv(face.corners[k]);
        }
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

// Over a large level the terrain hides the sky's floor, and the frame leaves it out: drawn over the
// frame it changes no pixel. With the eye at a small level's edge the floor shows beside the terrain,
// and the frame draws it.
TEST_F(GameFrame, SkyFloorIsLeftOutOnlyWhereTheTerrainHidesIt)
{
    const struct {
        float extent;
        bool leftOut;
    } cases[] = {{200.0f, true}, {40.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent);
        start(c.extent, true, true);
        const std::vector<gltest::Rgba> shown = frame();
        EXPECT_EQ(level->skyFloorLeftOut(), c.leftOut);
        drawSkyFloorOver(*game);
        const int changed = differingPixels(shown, shownFrame());
        if (c.leftOut) {
            EXPECT_EQ(changed, 0) << "the floor lies behind the terrain everywhere";
            glDisable(GL_DEPTH_TEST);
            drawSkyFloorOver(*game);
            glEnable(GL_DEPTH_TEST);
            EXPECT_GT(differingPixels(shown, shownFrame()), ALL_PIXELS / 4) << "the floor lies in the view";
        } else {
            EXPECT_GT(changed, 0) << "the floor shows";
        }
    }
}

// An n x n map of a flat floor inside a rim of the greatest height, so the terrain's edges stand above
// its lowest point.
std::string bowlMapBytes(int n)
{
    std::vector<unsigned char> samples;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const bool rim = row == 0 || column == 0 || row == n - 1 || column == n - 1;
            samples.insert(samples.end(), 3, rim ? 255 : 0);
        }
    }
    const std::vector<unsigned char> bytes = testfiles::pngFile(n, n, PNG_FORMAT_RGB, samples);
    return std::string(bytes.begin(), bytes.end());
}

// Of the sky's upright faces the frame leaves out what the terrain hides: the faces out of the view, and
// the lower part of those in it, which the rim of a bowl hides up to a greater height. Drawn whole over the
// frame, the sky changes no pixel beyond the rounding of the raised corners' texture coordinates; drawn
// over it without the depth test, it shows.
TEST_F(GameFrame, SkyFacesLeaveOutOnlyWhatTheTerrainHides)
{
    const struct {
        float extent;
        bool bowl;
    } cases[] = {{200.0f, false}, {40.0f, false}, {200.0f, true}};
    float flatShare = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent << (c.bowl ? " bowl" : " flat"));
        if (c.bowl) {
            gametest::writeFile(root / "data/textures/height.png", bowlMapBytes(8));
            game->importTextures("data/textures/");
        }
        start(c.extent, true, true);
        const std::vector<gltest::Rgba> shown = frame();
        float inPart = 0.0f;
        for (int f = 0; f < skycube::FACE_COUNT; ++f) {
            const float share = level->skyShareLeftOut(f);
            EXPECT_GE(share, 0.0f);
            EXPECT_LE(share, 1.0f);
            inPart = share > 0.0f && share < 1.0f ? std::fmax(inPart, share) : inPart;
        }
        if (c.extent == 200.0f) {
            EXPECT_GT(inPart, 0.0f) << "a face in the view is drawn in part";
            if (c.bowl) {
                EXPECT_GT(inPart, flatShare) << "the rim hides more of it";
            }
            flatShare = inPart;
        }
        drawWholeSkyOver(*game, true);
        const gltest::PixelDifference difference = gltest::differenceOf(shown, shownFrame());
        EXPECT_LE(difference.largestStep, 1);
        EXPECT_LE(difference.differing, ALL_PIXELS / 1000);
        drawWholeSkyOver(*game, false);
        EXPECT_GT(differingPixels(shown, shownFrame()), ALL_PIXELS / 4) << "the sky lies in the view";
    }
}
