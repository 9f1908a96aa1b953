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
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/gl/ShippedGameGlTest.h"
#include "tests/graphics/TestImages.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <utility>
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
        gltest::resetAfterGameFrames();
        game.reset();
        level.reset();
        shippedData.reset();
        ScratchGameTest::TearDown();
    }

    // A level extent x extent units with the given records and ground picture; started and sized to the
    // window.
    void start(float extent, bool withObjects, bool withPlayer, const char* picture = "ground.png")
    {
        // The game lets go of the level it shows only when it starts the next one.
        const std::unique_ptr<Level> shown = std::move(level);
        level = std::make_unique<Level>();
        level->setLvlName("frame");
        level->setX2(extent);
        level->setZ2(extent);
        level->setBGPicture(picture);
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

    // The game made anew in a copy of the shipped data, read as the program reads it.
    void useShippedData()
    {
        game.reset();
        shippedData =
            std::make_unique<apptest::ShippedDataFolder>(apptest::ShippedDataFolder::Copy::Everything);
        game = std::make_unique<GameClass>();
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', ' '));
        quietly([this] { importShippedData(*game); });
    }

    std::unique_ptr<Level> level;
    std::unique_ptr<apptest::ShippedDataFolder> shippedData;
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

// The camera matrices of the frame drawn last.
void loadFrameMatrices(GameClass& game)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(game.getShadowMap()->getCameraProjectionMatrix().entries);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(game.getShadowMap()->getCameraViewMatrix().entries);
}

// The sky's floor around the camera in one colour, with the frame's matrices and the depth buffer it
// left; equal depths pass, so where the frame drew the floor the colour shows.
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
// buffer it left, and the frame's depth test: it shows where the whole sky would have shown in the frame.
void drawWholeSkyOver(GameClass& game, bool depthTest)
{
    const std::array<float, 3> centre = game.getCameraPos();
    loadFrameMatrices(game);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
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
// frame, the sky changes no pixel; drawn over it without the depth test, it shows.
TEST_F(GameFrame, SkySidesAreLeftOutUpToTheHeightTheTerrainHides)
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
        quietly([this] { game->setDisplayFPS(false); });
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
        EXPECT_LE(gltest::differenceOf(shown, shownFrame()).largestStep, 1);
        drawWholeSkyOver(*game, false);
        EXPECT_GT(differingPixels(shown, shownFrame()), ALL_PIXELS / 5) << "the sky lies in the view";
    }
}

namespace {

// Numbers in [0, 1) from a seeded generator whose sequence the standard fixes, unlike its distributions.
class SeededNumbers {
public:
    float next() { return static_cast<float>(generator() >> 8) / 16777216.0f; }
    float between(float low, float high) { return low + (high - low) * next(); }
    int below(int count) { return static_cast<int>(next() * static_cast<float>(count)); }

private:
    std::mt19937 generator{39};
};

// The frame drawn into the lower left part of the test window, as into a window of that shape: most are
// small, so that many poses cost little; a few are large, for which the window grows.
struct WindowShape {
    int width;
    int height;
};
const WindowShape SMALL_WINDOWS[] = {{96, 72},   {128, 32}, {40, 120}, {64, 64},
                                     {256, 192}, {64, 256}, {256, 64}};
const WindowShape LARGE_WINDOWS[] = {{1024, 768}, {1280, 320}, {400, 1000}, {256, 256}};

// The test window at least as large as the shape, and the usual size again when the object goes.
class WindowRoom {
public:
    WindowRoom() = default;
    ~WindowRoom() { resize(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT); }
    WindowRoom(const WindowRoom&) = delete;
    WindowRoom& operator=(const WindowRoom&) = delete;

    void holding(const WindowShape& shape)
    {
        resize(std::max(shape.width, gltest::WINDOW_WIDTH), std::max(shape.height, gltest::WINDOW_HEIGHT));
    }

private:
    // The drawable follows the window at the swap after the window system has told of the new size.
    static void resize(int width, int height)
    {
        if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) {
            return;
        }
        glutReshapeWindow(width, height);
        for (int i = 0;
             i < 1000 && (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height);
             ++i) {
            glutMainLoopEvent();
        }
        glutSwapBuffers();
    }
};

