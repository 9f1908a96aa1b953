// The level start turning a level's records into the world, the terrain with its physics mesh and
// filters, and a second start that begins a fresh world.
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/players/ComputerSpieler.h"
#include "game/players/Spieler.h"
#include "graphics/lighting/LightMap.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/particles/CPeRauch.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxTriangleMesh.h"
#include "platform/physics/NxTriangleMeshShape.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/graphics/TestImages.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts occurrences that do not overlap: each search restarts after the end of the last match, so
// "aaaa" holds "aa" twice, not three times.
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// An n x n RGB map with varied heights.
std::string heightMapBytes(int n)
{
    // Grey samples of (i * 37) mod 256 fill the map row after row, so neighbours differ: sample 6
    // gives 222 and sample 7 gives 259 mod 256 = 3.
    std::vector<unsigned char> samples;
    for (int i = 0; i < n * n; ++i) {
        const unsigned char v = static_cast<unsigned char>((i * 37) % 256);
        samples.insert(samples.end(), {v, v, v});
    }
    const std::vector<unsigned char> bytes = testfiles::pngFile(n, n, PNG_FORMAT_RGB, samples);
    return std::string(bytes.begin(), bytes.end());
}

ObjectData* objectRecord(const std::string& name, const std::string& model, float x)
{
    // Allocated with new and passed straight to addObjectData by every caller; all records share z
    // = 10, rotation 30 and size 2, and differ only in name, model and x.
    ObjectData* record = new ObjectData;
    record->name = name;
    record->model = model;
    record->pos[0] = x;
    record->pos[2] = 10.0f;
    record->rotation = 30.0f;
    record->size = 2.0f;
    return record;
}

VehicleData* vehicleRecord(const std::string& name, const std::string& model, const char* owner, float x)
{
    VehicleData* record = new VehicleData;
    record->name = name;
    record->model = model;
    record->fahrzeugtyp = "tank";
    record->pos[0] = x;
    record->pos[1] = 3.0f;
    record->pos[2] = -20.0f;
    // A null owner leaves the record's default owner in place, and the owner table turns that
    // record into no vehicle.
    if (owner != nullptr) {
        record->owner = owner;
    }
    return record;
}

// A 20 x 20 level on a 20 x 20 map with two players and a data tree of the test's own.
class LevelStartGlTest : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/ground.png", gametest::pngBytes(200, 150, 100));
        gametest::writeFile(root / "data/textures/height.png", heightMapBytes(20));
        // Imported before makeLevel, which names ground.png and height.png by file name alone.
        game->importTextures("data/textures/");
        // Two players with their own keys; vehicles from "spieler1" and "spieler2" records are
        // given these as owners.
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', ' '));
        game->setSpieler2(new Spieler('i', 'k', 'j', 'l', 'm'));
        level = makeLevel(20);
        gltest::resetGlState();
    }

    void TearDown() override
    {
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        // The level start turns culling on with clockwise front faces, and every test shares the
        // window, so both are put back.
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        // The game goes first, since it still holds this level as its current one.
        game.reset();
        level.reset();
        ScratchGameTest::TearDown();
    }

    // setX2 and setZ2 take the full width: 20 gives the range -10 to 10 seen in the edge messages.
    std::unique_ptr<Level> makeLevel(float extent)
    {
        std::unique_ptr<Level> made(new Level);
        made->setLvlName("test");
        made->setX2(extent);
        made->setZ2(extent);
        made->setBGPicture("ground.png");
        made->setHeightMap("height.png");
        // Lights numbered -1, 0, 7 and 8; only 0 and 7 make a light at the start, so the other two
        // sit just outside the kept ones.
        for (int number : {-1, 0, 7, 8}) {
            LightData* light = new LightData;
            light->lightnumber = number;
            made->addLightSource(light);
        }
        made->addObjectData(objectRecord("crate1", "tank1.md2", 0.0f));
        // Its model is not loaded, so the start skips it with an error line; "ghost" below is the
        // same case for a vehicle.
        made->addObjectData(objectRecord("lost", "nowhere.md2", 5.0f));
        made->addObjectData(objectRecord("crate2", "tank1.md2", 30.0f));
        // Six vehicle records, in order: no owner, player 1, computer, player 2, player 1 again,
        // and a computer one with a missing model; four vehicles come of them.
        made->addVehicleData(vehicleRecord("nobody", "bullet.md2", nullptr, -30.0f));
        made->addVehicleData(vehicleRecord("first", "bullet.md2", "spieler1", -20.0f));
        made->addVehicleData(vehicleRecord("enemy", "bullet.md2", "cpu", -10.0f));
        made->addVehicleData(vehicleRecord("second", "bullet.md2", "spieler2", 10.0f));
        made->addVehicleData(vehicleRecord("later", "bullet.md2", "spieler1", 20.0f));
        made->addVehicleData(vehicleRecord("ghost", "nowhere.md2", "cpu", 40.0f));
        made->addMissionsZiel(new MissionsZiel);
        made->addMissionsZiel(new MissionsZiel);
        LevelPowerUpData* powerUp = new LevelPowerUpData;
        powerUp->setTypName("health");
        made->addLevelPowerUpData(powerUp);
        return made;
    }

    // Runs the level start, keeping its console and error lines.
    bool start(Level* which)
    {
        // Both streams are captured across the whole start and read back in the same order, so a
        // test can compare exact console and error text.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = game->loadLevel(which);
        console = testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return started;
    }

    void drawTerrain(bool lightmap = true, int textureQuality = 0, int mipMappingQuality = 1)
    {
        // Draws the game's current level, not the fixture's level directly, so a successful start
        // must come first.
        game->getCurrentLevel()->drawSurface(false, lightmap, 1, textureQuality, mipMappingQuality, true);
    }

    const std::map<std::string, PhysXActor>& actors() { return game->getPhysXAccess()->getActorMap(); }
    NxU32 sceneActorCount() { return game->getPhysXAccess()->getScene()->getNbActors(); }

    std::vector<std::string> vehicleNames()
    {
        std::vector<std::string> names;
        for (const Fahrzeug* vehicle : *game->getFahrzeugvektor()) {
            names.push_back(vehicle->getName());
        }
        return names;
    }

    std::unique_ptr<Level> level;
    std::string console;
    std::string errors;
};

