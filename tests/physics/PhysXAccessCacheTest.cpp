// The cooked-mesh cache: cooked once, read back in later runs, cooked again when it no longer fits.
#include "tests/physics/PhysXAccessFixture.h"

#include "platform/physics/NxShape.h"
#include "tests/support/Stopwatch.h"

#include <fstream>
#include <iterator>
#include <random>

using physicstest::PhysXAccessTest;

namespace {

namespace fs = std::filesystem;

// The cooked bytes and the sizes file of the actors "tank" and "heightmap". These paths are
// relative to the work folder that the fixture makes current.
const std::string TANK_MESH = "data/model_cooked/CM_tank.bin";
const std::string TANK_SIZES = "data/config/cookedmodel_config/CM_tank.ini";
const std::string TERRAIN_MESH = "data/model_cooked/TM_heightmap.bin";
const std::string TERRAIN_SIZES = "data/config/cookedmodel_config/TM_heightmap.ini";
// Fixed once, a day before the program started. Any write during a test gives a different time, so
// rewritten can compare for exact equality.
const fs::file_time_type LONG_AGO = fs::file_time_type::clock::now() - std::chrono::hours(24);

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void overwrite(const std::string& path, const std::string& text)
{
    // The temporary stream truncates the file, and it is closed at the end of the statement,
    // before anything reads the file back.
    std::ofstream(path, std::ios::binary) << text;
}

// Marks every cache file as old, so a rewrite shows in its time.
void ageCache()
{
    // Only the entries directly inside the two cache folders are touched.
    for (const auto& dir : {"data/model_cooked", "data/config/cookedmodel_config"}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            fs::last_write_time(entry.path(), LONG_AGO);
        }
    }
}

bool rewritten(const std::string& path)
{
    // A file counts as rewritten when its time is no longer the one ageCache gave it.
    return fs::last_write_time(path) != LONG_AGO;
}

struct BodySettings {
    NxReal mass;
    NxReal angularDamping;
    NxVec3 shapeOffset;
    NxVec3 position;
    bool dynamic;
};

class PhysXAccessCache : public PhysXAccessTest {
protected:
    // A snapshot of the actor's values, so they can be compared after startRun has replaced the
    // PhysXAccess that made it.
    BodySettings settings(const std::string& name) const
    {
        NxActor* a = actor(name);
        return {a->getMass(), a->getAngularDamping(), a->getShapes()[0]->getLocalPose().t,
                a->getGlobalPosition(), a->isDynamic()};
    }

    void expectSameSizes(const PhysXActor& a, const PhysXActor& b) const
    {
        // The scaled sizes must agree to 1e-7 and the real sizes to 1e-6.
        EXPECT_NEAR(a.getSizeX(), b.getSizeX(), 1e-7);
        EXPECT_NEAR(a.getSizeY(), b.getSizeY(), 1e-7);
        EXPECT_NEAR(a.getSizeZ(), b.getSizeZ(), 1e-7);
        EXPECT_NEAR(a.getSizeXreal(), b.getSizeXreal(), 1e-6);
        EXPECT_NEAR(a.getSizeYreal(), b.getSizeYreal(), 1e-6);
        EXPECT_NEAR(a.getSizeZreal(), b.getSizeZreal(), 1e-6);
    }

    void buildLevel(float scale = 1.0f)
    {
        // The 4 x 4 terrain at height 2 spans x and z from 0 to 20, so the tank at (7, 4, 9)
        // starts above it.
        addTerrain(2.0f);
        addTank("tank", {7.0f, 4.0f, 9.0f}, nullptr, scale);
    }

