// The models file beside a project: what it keeps, and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/memory.h"
#include "lab/lab_session.h"
#include "lab/sidecar.h"
#include "resources/string_table.h"

namespace kt::lab {
namespace {

TEST(Sidecar, PathSitsBesideTheProject) {
    EXPECT_EQ(sidecarPath("/a/b/oven.ktp"), "/a/b/oven.ktm");
    EXPECT_EQ(sidecarPath("oven"), "oven.ktm");
    EXPECT_EQ(sidecarPath("/a.b/oven"), "/a.b/oven.ktm");
    EXPECT_EQ(sidecarPath("/a/.hidden"), "/a/.hidden.ktm");
}

TEST(Sidecar, WhatIsWrittenReadsBackTheSame) {
    LabSettings s;
    ProcessModel m;
    m.record = 3;
    m.package = 1;
    m.layer = 7;
    m.channel = 2;
    m.gain = 0.9;
    m.lag = 60.5;
    m.deadTime = 3;
    m.bias = 0.1;
    m.noise = 0.0005;
    m.disturbance = -0.05;
    s.models.push_back(m);
    s.trends.push_back({true, 2, 0, 0, 0});
    s.trends.push_back({false, 0, 4, 0, 21});
    LabSettings back;
    ASSERT_TRUE(parseSidecar(formatSidecar(s), back).ok());
    ASSERT_EQ(back.models.size(), 1u);
    const ProcessModel& b = back.models[0];
    EXPECT_EQ(b.record, 3);
    EXPECT_EQ(b.channel, 2);
    EXPECT_DOUBLE_EQ(b.gain, 0.9);
    EXPECT_DOUBLE_EQ(b.lag, 60.5);
    EXPECT_DOUBLE_EQ(b.noise, 0.0005);
    EXPECT_DOUBLE_EQ(b.disturbance, -0.05);
    EXPECT_FALSE(b.disturbanceOn);   // a saved disturbance is ready, not running
    ASSERT_EQ(back.trends.size(), 2u);
    EXPECT_TRUE(back.trends[0].loop);
    EXPECT_EQ(back.trends[0].loopNumber, 2);
    EXPECT_EQ(back.trends[1].param, 21);
    EXPECT_EQ(formatSidecar(back), formatSidecar(s));
}

TEST(Sidecar, CommentsBlankLinesAndALaterPlantOnTheSameRecord) {
    LabSettings s;
    const std::string text = "# made by hand\n\nkt350-models 1   # version\r\nplant 0 1 7 1 1 10 0\n"
                             "plant 0 1 7 1 2 20 0 0.5\n";
    ASSERT_TRUE(parseSidecar(text, s).ok());
    ASSERT_EQ(s.models.size(), 1u);
    EXPECT_DOUBLE_EQ(s.models[0].gain, 2.0);
    EXPECT_DOUBLE_EQ(s.models[0].bias, 0.5);
}

struct Bad {
    const char* text;
    SidecarError error;
    int line;
};

TEST(Sidecar, RefusesBadFilesWithTheLine) {
    const Bad cases[] = {
        {"", SidecarError::NoHeader, 1},
        {"plant 0 1 7 1 1 10 0\n", SidecarError::NoHeader, 1},
        {"kt350-models 2\n", SidecarError::WrongVersion, 1},
        {"kt350-models 1\nmodel 0\n", SidecarError::UnknownCommand, 2},
        {"kt350-models 1\nplant 0 1 7 1 x 10 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 0 1 7 1 1 10\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 0 1 7 1 1 nan 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 0 1 7 1 1 1e999 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 0 1 7 1 0x10 1 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 0.5 1 7 1 1 1 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\nplant 62 1 7 1 1 10 0\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\nplant 0 1 11 1 1 10 0\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\nplant 0 1 7 1 1 -1 0\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\nplant 0 1 7 1 1 10 3601\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\n\nnoise 0 0.1\n", SidecarError::NoSuchModel, 3},
        {"kt350-models 1\nplant 0 1 7 1 1 10 0\nnoise 0 0.6\n", SidecarError::OutOfRange, 3},
        {"kt350-models 1\nplant 0 1 7 1 1 10 0\ndisturbance 0 -2\n", SidecarError::OutOfRange, 3},
        {"kt350-models 1\ntrend loop 9\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\ntrend 7 8 1\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\ntrend 7 0 67\n", SidecarError::OutOfRange, 2},
        {"kt350-models 1\ntrend 7 0\n", SidecarError::BadNumber, 2},
        {"kt350-models 1\ntrend loop 1\ntrend loop 1\ntrend loop 1\ntrend loop 1\ntrend loop 1\n"
         "trend loop 1\ntrend loop 1\ntrend loop 1\ntrend loop 1\n",
         SidecarError::TooMany, 10},
        {"\x7f" "ELF\x01\x02\n", SidecarError::NoHeader, 1},
    };
    for (const Bad& c : cases) {
        LabSettings s;
        s.trends.push_back({true, 1, 0, 0, 0});
        const SidecarResult r = parseSidecar(c.text, s);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(s.trends.size(), 1u) << "a refused file leaves the settings alone: " << c.text;
    }
}

TEST(Sidecar, SizeLimits) {
    LabSettings s;
    EXPECT_EQ(parseSidecar("kt350-models 1\n# " + std::string(kMaxSidecarLine, 'x') + "\n", s).error,
              SidecarError::LineTooLong);
    EXPECT_EQ(parseSidecar(std::string(kMaxSidecarBytes + 1, '\n'), s).error, SidecarError::TooLarge);
    std::string many = "kt350-models 1\n";
    for (int r = 0; r < kInputChannels; ++r) many += "plant " + std::to_string(r) + " 1 7 1 1 10 0\n";
    EXPECT_TRUE(parseSidecar(many, s).ok());
    EXPECT_EQ(s.models.size(), size_t(kInputChannels));
}

class SidecarFiles : public ::testing::Test {
protected:
    SidecarFiles() {
        dir = std::filesystem::temp_directory_path() / ("kt_sidecar_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        resetMemory();
    }
    ~SidecarFiles() override { std::filesystem::remove_all(dir); }
    std::string project() const { return (dir / "p.ktp").string(); }
    std::filesystem::path dir;
};

TEST_F(SidecarFiles, MissingFileIsNoErrorAndClearsTheModels) {
    ModelSet models;
    models.install(ProcessModel{}, 40);
    bool present = true;
    LabSettings s;
    EXPECT_TRUE(readSidecar((dir / "none.ktm").string(), s, &present).ok());
    EXPECT_FALSE(present);
    EXPECT_TRUE(loadModelsBeside(project(), models, 40, nullptr, /*keepWithoutFile=*/true).ok());
    EXPECT_EQ(models.models().size(), 1u);   // a script's plant stays
    EXPECT_TRUE(loadModelsBeside(project(), models, 40).ok());
    EXPECT_TRUE(models.empty());             // the window's go with the old project
}

TEST_F(SidecarFiles, SaveWritesOnlyWhatThereIsAndLoadInstallsIt) {
    ModelSet models;
    EXPECT_TRUE(saveModelsBeside(project(), models, {}));
    EXPECT_FALSE(std::filesystem::exists(sidecarPath(project())));   // nothing to keep
    ProcessModel m;
    m.package = 1;
    m.layer = 7;
    m.channel = 1;
    m.deadTime = 1.0;
    models.install(m, 40);
    ASSERT_TRUE(saveModelsBeside(project(), models, {{true, 1, 0, 0, 0}}));
    ModelSet again;
    std::vector<TrendEntry> trends;
    ASSERT_TRUE(loadModelsBeside(project(), again, 40, &trends).ok());
    ASSERT_EQ(again.models().size(), 1u);
    EXPECT_EQ(again.models()[0].delayLine.size(), 25u);   // 1 s of 40 ms cycles
    EXPECT_EQ(trends.size(), 1u);
    // models removed later: the file beside is rewritten empty, not left stale
    again.clear();
    ASSERT_TRUE(saveModelsBeside(project(), again, {}));
    ASSERT_TRUE(loadModelsBeside(project(), again, 40).ok());
    EXPECT_TRUE(again.empty());
}

TEST_F(SidecarFiles, ARefusedFileNamesItselfAndTheLine) {
    { std::ofstream(sidecarPath(project())) << "kt350-models 1\nplant 0 1 7 1 1 -5 0\n"; }
    ModelSet models;
    models.install(ProcessModel{}, 40);
    const SidecarResult r = loadModelsBeside(project(), models, 40);
    EXPECT_EQ(r.error, SidecarError::OutOfRange);
    EXPECT_TRUE(models.empty());
    EXPECT_EQ(programStrings().format(sidecarMessage("/x/p.ktm", r)),
              "Nie wczytano modeli procesu z pliku /x/p.ktm (wiersz 2): wartość poza zakresem.");
}

TEST_F(SidecarFiles, DeadTimesBeyondTheDelayMemoryAreRefused) {
    std::string text = "kt350-models 1\n";
    for (int r = 0; r < 5; ++r) text += "plant " + std::to_string(r) + " 1 7 1 1 10 3600\n";
    { std::ofstream(sidecarPath(project())) << text; }
    ModelSet models;
    EXPECT_TRUE(loadModelsBeside(project(), models, 40).ok());   // 450000 samples at 40 ms
    EXPECT_EQ(loadModelsBeside(project(), models, 1).error, SidecarError::DelayTooLong);   // 18 million at 1 ms
    EXPECT_TRUE(models.empty());
}

TEST_F(SidecarFiles, UnwritableFolderFailsTheSave) {
    ModelSet models;
    models.install(ProcessModel{}, 40);
    EXPECT_FALSE(saveModelsBeside((dir / "no" / "such" / "p.ktp").string(), models, {}));
}

}  // namespace
}  // namespace kt::lab