// The options a run of poses is drawn with; each level start begins one, since it clears the message that
// an option shows on screen. The overlays (frame rate, help, mini-map) are drawn over the sky and so
// would be covered by the whole sky drawn after the frame: they stay off.
struct SkyOptions {
    int poses;
    int renderMode;
    bool shadows;
    bool lightMaps;
    bool culling;
    bool transparency;
    bool wire;
    int textureQuality;
    int mipMapping;
};
const SkyOptions SKY_OPTIONS[] = {
    {24, 1, true, true, true, false, false, 0, 1}, {24, 0, false, false, false, false, false, 1, 0},
    {24, 2, true, false, true, true, false, 0, 2}, {24, 3, false, true, true, false, false, 1, 1},
    {8, 1, true, true, true, false, true, 0, 1},
};

// Where the follow camera stands: player 1's tank somewhere over the level, every third time near or beyond
// one of its edges, the camera's pitch and distance over their whole range, its heading every other time
// aimed close to one of the sky cube's upright edges.
struct SkyPose {
    float tank[3];
    float heading;
    float pitch;
    float distance;
    WindowShape window;
};

SkyPose nextPose(SeededNumbers& numbers, float halfExtent, int index)
{
    SkyPose pose{};
    for (const int axis : {0, 2}) {
        pose.tank[axis] = numbers.between(-halfExtent, halfExtent);
    }
    if (index % 3 == 0) {
        const int axis = numbers.below(2) * 2;
        pose.tank[axis] =
            (numbers.below(2) == 0 ? -1.0f : 1.0f) * (halfExtent + numbers.between(-15.0f, 15.0f));
    }
    pose.tank[1] = numbers.between(0.0f, 9.0f);
    pose.heading = index % 2 == 0
                       ? 45.0f + 90.0f * static_cast<float>(numbers.below(4)) + numbers.between(-3.0f, 3.0f)
                       : numbers.between(0.0f, 360.0f);
    pose.pitch = numbers.between(-80.0f, -10.0f);
    pose.distance = numbers.between(4.0f, 220.0f);
    pose.window = index % 8 == 0 ? LARGE_WINDOWS[index / 8 % 4] : SMALL_WINDOWS[numbers.below(7)];
    return pose;
}

// The tanks' smoke is drawn after the sky, over it, and the whole sky drawn over the frame would cover it:
// the tanks give their effects up while the object lives and get them back after.
class TakenEffects {
public:
    explicit TakenEffects(const std::vector<Fahrzeug*>& vehicles) : effects(vehicles.size())
    {
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            owners.push_back(vehicles[i]);
            effects[i].swap(*vehicles[i]->getParticleEngineVector());
        }
    }
    ~TakenEffects()
    {
        for (std::size_t i = 0; i < owners.size(); ++i) {
            owners[i]->getParticleEngineVector()->swap(effects[i]);
        }
    }
    TakenEffects(const TakenEffects&) = delete;
    TakenEffects& operator=(const TakenEffects&) = delete;

private:
    std::vector<Fahrzeug*> owners;
    std::vector<std::vector<ParticleEngine*>> effects;
};

// A shipped level started afresh with the options, overlays off.
void startShipped(GameClass& game, const char* name, const SkyOptions& options)
{
    for (int i = 0; i < 4 && game.getRenderMode() != options.renderMode; ++i) {
        game.changeRenderMode();
    }
    for (int i = 0; i < 2 && game.getTextureQuality() != options.textureQuality; ++i) {
        game.changeTextureQuality();
    }
    for (int i = 0; i < 3 && game.getMipMappingQuality() != options.mipMapping; ++i) {
        game.changeMipMappingQuality();
    }
    game.setUseShadowmap(options.shadows);
    game.setUseLightmap(options.lightMaps);
    game.setUseFrustumCulling(options.culling);
    game.setTransparenz(options.transparency);
    game.setShowWireFrame(options.wire);
    game.setDisplayFPS(false);
    game.setDisplayHelp(false);
    game.setDrawMiniMap(false);
    ASSERT_TRUE(game.loadLevel(name)) << name;
}

// A shipped level started with the options, with player 1's tank and half its width for the poses.
struct ShippedScene {
    Level* level = nullptr;
    Fahrzeug* tank = nullptr;
    float halfExtent = 0.0f;
};

void startShippedScene(GameClass& game, const char* name, const SkyOptions& options, ShippedScene& scene)
{
    testing::internal::CaptureStdout();
    startShipped(game, name, options);
    testing::internal::GetCapturedStdout();
    scene.level = game.getCurrentLevel();
    ASSERT_NE(scene.level, nullptr) << name;
    scene.tank = game.getFahrzeugSpieler1();
    ASSERT_NE(scene.tank, nullptr) << name;
    scene.halfExtent = (scene.level->getX2() - scene.level->getX1()) / 2.0f;
}

