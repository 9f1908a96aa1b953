// The level maker's guide against the game: its worked example checks clean and reads as the guide
// describes it, and it names every header and key the reader knows.
#include "tests/support/LevelGuide.h"
#include "game/level/Level.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelFileReader.h"
#include "game/level/MissionsZiel.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

TEST(LevelGuide, ExampleChecksCleanBesideTheShippedLevelsAndReadsAsDescribed)
{
    const levelguide::Example example = levelguide::example();
    ASSERT_EQ(example.path, "data/level/arena.lvl") << "docs/levels.md lost its example";
    apptest::ShippedDataFolder folder(apptest::ShippedDataFolder::Copy::Everything);
    // The example is checked beside the shipped files, so it must not clash with any shipped
    // level.
    folder.write(example.path, example.text);

    std::string findings;
    for (const LevelChecker::Finding& finding : LevelChecker(example.path).check()) {
        findings += LevelChecker::format(finding) + "\n";
    }
    // Each finding becomes one formatted line, so a failure shows all of them at once; an empty
    // string means the checker reported nothing.
    EXPECT_EQ(findings, "");

    LevelFileReader reader;
    const std::unique_ptr<Level> level(reader.readLevelFile(example.path));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), "arena");
    // Width along x is the difference of the bounds; the example must span exactly 100 units.
    EXPECT_EQ(level->getX2() - level->getX1(), 100.0f);
    EXPECT_EQ(level->getObjectDataList()->size(), 2u);
    EXPECT_EQ(level->getVehicleDataList()->size(), 3u);
    ASSERT_EQ(level->getMissionsZieleList()->size(), 1u);
    EXPECT_EQ(level->getMissionsZieleList()->front()->getTyp(), MissionsZiel::TYP_LAST_MAN_STANDING);
}

TEST(LevelGuide, NamesEveryHeaderAndKeyOfTheReader)
{
    std::ifstream in(std::string(GRELLON_SOURCE_DIR) + "/docs/levels.md");
    std::ostringstream guide;
    guide << in.rdbuf();
    // Covers every StringValue after svNotDefined up to and including svPowerUpTyp, each turned
    // into its header or key text.
    for (int v = LevelFileReader::svNotDefined + 1; v <= LevelFileReader::svPowerUpTyp; ++v) {
        const std::string text = LevelFileReader::textOf(static_cast<LevelFileReader::StringValue>(v));
        // The text must appear inside backticks, so a bare mention in the guide's prose does not
        // count.
        EXPECT_NE(guide.str().find("`" + text + "`"), std::string::npos) << "the guide never names " << text;
    }
}

} // namespace