TEST_F(LevelStartGlTest, NullLevelIsFalseAfterTheCullingState)
{
    // Culling is first set the other way, so the checks show that the start set it even though it
    // then returns false for a null level.
    glDisable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    EXPECT_FALSE(start(nullptr));
    EXPECT_TRUE(gltest::isEnabled(GL_CULL_FACE));
    EXPECT_EQ(gltest::getInteger(GL_FRONT_FACE), GL_CW);
    EXPECT_EQ(gltest::getInteger(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(game->getCurrentLevel(), nullptr);
    EXPECT_EQ(game->getShadowMap(), nullptr);
    EXPECT_EQ(console, "");
}

TEST_F(LevelStartGlTest, ObjectsGetListsLightMapsGameObjectsAndStaticActors)
{
    ASSERT_TRUE(start(level.get()));
    // Two of the four lights; the two display lists are one for tank1.md2 and one for bullet.md2,
    // the only loaded models.
    EXPECT_EQ(countOf(console, "Create Light"), 2) << "numbers 0 and 7 only";
    EXPECT_EQ(countOf(console, "Creating Display List No."), 2) << "one per model: " << console;
    EXPECT_EQ(countOf(console, "Shadow Map Generated and Texture Assigned"), 1);
    EXPECT_NE(console.find("Data Color Depth: 3\nImage format: 6407\nImage width: 20\nImage height: 20\n"),
              std::string::npos);
    // Light-map names are printed back to back in record order, and "lost" adds none between them.
    EXPECT_NE(console.find("crate1lightcrate2light"), std::string::npos) << console;

    const std::vector<LvlObject*>& objects = *game->getLevelObjectVektor();
    ASSERT_EQ(objects.size(), 2u);
    for (const char* name : {"crate1", "crate2"}) {
        ASSERT_EQ(actors().count(name), 1u) << name;
        EXPECT_EQ(actors().at(name).getActor()->isDynamic(), false) << name;
        const DevilImageDefinition* map =
            game->getTextureHolder()->getTextureByString(std::string(name) + "light");
        EXPECT_NE(map->getIlImageData(), nullptr) << name;
        EXPECT_EQ(map->getIlImageWidth(), 32);
    }
    // The static actor's userData points at the game object made from the first record.
    EXPECT_EQ(actors().at("crate1").getActor()->userData, objects[0]);
    EXPECT_EQ(game->getCurrentLevel(), level.get());
    EXPECT_TRUE(game->getShadowMap()->initialized());
    EXPECT_NE(game->getVertexBufferHandler(), nullptr);
    EXPECT_TRUE(game->getPowerUpObjects()->empty());
    EXPECT_EQ(*game->getMissionsZiele(), *level->getMissionsZieleList()) << "the level's own objectives";
    // The terrain actor and its light maps wait for the first terrain draw, which also clears
    // isFirstDraw.
    EXPECT_EQ(actors().count("heightmap"), 0u) << "made at the first terrain draw";
    EXPECT_EQ(level->getLightMap().getLightMapCount(), 0) << "made at the first terrain draw";
    EXPECT_TRUE(level->isFirstDraw());
    drawTerrain();
    // A 20-unit terrain in 5-unit quads gives 4 x 4 = 16 quads, each with a light map of its own.
    EXPECT_EQ(level->getTerrainQuadCount(), 16);
    EXPECT_EQ(level->getLightMap().getLightMapCount(), 16) << "one light map per quad";
}

TEST_F(LevelStartGlTest, RecordWithAMissingModelIsSkippedWithOneErrorLine)
{
    ASSERT_TRUE(start(level.get()));
    // One stderr line per skipped record, in the order the records were added, and nothing else.
    EXPECT_EQ(errors, "Level \"test\": record \"lost\" skipped, its model \"nowhere.md2\" is not loaded\n"
                      "Level \"test\": record \"ghost\" skipped, its model \"nowhere.md2\" is not loaded\n");
    EXPECT_EQ(actors().count("lost"), 0u);
    EXPECT_EQ(actors().count("ghost"), 0u);
    EXPECT_EQ(game->getTextureHolder()->getTextureByString("lostlight")->getIlImageData(), nullptr);
    EXPECT_EQ(console.find("lostlight"), std::string::npos);
}

TEST_F(LevelStartGlTest, VehiclesFollowTheOwnerTable)
{
    ASSERT_TRUE(start(level.get()));
    // The ownerless record makes no vehicle; the rest keep record order, with "ghost" dropped.
    EXPECT_EQ(vehicleNames(), (std::vector<std::string>{"first", "enemy", "second", "later"}))
        << "the record with owner \"CPU\" makes none";
    EXPECT_EQ(actors().count("nobody"), 0u);
    const std::vector<Fahrzeug*>& vehicles = *game->getFahrzeugvektor();
    // Two records claim player 1; the later one, index 3, becomes its vehicle.
    EXPECT_EQ(game->getFahrzeugSpieler1(), vehicles[3]) << "the later of two player-1 records";
    EXPECT_EQ(game->getFahrzeugSpieler2(), vehicles[2]);
    // For each vehicle: its owner, whether it has AI data (only the computer's does), and its
    // smoke colour, green-tinted for player 1, red for the computer and blue for player 2.
    const struct {
        Owner* owner;
        bool ai;
        float smoke[4];
    } expected[] = {{game->getSpieler1(), false, {0.5f, 1.0f, 0.5f, 1.0f}},
                    {game->getComputerSpieler(), true, {1.0f, 0.5f, 0.5f, 1.0f}},
                    {game->getSpieler2(), false, {0.5f, 0.5f, 1.0f, 1.0f}},
                    {game->getSpieler1(), false, {0.5f, 1.0f, 0.5f, 1.0f}}};
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        Fahrzeug* vehicle = vehicles[i];
        EXPECT_EQ(vehicle->getOwner(), expected[i].owner) << vehicle->getName();
        EXPECT_EQ(vehicle->getAiData() != nullptr, expected[i].ai) << vehicle->getName();
        ASSERT_EQ(vehicle->getParticleEngineVector()->size(), 1u) << vehicle->getName();
        const CPeRauch* smoke = dynamic_cast<const CPeRauch*>(vehicle->getParticleEngineVector()->front());
        ASSERT_NE(smoke, nullptr);
        // Every vehicle gets one smoke engine of 200 particles and a dynamic actor under its own
        // name.
        EXPECT_EQ(smoke->getParticles().size(), 200u);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(smoke->getColor4f()[c], expected[i].smoke[c]) << vehicle->getName();
        }
        ASSERT_EQ(actors().count(vehicle->getName()), 1u);
        EXPECT_TRUE(actors().at(vehicle->getName()).getActor()->isDynamic());
    }
}

