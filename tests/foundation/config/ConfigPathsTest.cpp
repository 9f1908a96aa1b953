/*
 * Tests ConfigPaths: staysInside accepts only relative paths with no ".." step, and hasParentStep
 * finds ".." as a whole step under "/" or "\". That is why "..cannon.ini", ".../" and "..hidden"
 * pass, while a leading "/" or "\\" fails, as does any ".." step, even one that comes after the
 * "TM_" of a cooked model name.
 */
#include "foundation/config/ConfigPaths.h"

#include <gtest/gtest.h>

TEST(ConfigPaths, OnlyRelativePathsWithoutParentStepsStayInside)
{
    const std::pair<const char*, bool> cases[] = {
        {"data/config/weapons/cannon.ini", true},
        {"./cannon.ini", true},
        {"..cannon.ini", true},
        {"data/..hidden/x.ini", true},
        {"data/config/cookedmodel_config/TM_house.ini", true},
        {"", true},
        {"/etc/passwd", false},
        {"\\\\server\\share", false},
        {"../cannon.ini", false},
        {"data/../../cannon.ini", false},
        {"data/config/..", false},
        {"..", false},
        {"data\\..\\..\\cannon.ini", false},
        {"data/config/cookedmodel_config/TM_../../x.ini", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigPaths::staysInside(c.first), c.second) << "path \"" << c.first << "\"";
    }
}

TEST(ConfigPaths, ParentStepIsFoundUnderEitherSeparator)
{
    EXPECT_TRUE(ConfigPaths::hasParentStep("/abs/../x"));
    EXPECT_TRUE(ConfigPaths::hasParentStep("a\\..\\x"));
    EXPECT_FALSE(ConfigPaths::hasParentStep("/abs/folder/x.ini"));
    EXPECT_FALSE(ConfigPaths::hasParentStep("a/.../x"));
}