    // The terrain's mesh from these corners, cooked in one run and read back in the next: it becomes an
    // actor each time (a hang fails the generous bound), and the console lines of both runs are given.
    std::string terrainInTwoRuns(std::vector<std::array<float, 3>> vertices,
                                 std::vector<std::array<float, 3>> triangles)
    {
        std::string console;
        for (const char* run : {"cooked", "read"}) {
            // Each pass gets a fresh PhysXAccess over the same folders, so the second pass finds
            // what the first one cooked.
            startRun();
            // Output is captured separately in each pass, and the two captures are joined in
            // order.
            testing::internal::CaptureStdout();
            const Stopwatch watch;
            float origin[3] = {0.0f, 0.0f, 0.0f};
            // Each array of three floats in the vectors is passed as one float[3] row, the same
            // way the fixture passes its terrain.
            physics->prepareTriangleMesh(
                static_cast<int>(vertices.size()), static_cast<int>(triangles.size()),
                reinterpret_cast<float(*)[3]>(vertices.data()),
                reinterpret_cast<float(*)[3]>(triangles.data()), "heightmap", origin, 1.0f, -90.0f);
            EXPECT_LT(watch.seconds(), 10.0) << run;
            console += testing::internal::GetCapturedStdout();
            EXPECT_NE(actor("heightmap"), nullptr) << run;
            // Aging the files after each pass means the check below sees only the second pass's
            // writes.
            ageCache();
        }
        EXPECT_FALSE(rewritten(TERRAIN_MESH)) << "the second run read the mesh";
        return console;
    }
};

} // namespace

TEST_F(PhysXAccessCache, FirstRunCooksBothFilePairsAndASecondRunReadsThemWritingNothing)
{
    buildLevel();
    for (const std::string& path : {TANK_MESH, TANK_SIZES, TERRAIN_MESH, TERRAIN_SIZES}) {
        EXPECT_TRUE(exists(path)) << path;
    }
    // The sizes are copied out now, because startRun frees the PhysXAccess whose actor map holds
    // them.
    const PhysXActor tankSizes = physics->getActorMap().at("tank");
    const PhysXActor terrainSizes = physics->getActorMap().at("heightmap");
    const BodySettings cooked = settings("tank");
    ageCache();

    startRun();
    buildLevel();
    for (const std::string& path : {TANK_MESH, TANK_SIZES, TERRAIN_MESH, TERRAIN_SIZES}) {
        EXPECT_FALSE(rewritten(path)) << path << " was read, not written";
    }
    expectSameSizes(physics->getActorMap().at("tank"), tankSizes);
    expectSameSizes(physics->getActorMap().at("heightmap"), terrainSizes);
    const BodySettings read = settings("tank");
    EXPECT_EQ(read.mass, cooked.mass);
    // The damping must be 600 both when the tank is cooked and when it is read from the cache.
    EXPECT_EQ(read.angularDamping, 600.0f) << "the same damping with and without a cache";
    EXPECT_EQ(read.angularDamping, cooked.angularDamping);
    EXPECT_EQ(read.shapeOffset, cooked.shapeOffset);
    EXPECT_EQ(read.position, cooked.position);
    EXPECT_TRUE(read.dynamic);
}

TEST_F(PhysXAccessCache, SameNameWithAnotherScaleOrHeightMapIsCookedAgain)
{
    buildLevel();
    const PhysXActor smallTank = physics->getActorMap().at("tank");
    ageCache();
    startRun();
    // The same name at twice the scale, over a terrain at height 6 instead of 2: both cached
    // meshes no longer fit and must be cooked again.
    addTank("tank", {7.0f, 4.0f, 9.0f}, nullptr, 2.0f);
    addTerrain(6.0f);
    EXPECT_TRUE(rewritten(TANK_MESH));
    EXPECT_TRUE(rewritten(TANK_SIZES));
    EXPECT_TRUE(rewritten(TERRAIN_MESH));
    // Doubling the scale doubles the tank's sizeZ, and the flat terrain still has no extent along
    // y.
    EXPECT_NEAR(physics->getActorMap().at("tank").getSizeZ(), 2.0 * smallTank.getSizeZ(), 1e-5);
    EXPECT_NEAR(physics->getActorMap().at("heightmap").getSizeY(), 0.0, 1e-9);
}

