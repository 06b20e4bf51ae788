#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/memory.h"
#include "sim/runner.h"

namespace kt::sim {
namespace {

TEST(PanelNumber, ReadsTheTextAsTheAnalogInputEditDoes) {
    struct Case { const char* text; bool ok; double value; } cases[] = {
        {"12.5", true, 12.5},      {"12,5", true, 12.5},      {"-3.25", true, -3.25},
        {"1.23456", true, 1.234},  {"-0.0009", true, 0.0},    {"12345678.9", true, 1234567.0},
        {".5", true, 0.5},         {"7.", true, 7.0},         {"1e3", false, 0},
        {"1.2.3", false, 0},       {"1-2", false, 0},         {"-", false, 0},
        {"", false, 0},            {"abc", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(parsePanelNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

class RunnerIoTest : public ::testing::Test {
protected:
    RunnerIoTest() : runner(out, err) {}
    void lines(std::initializer_list<const char*> script) {
        int n = 0;
        for (const char* l : script) ASSERT_TRUE(runner.runLine(l, ++n)) << l << ": " << err.str();
    }
    std::ostringstream out, err;
    Runner runner;
};

TEST_F(RunnerIoTest, AnalogInputIsLimitedToTheRangeAndMapped) {
    lines({"set 1 0 5 -50", "set 1 0 6 150", "ai 1 1 0", "ai 1 2 40.12345"});
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[0].x1, 0.25f);
    lines({"set 1 1 5 0", "set 1 1 6 100", "ai 1 2 40.12345"});
    EXPECT_NEAR(memory.structure.inputChannels[1].x1, 0.40123, 1e-6);
    lines({"ai 1 2 250"});
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[1].x1, 1.0f);
    EXPECT_FALSE(runner.runLine("ai 4 9 1", 9));       // a Q700 package has eight channels
}

TEST_F(RunnerIoTest, PlantDeadTimeStaysInSecondsWhenTheCycleChanges) {
    // X1 of record 0 follows the output of record 1 (channel 2 of package 1), 1 s late.
    lines({"set 13 1 2 1000", "set 1 1 5 0", "set 1 1 6 100", "set 1 1 8 9999", "set 1 1 10 9999",
           "set 1 1 19 1", "plant 0 1 1 2 1 0 1", "dt 0.1", "x1 1 0.5", "run 1"});
    int cycles = 1;
    while (memory.structure.inputChannels[0].x1 < 0.25f && cycles < 100) {
        lines({"run 1"});
        ++cycles;
    }
    EXPECT_EQ(cycles, 11);   // the output appears after the first cycle, then 10 cycles of 0.1 s
    EXPECT_FLOAT_EQ(memory.structure.inputChannels[0].x1, 0.5f);
}

TEST_F(RunnerIoTest, LogAppendsOneRowPerCycle) {
    const std::string path = ::testing::TempDir() + "kt350sim_log_" + std::to_string(getpid()) + ".csv";
    std::remove(path.c_str());
    const std::string logLine = "log " + path + " 7 0 20 11 0 480";
    lines({"set 7 0 20 12.5", "rsb 480 1", logLine.c_str(), "run 2", "dt 0.1", "run 1"});
    std::istringstream nothing;
    runner.run(nothing);   // the end of a run flushes the log
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0.040,12.5,1\n0.080,12.5,1\n0.180,12.5,1\n");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kt::sim
