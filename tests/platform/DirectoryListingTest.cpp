/*
 * Tests platform::listDirectory against a scratch folder and platform::matchesPattern against a
 * table of names. The folder tests create files with touch and compare the whole sorted listing to
 * an expected vector. The pattern table expects extensions to match regardless of case, '?' to
 * match exactly one character, and '*' to match any run, including an empty one.
 */
#include "platform/DirectoryListing.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class DirectoryListingTest : public ::testing::Test {
protected:
    void touch(const std::string& name) const { scratch.write(name, std::string("x")); }

    ScratchFolder scratch;
    // Initialised from scratch, so scratch must stay declared first; members are built in
    // declaration order.
    const fs::path root = scratch.path();
};

} // namespace

TEST_F(DirectoryListingTest, StarDotStarListsEveryEntryIncludingDirectoriesAndDotFiles)
{
    touch("b.png");
    touch("a");
    touch(".hidden");
    fs::create_directory(root / "sub");
    const std::vector<std::string> expected = {".hidden", "a", "b.png", "sub"};
    EXPECT_EQ(platform::listDirectory(root.string(), "*.*"), expected);
}

TEST_F(DirectoryListingTest, ExtensionPatternKeepsOnlyMatchingNamesInSortedOrder)
{
    for (const char* name : {"lvl2.lvl", "lvl10.lvl", "notes.txt", "lvl1.lvl", "x.lvl.bak", "UP.LVL"}) {
        touch(name);
    }
    // The order is by byte value, so upper case comes before lower case and "lvl10" before "lvl2".
    // "UP.LVL" matches regardless of case, while "x.lvl.bak" does not, because the pattern must
    // cover the whole name.
    const std::vector<std::string> expected = {"UP.LVL", "lvl1.lvl", "lvl10.lvl", "lvl2.lvl"};
    EXPECT_EQ(platform::listDirectory(root.string(), "*.lvl"), expected);
}

TEST_F(DirectoryListingTest, MissingDirectoryListsNothing)
{
    // A missing folder is not an error; it simply lists nothing.
    EXPECT_TRUE(platform::listDirectory((root / "absent").string(), "*.*").empty());
}

TEST(DirectoryListingPattern, WildcardsFollowTheUsualRules)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"tank1.md2", "*.md2", true},   {"tank1.MD2", "*.md2", true}, {"tank1.md2x", "*.md2", false},
        {".md2", "*.md2", true},        {"md2", "*.md2", false},      {"a.b.md2", "*.md2", true},
        {"noext", "*.*", true},         {"abc", "a?c", true},         {"ac", "a?c", false},
        {"tank.md2", "t*k*.md2", true}, {"tk.md2", "t*k*.md2", true}, {"", "*", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::matchesPattern(c.name, c.pattern), c.matches)
            << "name '" << c.name << "' against '" << c.pattern << "'";
    }
}