// Flat and low for z up to -5, rising to 5 units at z = 0, flat beyond: a vehicle is lifted only when its
// record lies below the ground under its hull (0.96 units a side), and then onto that ground.
TEST_F(LevelStartGlTest, VehicleIsLiftedOnlyOntoTheGroundUnderItsFootprint)
{
    // Sample rows 0 to 9 have height 0 and rows 10 to 19 have 150, one row per unit on the 20-unit
    // terrain.
    std::vector<unsigned char> samples;
    for (int n = 0; n < 20 * 20; ++n) {
        const unsigned char v = n / 20 < 10 ? 0 : 150;
        samples.insert(samples.end(), {v, v, v});
    }
    const std::vector<unsigned char> bytes = testfiles::pngFile(20, 20, PNG_FORMAT_RGB, samples);
    gametest::writeFile(root / "data/textures/slope.png", std::string(bytes.begin(), bytes.end()));
    // Registered by its path alone, leaving the textures the fixture imported as they are.
    game->getTextureHolder()->setTextureByString("data/textures/slope.png");
    Level slope;
    slope.setX2(20.0f);
    slope.setZ2(20.0f);
    slope.setBGPicture("ground.png");
    slope.setHeightMap("slope.png");
    // beside lies where the ground is low and keeps y 0.5; sunk is at 0.5 where the ground is 5
    // and is lifted to 5; above is at 9 over that same ground and keeps 9; onSlope at z -2.5 has
    // its hull over the rise and starts at 2.98.
    const struct {
        const char* name;
        const char* owner;
        float y, z;
        float start;
    } cases[] = {{"beside", "spieler1", 0.5f, -7.0f, 0.5f},
                 {"sunk", "cpu", 0.5f, 7.0f, 5.0f},
                 {"above", "spieler2", 9.0f, 7.0f, 9.0f},
                 {"onSlope", "cpu", 0.0f, -2.5f, 2.98f}};
    for (const auto& c : cases) {
        VehicleData* record = vehicleRecord(c.name, "bullet.md2", c.owner, 0.0f);
        record->pos[1] = c.y;
        record->pos[2] = c.z;
        slope.addVehicleData(record);
    }
    // A level without a name, lights or objects, holding only vehicles, still starts.
    ASSERT_TRUE(start(&slope));
    const std::vector<Fahrzeug*>& vehicles = *game->getFahrzeugvektor();
    ASSERT_EQ(vehicles.size(), std::size(cases));
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        // Only the height may change; z must come through untouched.
        EXPECT_NEAR(vehicles[i]->getPos()[1], cases[i].start, 1e-4) << cases[i].name;
        EXPECT_FLOAT_EQ(vehicles[i]->getPos()[2], cases[i].z) << cases[i].name;
    }
}

