// Two programs sharing the settings file, each saving its own key over and over while the
// other does the same: neither loses the other's key, and no reader ever meets a torn file.
#include "shell/ini_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "shell_test_support.h"

namespace kt::shell {
namespace {

constexpr int kRuns = 10000;

// A whole file: every line ends in CR LF and is the header or a key=value line.
bool wholeFile(const std::string& text) {
    if (text.empty()) return true;   // created empty by the first open, before any save
    if (text.rfind("[GENERAL]\r\n", 0) != 0 || text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
        return false;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return false;
        const std::string line = text.substr(at, end - at);
        if (line != "[GENERAL]" && line.find('=') == std::string::npos) return false;
        at = end + 2;
    }
    return true;
}

// One program's life, kRuns times: open, check, write its key, close. Returns the failures.
int writer(const std::string& folder, const char* ownKey, const char* otherKey) {
    int failures = 0;
    long lastOther = -1;
    for (int run = 0; run < kRuns && failures < 5; ++run) {
        const std::string before = test::readFile(folder + "/" + CIniFile::kFileName);
        if (!wholeFile(before)) {
            std::fprintf(stderr, "%s run %d: torn file\n", ownKey, run);
            ++failures;
        }
        CIniFile ini;
        if (!ini.openIn(folder, CIniFile::kFileName, true, true, true)) {
            std::fprintf(stderr, "%s run %d: open failed\n", ownKey, run);
            ++failures;
            continue;
        }
        const long own = ini.getInteger("GENERAL", ownKey, -1);
        const long other = ini.getInteger("GENERAL", otherKey, -1);
        if (own != run - 1) {
            std::fprintf(stderr, "%s run %d: own key reads %ld\n", ownKey, run, own);
            ++failures;
        }
        if (other < lastOther) {
            std::fprintf(stderr, "%s run %d: %s went back from %ld to %ld\n", ownKey, run, otherKey, lastOther, other);
            ++failures;
        }
        lastOther = other;
        ini.writeUnsigned("GENERAL", ownKey, uint32_t(run));
        if (!ini.close()) {
            std::fprintf(stderr, "%s run %d: save failed: %s\n", ownKey, run, std::strerror(ini.saveError()));
            ++failures;
        }
    }
    return failures;
}

TEST(IniFileSharing, TwoProgramsSavingTenThousandTimesLoseNoKey) {
    test::TempFolder dir;
    test::writeFile(dir.file(CIniFile::kFileName), "[GENERAL]\r\nLANGUAGE=1\r\n");
    pid_t pids[2];
    const char* keys[2] = {"HELP_PATH_RUNS", "PORT_NR_RUNS"};
    for (int i = 0; i < 2; ++i) {
        pids[i] = ::fork();
        ASSERT_GE(pids[i], 0);
        if (pids[i] == 0) ::_exit(writer(dir.path(), keys[i], keys[1 - i]) == 0 ? 0 : 1);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a lost key or a torn file";
    }
    CIniFile ini;
    ASSERT_TRUE(ini.openIn(dir.path(), CIniFile::kFileName, false, false, true));
    EXPECT_EQ(ini.getInteger("GENERAL", keys[0], -1), kRuns - 1);
    EXPECT_EQ(ini.getInteger("GENERAL", keys[1], -1), kRuns - 1);
    EXPECT_EQ(ini.getInteger("GENERAL", "LANGUAGE", -1), 1);
    EXPECT_TRUE(wholeFile(test::readFile(dir.file(CIniFile::kFileName))));
}

}  // namespace
}  // namespace kt::shell