std::ostream& operator<<(std::ostream& out, const SkyPose& pose)
{
    return out << "tank (" << pose.tank[0] << ", " << pose.tank[1] << ", " << pose.tank[2] << "), heading "
               << pose.heading << ", pitch " << pose.pitch << ", distance " << pose.distance << ", window "
               << pose.window.width << " x " << pose.window.height;
}

// A colour that neither terrain nor objects show; where they did, the frame would be taken for the sky
// there and fail against it.
const gltest::Rgba SKY_KEY = {254, 1, 253, 255};

bool isKey(const gltest::Rgba& c)
{
    return c.r == SKY_KEY.r && c.g == SKY_KEY.g && c.b == SKY_KEY.b;
}

// The sky's six pictures replaced by one texel of the key colour while the object lives: a frame drawn
// meanwhile shows that colour exactly where it drew the sky.
class SkyKey {
public:
    explicit SkyKey(GameClass& game)
    {
        for (const skycube::Face& face : skycube::FACES) {
            Picture picture;
            picture.name = game.getTextureHolder()->getTextureIDByString(face.texture);
            glBindTexture(GL_TEXTURE_2D, picture.name);
            picture.width = gltest::getTexLevelParameter(0, GL_TEXTURE_WIDTH);
            picture.height = gltest::getTexLevelParameter(0, GL_TEXTURE_HEIGHT);
            picture.format = gltest::getTexLevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT);
            picture.texels.resize(static_cast<std::size_t>(picture.width) * picture.height);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.texels.data());
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &SKY_KEY);
            pictures.push_back(std::move(picture));
        }
    }
    ~SkyKey()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const Picture& picture : pictures) {
            glBindTexture(GL_TEXTURE_2D, picture.name);
            glTexImage2D(GL_TEXTURE_2D, 0, picture.format, picture.width, picture.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, picture.texels.data());
        }
    }
    SkyKey(const SkyKey&) = delete;
    SkyKey& operator=(const SkyKey&) = delete;

private:
    struct Picture {
        GLuint name = 0;
        GLint width = 0;
        GLint height = 0;
        GLint format = 0;
        std::vector<gltest::Rgba> texels;
    };
    std::vector<Picture> pictures;
};

// The frame of the follow camera at the pose, in a window of the pose's shape, and its pixels.
std::vector<gltest::Rgba> showPose(GameClass& game, Fahrzeug& tank, WindowRoom& room, const SkyPose& pose)
{
    room.holding(pose.window);
    tank.setPos(pose.tank);
    game.setAngleY(pose.heading - tank.getRotY());
    game.setAngleX(pose.pitch);
    game.setCamDistance(pose.distance);
    testing::internal::CaptureStdout();
    game.setResolution(pose.window.width, pose.window.height);
    game.draw();
    testing::internal::GetCapturedStdout();
    return gltest::readPixels(0, 0, pose.window.width, pose.window.height);
}

// The depth buffer's values in the lower left w x h pixels, bottom row first.
std::vector<float> readDepths(int w, int h)
{
    std::vector<float> depths(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
}

// One pose of the follow camera, as the frame shows it and as the whole sky would.
struct SkyShot {
    SkyPose pose;
    // The game's frame.
    std::vector<gltest::Rgba> frame;
    // The whole sky drawn over the frame with its depth test: what the frame would show where it did not
    // draw the sky.
    std::vector<gltest::Rgba> over;
    // The whole sky alone, in a cleared window: what the frame would show where it drew the sky.
    std::vector<gltest::Rgba> sky;
    bool cut = false;
};

// The pixels the frame shows against those the whole sky would give, with the frame drawn again in the
// key colour telling where it drew the sky.
gltest::PixelDifference skyDifference(const SkyShot& shot, const std::vector<gltest::Rgba>& keyed)
{
    std::vector<gltest::Rgba> expected(shot.frame.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i] = isKey(keyed[i]) ? shot.sky[i] : shot.over[i];
    }
    return gltest::differenceOf(shot.frame, expected);
}

} // namespace