// On a 20 x 20 terrain a record whose hull (0.96 units a side) would reach past an edge starts with the
// hull just inside it, with a line; one clear of the edges, and one beyond the terrain on either axis (the
// level file's reader brings those onto it), keep their places.
TEST_F(LevelStartGlTest, VehicleNearAnEdgeStartsWithItsHullInsideTheTerrain)
{
    Level edges;
    edges.setLvlName("edges");
    edges.setX2(20.0f);
    edges.setZ2(20.0f);
    edges.setBGPicture("ground.png");
    edges.setHeightMap("height.png");
    // east at x 9.8, with half a hull of 0.48, would reach 10.28, so it starts at 10 - 0.48 =
    // 9.52; the unnamed one at z -10 starts at -9.52; clear at 9.5 reaches only 9.98 and stays;
    // beyond at x -20 is off the terrain altogether and keeps its place.
    const struct {
        const char* name;
        float x, z;
        float startX, startZ;
    } cases[] = {{"east", 9.8f, 0.0f, 9.52f, 0.0f},
                 {"", -3.0f, -10.0f, -3.0f, -9.52f},
                 {"clear", 9.5f, 9.5f, 9.5f, 9.5f},
                 {"beyond", -20.0f, 9.9f, -20.0f, 9.9f}};
    for (const auto& c : cases) {
        VehicleData* record = vehicleRecord(c.name, "bullet.md2", "cpu", c.x);
        record->pos[2] = c.z;
        edges.addVehicleData(record);
    }
    ASSERT_TRUE(start(&edges));
    // A named record is cited by its name and an unnamed one by its place counting from 1, here 2.
    EXPECT_EQ(errors,
              "Level \"edges\": [VEHICLE] record \"east\", key \"pos_x\" is 9.8, its hull past the "
              "terrain's edge (-10 to 10): the vehicle starts at 9.52\n"
              "Level \"edges\": [VEHICLE] record 2, key \"pos_z\" is -10, its hull past the terrain's "
              "edge (-10 to 10): the vehicle starts at -9.52\n");
    const std::vector<Fahrzeug*>& vehicles = *game->getFahrzeugvektor();
    ASSERT_EQ(vehicles.size(), std::size(cases));
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        EXPECT_NEAR(vehicles[i]->getPos()[0], cases[i].startX, 1e-4) << i;
        EXPECT_NEAR(vehicles[i]->getPos()[2], cases[i].startZ, 1e-4) << i;
        const NxVec3 hull = actors().at(vehicles[i]->getName()).getActor()->getGlobalPosition();
        // The actor's x is the vehicle's x negated, so the clamped value reaches the physics body
        // as well.
        EXPECT_NEAR(-hull.x, cases[i].startX, 1e-4) << i << ": the actor starts there too";
    }
}