TEST_F(PhysXAccessCache, BrokenCacheEntryIsCookedAgain)
{
    const struct {
        const char* name;
        void (*breakIt)();
    } cases[] = {
        {"size file missing", [] { fs::remove(TANK_SIZES); }},
        {"size file without a key", [] { overwrite(TANK_SIZES, "sizex=1.0\r\nsizey=1.0\r\n"); }},
        {"size file with a value that is no number",
         [] {
             std::string text = contents(TANK_SIZES);
             // Replaces everything before the first CRLF with a value that is not a number,
             // keeping the lines after it unchanged.
             overwrite(TANK_SIZES, "sizex=abc" + text.substr(text.find("\r\n")));
         }},
        {"size file of other sizes",
         [] { overwrite(TANK_SIZES, "sizex=1\nsizey=2\nsizez=3\nsizexreal=4\nsizeyreal=5\nsizezreal=6\n"); }},
        {"cooked file cut short", [] { overwrite(TANK_MESH, contents(TANK_MESH).substr(0, 40)); }},
        {"cooked file with a changed byte",
         [] {
             std::string bytes = contents(TANK_MESH);
             // Flips bits in the middle byte, with 0x55 chosen so that the byte always changes.
             bytes[bytes.size() / 2] ^= 0x55;
             overwrite(TANK_MESH, bytes);
         }},
        {"cooked file empty", [] { overwrite(TANK_MESH, ""); }},
    };
    for (const auto& c : cases) {
        // Each case first makes a good pair of files in a fresh run, then breaks one of them and
        // starts another run over it.
        startRun();
        addTank("tank", {0.0f, 4.0f, 0.0f}, nullptr);
        const BodySettings good = settings("tank");
        ageCache();
        c.breakIt();
        startRun();
        addTank("tank", {0.0f, 4.0f, 0.0f}, nullptr);
        ASSERT_NE(actor("tank"), nullptr) << c.name;
        // The same mass after recooking shows that the rebuilt actor matches the one made from
        // intact files.
        EXPECT_EQ(settings("tank").mass, good.mass) << c.name;
        EXPECT_TRUE(rewritten(TANK_MESH)) << c.name;
        EXPECT_TRUE(rewritten(TANK_SIZES)) << c.name;
    }
}

TEST_F(PhysXAccessCache, ActorNamesFromLevelFilesNeverLeaveTheCacheFolders)
{
    // Names with separators, parent references, a control character and a dot. Each must map to a
    // single file inside the cache folders.
    const std::string names[] = {"../../escape", "a/b", "c\\d", "..", "bell\a", "tank.1"};
    for (const std::string& name : names) {
        addTank(name, {0.0f, 4.0f, 0.0f}, nullptr);
        EXPECT_NE(actor(name), nullptr) << "the actor keeps its own name";
    }
    for (const auto& dir : {"data/model_cooked", "data/config/cookedmodel_config"}) {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_TRUE(entry.is_regular_file()) << entry.path();
            ++files;
        }
        // Six regular files per folder, one for each name: no two names share a file and none
        // makes a subfolder.
        EXPECT_EQ(files, 6) << "one file per name in " << dir;
    }
    // A '/' in the name is written as %2F and a '.' as %2E, so the escaped name can never form a
    // path.
    EXPECT_TRUE(exists("data/model_cooked/CM_a%2Fb.bin"));
    EXPECT_TRUE(exists("data/model_cooked/CM_tank%2E1.bin"));
    // The scratch root holds only work/, so no file landed above the cache folders.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1)
        << "nothing beside work/";
    EXPECT_FALSE(exists("escape.bin"));
}

// As a damaged or hand-made cache file can hold them, its sums right: tens of thousands of triangles
// whose corners lie on one point. They have no edges to map, so nothing is said of them.
TEST_F(PhysXAccessCache, TrianglesOnOnePointBecomeAnActorAtOnceCookedOrRead)
{
    // One vertex at (3, 1, 4) and 62930 all-zero index rows, so every triangle has all three
    // corners on that single point.
    const std::string console =
        terrainInTwoRuns({{3.0f, 1.0f, 4.0f}}, std::vector<std::array<float, 3>>(62930));
    // Neither run prints anything for these triangles.
    EXPECT_EQ(console, "");
}

// Triangles piled on one another, all of their boxes meeting: the mesh is used without its edge map, and
// a line names it in each run.
TEST_F(PhysXAccessCache, TrianglesPiledOnOneAnotherBecomeAnActorWithoutTheEdgeMapAndAreNamed)
{
    // The 30000 random points lie in one unit cube. Triangle i/3 takes point i as corner i%3, so
    // each point is used exactly once across 10000 triangles.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> within(0.0f, 1.0f);
    std::vector<std::array<float, 3>> vertices(30000);
    std::vector<std::array<float, 3>> triangles(10000);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {within(random), within(random), within(random)};
        triangles[i / 3][i % 3] = static_cast<float>(i);
    }
    const std::string line = "\nPhysX: The triangles of heightmap (" + TERRAIN_MESH +
                             ") overlap too much to map the angles across their edges: its seams are left as "
                             "edges";
    // The line is printed once in the cooking run and once in the reading run.
    EXPECT_EQ(terrainInTwoRuns(vertices, triangles), line + line);
}