// The shipped levels with the shipped sky pictures, whose nearest-filtered texels show any change in how a
// face is rasterised, seen from a seeded spread of follow-camera poses in every render mode and in window
// shapes from wide to tall: where the frame drew the sky it shows the whole sky's own pixels, and elsewhere
// the whole sky drawn over it with its depth test changes nothing, so nothing it left out would have shown.
TEST_F(GameFrame, SkyFacesLeaveOutOnlyWhatTheTerrainHides)
{
    useShippedData();
    SeededNumbers numbers;
    WindowRoom room;
    int cut = 0;
    int poses = 0;
    int failed = 0;
    int scissorLeftOn = 0;
    long keyedPixels = 0;
    long allPixels = 0;
    for (const char* name : {"lvl1.lvl", "lvl2.lvl"}) {
        for (const SkyOptions& options : SKY_OPTIONS) {
            ShippedScene scene;
            ASSERT_NO_FATAL_FAILURE(startShippedScene(*game, name, options, scene));
            Level* const shown = scene.level;
            Fahrzeug* const tank = scene.tank;
            const float halfExtent = scene.halfExtent;
            const TakenEffects taken(*game->getFahrzeugvektor());
            const auto draw = [&](const SkyPose& pose) { return showPose(*game, *tank, room, pose); };
            std::vector<SkyShot> shots;
            for (int i = 0; i < options.poses; ++i, ++poses) {
                SkyShot shot;
                shot.pose = nextPose(numbers, halfExtent, poses);
                shot.frame = draw(shot.pose);
                for (int f = 0; f < skycube::FACE_COUNT; ++f) {
                    shot.cut = shot.cut || shown->skyRowsLeftOut(f) > 0;
                }
                // The next frame's clear must reach the whole window.
                scissorLeftOn += gltest::isEnabled(GL_SCISSOR_TEST) ? 1 : 0;
                const auto read = [&] {
                    return gltest::readPixels(0, 0, shot.pose.window.width, shot.pose.window.height);
                };
                drawWholeSkyOver(*game, true);
                shot.over = read();
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                drawWholeSkyOver(*game, true);
                shot.sky = read();
                cut += shot.cut ? 1 : 0;
                shots.push_back(std::move(shot));
            }
            const SkyKey key(*game);
            for (const SkyShot& shot : shots) {
                const std::vector<gltest::Rgba> keyed = draw(shot.pose);
                keyedPixels += std::count_if(keyed.begin(), keyed.end(), isKey);
                allPixels += static_cast<long>(keyed.size());
                const gltest::PixelDifference difference = skyDifference(shot, keyed);
                if (difference.largestStep > 1 && ++failed <= 5) {
                    ADD_FAILURE() << name << ", render mode " << options.renderMode << ", " << shot.pose
                                  << ": " << difference.differing << " pixels differ, by up to "
                                  << difference.largestStep << " steps";
                }
            }
        }
    }
    EXPECT_EQ(failed, 0) << "of " << poses << " poses";
    EXPECT_GT(cut, poses / 5) << "the poses show faces drawn in part";
    EXPECT_EQ(scissorLeftOn, 0) << "frames that left the scissor test on";
    EXPECT_GT(keyedPixels, allPixels / 10) << "the key colour shows where the frames drew the sky";
}

namespace {

// The frame at the pose without the mini-map, the map then drawn over it as the frame's last step
// draws it; its pixels and depths.
struct MapOverFrame {
    std::vector<gltest::Rgba> pixels;
    std::vector<float> depths;
};

MapOverFrame mapDrawnOverFrame(GameClass& game, const std::function<void()>& drawFrame, int w, int h)
{
    game.setDrawMiniMap(false);
    drawFrame();
    loadFrameMatrices(game);
    testing::internal::CaptureStdout();
    game.drawMiniMap();
    testing::internal::GetCapturedStdout();
    return {gltest::readPixels(0, 0, w, h), readDepths(w, h)};
}

// The map's footprint depth, which the frame writes under the map before the scene.
constexpr float MAP_FOOTPRINT_DEPTH = 0.75f;

// Where the frame with the map shown differs in depth from the frame drawn without it, it holds the map's
// footprint depth, nearer than what the frame without it left there; the texts drawn last, at depth 0.5,
// pass or fail against it as they would have. Returns the pixels that differ, or -1 for a wrong depth.
long reservedDepths(const std::vector<float>& shown, const std::vector<float>& withoutMap)
{
    long reserved = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == withoutMap[i]) {
            continue;
        }
        if (shown[i] > withoutMap[i] || std::fabs(shown[i] - MAP_FOOTPRINT_DEPTH) > 1e-6f) {
            return -1;
        }
        ++reserved;
    }
    return reserved;
}

} // namespace