TEST_F(LevelStartGlTest, FirstTerrainDrawMakesTheHeightmapActorOnce)
{
    ASSERT_TRUE(start(level.get()));
    drawTerrain();
    ASSERT_EQ(actors().count("heightmap"), 1u);
    NxActor* terrain = actors().at("heightmap").getActor();
    const NxVec3 pos = terrain->getGlobalPosition();
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    EXPECT_FLOAT_EQ(pos.y, 0.0f);
    EXPECT_FLOAT_EQ(pos.z, 0.0f);
    // Turned -90 degrees about x: rows (1, 0, 0), (0, c, -s), (0, s, c) with s = -1.
    const NxMat33 turn = terrain->getGlobalOrientation();
    EXPECT_NEAR(turn.m[1][2], 1.0f, 1e-5f);
    EXPECT_NEAR(turn.m[2][1], -1.0f, 1e-5f);
    const NxTriangleMesh& mesh = terrain->getShapes()[0]->isTriangleMesh()->getTriangleMesh();
    // Each of the 16 quads adds six points and two triangles of its own: 96 points and 32
    // triangles.
    EXPECT_EQ(mesh.getPoints().size(), 16u * 6u) << "4 x 4 quads, six vertices each";
    EXPECT_EQ(mesh.getTriangleCount(), 16u * 2u);
    EXPECT_FALSE(level->isFirstDraw());

    // A second draw must neither replace the actor nor add one to the scene.
    const NxU32 count = sceneActorCount();
    drawTerrain();
    EXPECT_EQ(actors().at("heightmap").getActor(), terrain) << "a later draw makes no actor";
    EXPECT_EQ(sceneActorCount(), count);
}

TEST_F(LevelStartGlTest, LargeLevelCountsItsQuadsAndMesh)
{
    // A 250 x 250 height map replaces the 20 x 20 one before the larger level is made.
    gametest::writeFile(root / "data/textures/height.png", heightMapBytes(250));
    game->importTextures("data/textures/");
    std::unique_ptr<Level> large = makeLevel(250);
    ASSERT_TRUE(start(large.get()));
    // Counted at the start, before any draw; the quads and the physics mesh exist only after
    // drawTerrain.
    EXPECT_EQ(large->getMeshTriCount(), 25401);
    drawTerrain(false);
    // 250 / 5 = 50 quads a side gives 2500 quads, and so 15000 points and 5000 triangles at six
    // points and two triangles per quad.
    EXPECT_EQ(large->getTerrainQuadCount(), 2500);
    const NxTriangleMesh& mesh =
        actors().at("heightmap").getActor()->getShapes()[0]->isTriangleMesh()->getTriangleMesh();
    EXPECT_EQ(mesh.getPoints().size(), 15000u);
    EXPECT_EQ(mesh.getTriangleCount(), 5000u);
}