// A record's name may make a file name longer than the file system takes: that one mesh is cooked in
// memory, with a line naming the record, its file and what failed; the folder still takes the others.
TEST_F(PhysXAccessCache, CacheFileNameTooLongForTheFileSystemIsNamedWithItsRecord)
{
    std::string name = "house";
    // The name grows by 16 characters at a time from 5, reaching 309, which is too long for a file
    // name.
    while (name.size() < 300) {
        name += " by the old mill";
    }
    testing::internal::CaptureStdout();
    addTank(name, {0.0f, 4.0f, 0.0f}, nullptr);
    addTank("tank", {7.0f, 4.0f, 9.0f}, nullptr);
    const std::string console = testing::internal::GetCapturedStdout();
    std::string file = "data/model_cooked/CM_" + name + ".bin";
    // Each blank becomes %20, as the cache names its files; "house by" becomes "house%20by". The
    // search continues from the inserted '%', which is not a blank.
    for (std::size_t blank = file.find(' '); blank != std::string::npos; blank = file.find(' ', blank)) {
        file.replace(blank, 1, "%20");
    }
    // The text in parentheses is the system's message for a file name that is too long. Only the
    // long name gets a line; "tank" is cached as usual.
    EXPECT_EQ(console,
              "PhysX: the mesh cache file \"" + file + "\" of \"" + name +
                  "\" cannot be created (File name too long): its mesh is cooked in memory, not kept\n");
    EXPECT_NE(actor(name), nullptr);
    EXPECT_NE(actor("tank"), nullptr);
    EXPECT_TRUE(exists(TANK_MESH));
    EXPECT_TRUE(exists(TANK_SIZES));
}

TEST_F(PhysXAccessCache, AllShotsShareTheOneMeshFileOfTheirModel)
{
    // Five shots, i = 1, 3, 5, 7 and 9, all of the model "projektil".
    for (int i = 1; i <= 9; i += 2) {
        fire("tank_" + std::to_string(i), {float(i), 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, nullptr);
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator("data/model_cooked")) {
        EXPECT_EQ(entry.path().filename(), "CM_projektil.bin");
        ++files;
    }
    // Five actors but only one cooked file, named after the model rather than any shot.
    EXPECT_EQ(files, 1);
    EXPECT_EQ(physics->getActorMap().size(), 5u);
    EXPECT_NE(actor("tank_9"), nullptr);
}

// A cache folder that is a regular file: nothing can be created under it, not even by root. The meshes
// are cooked in memory, every actor is made as with a writable cache, and the folder is named once.
TEST_F(PhysXAccessCache, UnwritableCacheFolderCooksInMemoryAndIsNamedOnce)
{
    fs::remove_all("data/model_cooked");
    // A regular file where the folder should be, so no cache file can be created under that path.
    overwrite("data/model_cooked", "a file where the folder should be");
    testing::internal::CaptureStdout();
    buildLevel();
    addTank("tank2", {-7.0f, 4.0f, 3.0f}, nullptr);
    fire("shot1", {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr);
    const std::string console = testing::internal::GetCapturedStdout();
    // Four meshes are made, yet the folder is named in a single line.
    EXPECT_EQ(console,
              "PhysX: the mesh cache folder \"data/model_cooked/\" cannot be written: meshes are cooked in "
              "memory, not kept\n");
    for (const char* name : {"heightmap", "tank", "tank2", "shot1"}) {
        EXPECT_NE(actor(name), nullptr) << name;
    }
    // No sizes file is written for a mesh that could not be kept on disk.
    EXPECT_TRUE(fs::is_empty("data/config/cookedmodel_config")) << "no sizes without their cooked mesh";
    const PhysXActor inMemory = physics->getActorMap().at("tank");
    const BodySettings memorySettings = settings("tank");

    // With the folder restored, a new run cooks to disk and must give the same tank as the one
    // cooked in memory.
    fs::remove("data/model_cooked");
    fs::create_directories("data/model_cooked");
    startRun();
    buildLevel();
    expectSameSizes(physics->getActorMap().at("tank"), inMemory);
    EXPECT_EQ(settings("tank").mass, memorySettings.mass);
    EXPECT_EQ(settings("tank").shapeOffset, memorySettings.shapeOffset);
    EXPECT_TRUE(exists(TANK_MESH));
}
