// kt350sim and the files it writes, run as a user runs it: a save onto every kind of place, a
// log onto a device or a disk that is full, and plants whose delay lines together would not fit.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "project/flowset_save.h"
#include "project/project_file.h"
#include "tests/project/save_places.h"

extern char** environ;

namespace kt::sim {
namespace {

struct SimRun {
    int status = -1;
    std::string out, err;
};

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs kt350sim on a script written to a file of its own.
SimRun runSim(const std::string& script) {
    const std::string base = ::testing::TempDir() + "kt350sim_files_" + std::to_string(::getpid());
    const std::string scriptPath = base + ".ksim", outPath = base + ".out", errPath = base + ".err";
    std::ofstream(scriptPath) << script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(KT350SIM), const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = -1;
    SimRun run;
    if (::posix_spawn(&pid, KT350SIM, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = textOf(outPath);
    run.err = textOf(errPath);
    std::remove(scriptPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

TEST(Kt350simSave, WritesThroughLinksAndRefusesWhatIsNotAFile) {
    test::SavePlaces places("sim");
    for (const test::SavePlace& place : places.places()) {
        const std::string path = places.dir() + place.path;
        const auto pathBefore = test::SavePlaces::snapshot(path);
        const auto writtenBefore = test::SavePlaces::snapshot(places.dir() + place.written);
        const SimRun run = runSim("set 7 2 14 3.5\nsave \"" + path + "\"\n");
        const bool refused = place.outcome == test::SaveOutcome::Refuses;
        EXPECT_EQ(run.status, refused ? 1 : 0) << place.what << "\n" << run.err;
        EXPECT_EQ(run.out, refused ? "message 112: Błąd w trakcie zapisywania struktury.\n" : "") << place.what;
        places.expectOutcome(place, pathBefore, writtenBefore, run.out.empty(), [](const std::string& file) {
            project::CFlowsetSave read;
            return project::readProjectFile(file, read, nullptr) && read.layer7.size() == 1;
        });
    }
    if (!places.skipped.empty()) std::printf("places left out: %s\n", places.skipped.c_str());
}

// A folder with a full device node made in it and a small disk mounted on it.
class FullPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ::testing::TempDir() + "kt350sim_full_" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "disk");
        // The full device: every write to it fails for want of space.
        fullDevice = dir + "full_device.csv";
        if (::mknod(fullDevice.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) fullDevice.clear();
        if (::mount("kt_test", (dir + "disk").c_str(), "tmpfs", 0, "size=8k") == 0) mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2((dir + "disk").c_str(), MNT_DETACH);
        std::filesystem::remove_all(dir);
    }
    std::string dir, fullDevice;
    bool mounted = false;
};

TEST_F(FullPlaces, ALogThatCannotBeWrittenStopsTheRun) {
    if (fullDevice.empty() && !mounted) GTEST_SKIP() << "no rights to make a full device or mount a disk";
    struct Case { const char* what; std::string file; const char* runs; };
    std::vector<Case> cases;
    if (!fullDevice.empty()) {
        cases.push_back({"a full device, long run", fullDevice, "run 10000"});
        // A few rows, less than a buffer: they fail when the command ends.
        cases.push_back({"a full device, short run", fullDevice, "run 1"});
    }
    if (mounted) cases.push_back({"a full disk", dir + "disk/log.csv", "run 10000"});
    for (const Case& c : cases) {
        const SimRun run = runSim("log \"" + c.file + "\" 7 0 20 7 1 20\n" + c.runs + "\nget 7 0 20\n");
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.err, "kt350sim: line 2: cannot write log file \"" + c.file + "\": No space left on device\n")
            << c.what;
        // Nothing after the failed run ran (the get would have printed).
        EXPECT_EQ(run.out, "") << c.what;
    }
    if (mounted) {
        // What reached the disk is whole rows only up to where it filled; the run did not go on.
        const std::string logged = textOf(dir + "disk/log.csv");
        EXPECT_LE(logged.size(), 8192u);
    }
}

TEST(Kt350simPlant, AllDelayLinesTogetherAreBounded) {
    std::string fivePlants = "dt 0.001\n";
    for (int r = 0; r < 4; ++r) fivePlants += "plant " + std::to_string(r) + " 1 1 1 1 0 3600\n";
    fivePlants += "plant 0 1 1 1 1 0 3600\n";   // replacing a plant frees its line first
    fivePlants += "plant 4 1 1 1 1 0 3600\nget 7 0 20\n";
    SimRun run = runSim(fivePlants);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kt350sim: line 7: the plants' dead times need 18000000 samples of delay at dt 0.001, "
                       "more than the 16000000 all plants may hold together\n");
    EXPECT_EQ(run.out, "");

    // Every input record with an hour's dead time fits at 40 ms, but not once the cycle is 1 ms.
    std::string everyRecord;
    for (int r = 0; r < 62; ++r) everyRecord += "plant " + std::to_string(r) + " 1 1 1 1 0 3600\n";
    run = runSim(everyRecord + "run 2\ndt 0.001\nrun 1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kt350sim: line 64: the plants' dead times need 223200000 samples of delay at dt 0.001, "
                       "more than the 16000000 all plants may hold together\n");
    run = runSim(everyRecord + "run 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace kt::sim