// The options change only the magnification filter, and only without mip-maps.
TEST_F(LevelStartGlTest, TerrainFiltersFollowTextureQualityAndMipMappingMode)
{
    ASSERT_TRUE(start(level.get()));
    const GLuint ground = game->getTextureHolder()->getTextureIDByString("ground.png");
    // At texture quality 0, magnification is nearest with mip-map modes 1 and 2 and linear without
    // mip-maps; quality 1 is the other way round. Minification stays trilinear throughout.
    const struct {
        int textureQuality, mipMappingQuality;
        GLint mag;
    } steps[] = {{1, 0, GL_NEAREST}, {0, 1, GL_NEAREST}, {0, 2, GL_NEAREST},
                 {0, 0, GL_LINEAR},  {1, 1, GL_LINEAR},  {1, 2, GL_LINEAR}};
    for (const auto& step : steps) {
        drawTerrain(false, step.textureQuality, step.mipMappingQuality);
        // Bound by hand because the draw leaves 2D texturing off, and the query reads the active
        // unit's binding.
        glBindTexture(GL_TEXTURE_2D, ground);
        EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MAG_FILTER), step.mag)
            << step.textureQuality << ", " << step.mipMappingQuality;
        EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    }
    EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D));
}

// The terrain's lists draw the pixels of its quads sent one by one, each with a light map made for it
// in the same order. The lists read the maps from the atlas, whose larger coordinates round a filter
// weight differently now and then: a pixel may then be one step off, and such pixels are rare. The
// large level spans many atlas pages.
TEST_F(LevelStartGlTest, TerrainListDrawsThePixelsOfTheQuadsSentOneByOne)
{
    gametest::writeFile(root / "data/textures/height.png", heightMapBytes(250));
    game->importTextures("data/textures/");
    std::unique_ptr<Level> large = makeLevel(250);
    // The small level is seen from 14 up and 14 back, the large one from 150 up and 60 back, both
    // looking at the origin.
    const struct {
        Level* level;
        int extent;
        double eyeHeight, eyeDistance;
    } cases[] = {{level.get(), 20, 14.0, 14.0}, {large.get(), 250, 150.0, 60.0}};
    for (const auto& terrain : cases) {
        SCOPED_TRACE(terrain.extent);
        // Each start replaces the world, so the large level, started last, is the one whose atlas
        // is checked after the loop.
        ASSERT_TRUE(start(terrain.level));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(80.0, 1.0, 1.0, 500.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0.0, terrain.eyeHeight, terrain.eyeDistance, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        // Turns 2D texturing off on unit 1 and then on unit 0, leaving unit 0 active, so that
        // texture state from one draw does not carry into the next.
        const auto texturesOff = [] {
            MultiTexWrapper::glActiveTextureARB1();
            glDisable(GL_TEXTURE_2D);
            MultiTexWrapper::glActiveTextureARB0();
            glDisable(GL_TEXTURE_2D);
        };
        const auto frame = [&](bool lightmap) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawTerrain(lightmap);
            texturesOff();
            return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        };
        const std::vector<gltest::Rgba> listed = frame(true);
        // More than a quarter of the 256 x 256 window, 16384 pixels, must be lit; the frame
        // without light maps must differ, which shows that they take part.
        EXPECT_GT(gltest::countLitPixels(), gltest::WINDOW_WIDTH * gltest::WINDOW_HEIGHT / 4);
        EXPECT_FALSE(frame(false) == listed) << "the light maps show";

        // The quads of the level, column by column, sent with light maps made as they go.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A light map of the test's own, built up quad by quad.
        LightMap oneByOne;
        oneByOne.initial();
        const GLuint ground = game->getTextureHolder()->getTextureIDByString("ground.png");
        const float half = terrain.extent / 2.0f;
        // Columns in x on the outside and rows in z inside, 5 units apart; for extent 20, a = 0
        // gives x = -10.
        for (int a = 0; a < terrain.extent; a += 5) {
            for (int b = 0; b < terrain.extent; b += 5) {
                const float x = a - half, z = b - half;
                const Level& drawn = *terrain.level;
                // The corners go (x, z), (x + 5, z), (x + 5, z + 5), (x, z + 5), with heights read
                // at the grid indices a and b rather than at world coordinates.
                float corners[4][3] = {{x, drawn.heightAt(a, b), z},
                                       {x + 5.0f, drawn.heightAt(a + 5, b), z},
                                       {x + 5.0f, drawn.heightAt(a + 5, b + 5), z + 5.0f},
                                       {x, drawn.heightAt(a, b + 5), z + 5.0f}};
                glNormal3f(0.0f, 1.0f, 0.0f);
                oneByOne.RenderLMOnPoly4(corners, ground, true);
            }
        }
        texturesOff();
        const std::vector<gltest::Rgba> sent =
            gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        const gltest::PixelDifference difference = gltest::differenceOf(sent, listed);
        // At most one step on any channel, and at most 65536 / 1000 = 65 differing pixels in
        // integer division.
        EXPECT_LE(difference.largestStep, 1);
        EXPECT_LE(difference.differing, gltest::WINDOW_WIDTH * gltest::WINDOW_HEIGHT / 1000);
        // Releases the test light map's textures before the next case builds another.
        oneByOne.freeLightMapIDs();
    }
    EXPECT_GT(large->getLightMap().getAtlas().getPageCount(), 1);
    // The camera set in the loop goes back to identity for whatever draws next.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// What a started world holds, for comparing two starts.
struct World {
    std::vector<std::string> objects;
    std::vector<std::string> vehicles;
    std::vector<std::string> actorNames;
    NxU32 sceneActors = 0;
    std::vector<MissionsZiel*> objectives;
    bool allOpen = true;
    bool operator==(const World& o) const
    {
        return objects == o.objects && vehicles == o.vehicles && actorNames == o.actorNames &&
               sceneActors == o.sceneActors && objectives == o.objectives && allOpen == o.allOpen;
    }
};

TEST_F(LevelStartGlTest, SecondStartBeginsAFreshWorldEqualToTheFirst)
{
    const auto snapshot = [this] {
        World world;
        for (const LvlObject* object : *game->getLevelObjectVektor()) {
            world.objects.push_back(std::to_string(object->getPos()[0]));
        }
        world.vehicles = vehicleNames();
        for (const auto& entry : actors()) {
            world.actorNames.push_back(entry.first);
        }
        world.sceneActors = sceneActorCount();
        for (MissionsZiel* ziel : *game->getMissionsZiele()) {
            world.objectives.push_back(ziel);
            world.allOpen = world.allOpen && ziel->getStatus() == MissionsZiel::STATUS_OPEN;
        }
        return world;
    };
    ASSERT_TRUE(start(level.get()));
    const World started = snapshot();
    const ShadowMap* shadowMap = game->getShadowMap();
    const unsigned int depthTexture = shadowMap->getDepthTexture();
    drawTerrain();
    const World drawn = snapshot();
    // The level's list holds the objectives the game uses, so marking one met changes the running
    // world; after the light-map switch the game holds a message.
    level->getMissionsZieleList()->front()->setStatus(MissionsZiel::STATUS_MET);
    game->setUseLightmap(false);
    ASSERT_FALSE(game->getMessage().empty());

    // A second start of the same level must compile no new list, report the shadow map again and
    // give back the first start's world, with every objective open once more.
    ASSERT_TRUE(start(level.get()));
    EXPECT_EQ(countOf(console, "Creating Display List No."), 0) << "lists stay for the whole run";
    EXPECT_EQ(countOf(console, "Shadow Map Generated and Texture Assigned"), 1)
        << "every start reports the shadow map it uses: " << console;
    EXPECT_TRUE(snapshot() == started);
    EXPECT_EQ(game->getMissionsZiele()->size(), 2u);
    EXPECT_EQ(actors().count("heightmap"), 0u) << "the earlier start's terrain actor is released";
    EXPECT_TRUE(level->isFirstDraw()) << "the terrain actor is made anew";
    // The shadow map object and its depth texture outlive the restart and remain a live GL
    // texture.
    EXPECT_EQ(game->getShadowMap(), shadowMap) << "one shadow map serves every start";
    EXPECT_EQ(game->getShadowMap()->getDepthTexture(), depthTexture);
    EXPECT_EQ(glIsTexture(depthTexture), GL_TRUE);
    EXPECT_TRUE(game->getShadowMap()->initialized());
    // The message left by the light-map switch is cleared, together with its time.
    EXPECT_TRUE(game->getMessage().empty());
    EXPECT_FLOAT_EQ(game->getMessageTime(), 0.0f);
    // Player 1 again takes the last vehicle, the later of its two records.
    EXPECT_EQ(game->getFahrzeugSpieler1(), game->getFahrzeugvektor()->back());
    drawTerrain();
    // Drawing again rebuilds the terrain actor, so the world matches the snapshot taken after the
    // first draw.
    EXPECT_TRUE(snapshot() == drawn);
}

} // namespace
