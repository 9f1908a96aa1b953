/*
 * Tests how many renderer threads are chosen for a core count, and how leaveACoreForTheProgram
 * writes LP_NUM_THREADS. The fixture saves the variable in SetUp and restores or unsets it in
 * TearDown, so a test may change it freely.
 */
#include "platform/RendererThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

const char* const VARIABLE = "LP_NUM_THREADS";

// Keeps the variable as the test found it.
class RendererThreadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* value = std::getenv(VARIABLE);
        hadValue = value != nullptr;
        if (hadValue) {
            saved = value;
        }
    }
    void TearDown() override
    {
        if (hadValue) {
            setenv(VARIABLE, saved.c_str(), 1);
        } else {
            unsetenv(VARIABLE);
        }
    }

    bool hadValue = false;
    std::string saved;
};

} // namespace

TEST(RendererThreads, OneCoreIsLeftOnMachinesOfFourCoresOrMore)
{
    const struct {
        unsigned cores, threads;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {8, 7}, {64, 63}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::rendererThreadsFor(c.cores), c.threads) << c.cores << " cores";
    }
}

TEST_F(RendererThreadsTest, AskedForWhenUnsetAndAValueTheUserSetStays)
{
    unsetenv(VARIABLE);
    platform::leaveACoreForTheProgram();
    // This is worked out by the same function from the machine's core count; hardware_concurrency
    // may return 0 when the count is unknown, which maps to 0 threads.
    const unsigned expected = platform::rendererThreadsFor(std::thread::hardware_concurrency());
    const char* value = std::getenv(VARIABLE);
    if (expected == 0) {
        EXPECT_EQ(value, nullptr) << "the renderer keeps its own choice";
    } else {
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::string(value), std::to_string(expected));
    }

    // Once the variable is already set, a second call must leave the user's value "2" untouched.
    setenv(VARIABLE, "2", 1);
    platform::leaveACoreForTheProgram();
    EXPECT_STREQ(std::getenv(VARIABLE), "2");
}
