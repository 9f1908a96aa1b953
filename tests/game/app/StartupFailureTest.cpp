/*
 * Checks that StartupFailure::describe turns a captured exception into one line prefixed with the
 * program name. A missing configuration file or key is named in quotes, with the file added when
 * the key exception carries one. A std::runtime_error gives its message, and anything else, here a
 * thrown int, gives "unknown error".
 */
#include "game/StartupFailure.h"

#include "foundation/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(StartupFailure, LineNamesTheMissingFileOrKey)
{
    const struct {
        std::exception_ptr failure;
        const char* line;
    } cases[] = {
        {std::make_exception_ptr(ConfigFile::file_not_found("data/config/mainmenu.ini")),
         "grellon_prototyp: cannot open configuration file \"data/config/mainmenu.ini\""},
        {std::make_exception_ptr(ConfigFile::key_not_found("reswidth")),
         "grellon_prototyp: configuration key \"reswidth\" is missing"},
        {std::make_exception_ptr(ConfigFile::key_not_found("reswidth", "data/config/glutconfig.ini")),
         "grellon_prototyp: configuration key \"reswidth\" is missing in \"data/config/glutconfig.ini\""},
        {std::make_exception_ptr(std::runtime_error("out of memory")), "grellon_prototyp: out of memory"},
        {std::make_exception_ptr(42), "grellon_prototyp: unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartupFailure::describe(c.failure), c.line);
    }
}

} // namespace