// The mini-map over the shipped levels, seen from a seeded spread of follow-camera poses in every render
// mode and window shape, with the game's alpha test and both depth functions that let the nearer through
// ("less or equal", as the shipped configuration sets it, on lvl1; "less" on lvl2): the frame shows
// the pixels of the frame without the map with the map drawn over it last. The scene behind the map is
// left out: there the depths are the map's footprint depth, elsewhere those of the frame without the
// map.
TEST_F(GameFrame, MiniMapShowsThePixelsOfTheMapDrawnOverTheFrameLast)
{
    useShippedData();
    // As the menu leaves it for the game.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    SeededNumbers numbers;
    WindowRoom room;
    int poses = 0;
    int failed = 0;
    long reserved = 0;
    long solidPixels = 0;
    const std::pair<const char*, GLenum> LEVELS[] = {{"lvl1.lvl", GL_LEQUAL}, {"lvl2.lvl", GL_LESS}};
    for (const auto& [name, depthFunction] : LEVELS) {
        glDepthFunc(depthFunction);
        for (const SkyOptions& options : SKY_OPTIONS) {
            ShippedScene scene;
            ASSERT_NO_FATAL_FAILURE(startShippedScene(*game, name, options, scene));
            Fahrzeug* const tank = scene.tank;
            const float halfExtent = scene.halfExtent;
            for (int i = 0; i < options.poses; ++i, ++poses) {
                const SkyPose pose = nextPose(numbers, halfExtent, poses);
                const int w = pose.window.width;
                const int h = pose.window.height;
                const MapOverFrame expected = mapDrawnOverFrame(
                    *game, [&] { showPose(*game, *tank, room, pose); }, w, h);
                game->setDrawMiniMap(true);
                const std::vector<gltest::Rgba> frame = showPose(*game, *tank, room, pose);
                const long depths = reservedDepths(readDepths(w, h), expected.depths);
                const gltest::PixelDifference difference = gltest::differenceOf(frame, expected.pixels);
                if ((difference.differing > 0 || depths < 0) && ++failed <= 5) {
                    ADD_FAILURE() << name << ", render mode " << options.renderMode << ", wire "
                                  << options.wire << ", " << pose << ": " << difference.differing
                                  << " pixels differ, by up to " << difference.largestStep
                                  << (depths < 0 ? ", and depths other than the map's footprint depth changed"
                                                 : "");
                }
                if (!options.wire) {
                    reserved += std::max(depths, 0L);
                    solidPixels += static_cast<long>(w) * h;
                }
            }
        }
    }
    glDisable(GL_ALPHA_TEST);
    glDepthFunc(GL_LESS);
    EXPECT_EQ(failed, 0) << "of " << poses << " poses";
    EXPECT_GT(reserved, solidPixels / 20) << "the scene is left out behind the map";
}

// A map picture with clear texels lets the alpha test show the scene through them, as the map drawn over
// the frame last shows it; the scene is drawn behind the map in full.
TEST_F(GameFrame, MiniMapPictureWithClearTexelsShowsTheSceneThroughThem)
{
    std::vector<unsigned char> texels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const unsigned char alpha = x < 4 ? 0 : 255;
            texels.insert(texels.end(), {200, 200, 40, alpha});
        }
    }
    const std::vector<unsigned char> picture = testfiles::pngFile(8, 8, PNG_FORMAT_RGBA, texels);
    gametest::writeFile(root / "data/textures/clear.png", std::string(picture.begin(), picture.end()));
    quietly([this] { game->importTextures("data/textures/"); });
    start(140.0f, true, true, "clear.png");
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    const int w = gltest::WINDOW_WIDTH;
    const int h = gltest::WINDOW_HEIGHT;
    for (const float heading : {0.0f, 35.0f, 160.0f}) {
        game->setAngleY(heading);
        const MapOverFrame expected = mapDrawnOverFrame(
            *game, [this] { frame(); }, w, h);
        game->setDrawMiniMap(true);
        const std::vector<gltest::Rgba> shown = frame();
        const gltest::PixelDifference difference = gltest::differenceOf(shown, expected.pixels);
        EXPECT_EQ(difference.differing, 0)
            << "heading " << heading << ": by up to " << difference.largestStep;
        EXPECT_EQ(reservedDepths(readDepths(w, h), expected.depths), 0) << "heading " << heading;
    }
    glDisable(GL_ALPHA_TEST);
}

// The map shown from the level's first frame: the frame's first use of the ground picture is still the
// terrain's, which uploads it with its mip-maps.
TEST_F(GameFrame, MiniMapShownFromTheFirstFrameLeavesTheGroundItsMipMaps)
{
    start(140.0f, true, true);
    game->setDrawMiniMap(true);
    frame();
    glBindTexture(GL_TEXTURE_2D, game->getTextureHolder()->getTextureIDByString("ground.png"));
    EXPECT_GT(gltest::getTexLevelParameter(1, GL_TEXTURE_WIDTH), 0) << "the ground's second level";
    glBindTexture(GL_TEXTURE_2D, 0);
}
