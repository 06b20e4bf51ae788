#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "shell/link_opener.h"
#include "shell/process_start.h"
#include "shell/single_instance.h"
#include "shell_test_support.h"

namespace kt::shell {
namespace {

using test::TempFolder;
using test::writeScript;

// Waits for the file a started program writes, up to a few seconds.
bool appears(const std::string& path) {
    for (int i = 0; i < 400; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// True while some child of this process has ended and not been collected.
bool zombieLeft() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

TEST(SiblingPrograms, StartedFromTheOwnFolderWithoutArgumentsAndCollected) {
    TempFolder dir;
    writeScript(dir.file("flowset"), "echo \"$#\" > \"" + dir.file("started") + "\"");
    const int result = startSibling("flowset", dir.path(), "/nonexistent");
    EXPECT_GT(result, 32);
    ASSERT_TRUE(appears(dir.file("started")));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(test::readFile(dir.file("started")), "0\n");
    EXPECT_FALSE(zombieLeft());
    EXPECT_EQ(siblingMessageId(result, 119, 120), 0);
}

TEST(SiblingPrograms, MissingOrBrokenProgramsGiveTheirMessage) {
    TempFolder dir;
    const int missing = startSibling("kt-no-such-program-anywhere", dir.path(), std::getenv("PATH"));
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(siblingMessageId(missing, 119, 120), 119);
    EXPECT_EQ(siblingMessageId(missing, 121, 122), 121);

    // a file in the own folder that is no program
    test::writeFile(dir.file("regscope-broken"), "\x7f" "ELF garbage");
    std::filesystem::permissions(dir.file("regscope-broken"), std::filesystem::perms::owner_all);
    const int broken = startSibling("regscope-broken", dir.path(), nullptr);
    EXPECT_EQ(broken, 11);
    EXPECT_EQ(siblingMessageId(broken, 121, 122), 122);

    // every failure says so, also those outside "not found" and "invalid program"
    EXPECT_EQ(siblingMessageId(5, 119, 120), 120);
    EXPECT_EQ(siblingMessageId(0, 119, 120), 120);
    EXPECT_EQ(siblingMessageId(3, 119, 120), 119);
}

TEST(SiblingPrograms, FoundAlongThePathWhenNotInTheOwnFolder) {
    TempFolder own, path;
    writeScript(path.file("regscope"), "touch \"" + path.file("ran") + "\"");
    EXPECT_GT(startSibling("regscope", own.path(), ("/nonexistent:" + path.path()).c_str()), 32);
    EXPECT_TRUE(appears(path.file("ran")));
}

TEST(DesktopLinkOpener, OpenerOutcomesBecomeResultCodes) {
    TempFolder dir;
    const struct {
        const char* script;
        int result;
    } cases[] = {
        {"exit 0", 33}, {"exit 1", 27}, {"exit 2", 2}, {"exit 3", 31}, {"exit 4", 31}, {"exit 9", 0},
        {"kill -9 $$", 0},
        {"sleep 5", 33},   // still running when the wait ends: the handler has the link
    };
    for (const auto& c : cases) {
        writeScript(dir.file("opener"), c.script);
        DesktopLinkOpener opener(dir.file("opener"), "", 300);
        EXPECT_EQ(opener.openTarget("mailto:kontakt@example.com"), c.result) << c.script;
    }
    DesktopLinkOpener missing(dir.file("no-opener"), "", 300);
    EXPECT_EQ(missing.openTarget("https://example.com"), 2);
}

TEST(DesktopLinkOpener, TargetArrivesAsOneArgumentNeverThroughAShell) {
    TempFolder dir;
    writeScript(dir.file("opener"), "printf '%s|%s' \"$#\" \"$1\" > \"" + dir.file("args") + "\"");
    DesktopLinkOpener opener(dir.file("opener"), "", 2000);
    const std::string target = "mailto:a@example.com?subject=$(touch " + dir.file("pwned") + "); x";
    EXPECT_EQ(opener.openTarget(target), 33);
    EXPECT_EQ(test::readFile(dir.file("args")), "1|" + target);
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(DesktopLinkOpener, RegisteredBrowserTakesOverWhenTheOpenerFails) {
    TempFolder dir;
    writeScript(dir.file("opener"), "exit 3");
    writeScript(dir.file("browser"), "echo \"$1\" > \"" + dir.file("browsed") + "\"");
    DesktopLinkOpener withBrowser(dir.file("opener"), dir.file("browser"), 300);
    EXPECT_EQ(withBrowser.openTarget("https://example.com/"), 33);
    ASSERT_TRUE(appears(dir.file("browsed")));
    DesktopLinkOpener noBrowser(dir.file("opener"), dir.file("no-browser"), 300);
    EXPECT_EQ(noBrowser.openTarget("https://example.com/"), 31);
}

TEST(LinkFailureText, EveryResultHasItsText) {
    EXPECT_EQ(openFailureText(31),
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
    EXPECT_EQ(openFailureText(2), "Unable to open hyperlink:\n\nThe specified file was not found.");
    EXPECT_EQ(openResultText(26), "A sharing violation occurred. ");
    EXPECT_EQ(openResultText(7), "Unknown Error (7) occurred.");
    EXPECT_EQ(openResultText(-3), "Unknown Error (-3) occurred.");
    for (int r : {0, 2, 3, 5, 8, 11, 26, 27, 28, 29, 30, 31, 32})
        EXPECT_EQ(openResultText(r).find("Unknown"), std::string::npos) << r;
}

TEST(SingleInstance, SecondCopyFindsTheLockUntilTheFirstEnds) {
    TempFolder dir;
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        SingleInstance lock;
        const char ok = lock.acquire("Zurediroz", dir.path()) == SingleInstance::Result::Acquired ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(done[0], &c, 1);
        ::_exit(0);   // the lock goes with the process
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    SingleInstance second;
    EXPECT_EQ(second.acquire("Zurediroz", dir.path()), SingleInstance::Result::AlreadyRunning);
    // another name is another program
    SingleInstance other;
    EXPECT_EQ(other.acquire("Regscope", dir.path()), SingleInstance::Result::Acquired);
    (void)!::write(done[1], "x", 1);
    int status;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(second.acquire("Zurediroz", dir.path()), SingleInstance::Result::Acquired);
    SingleInstance nowhere;
    EXPECT_EQ(nowhere.acquire("Zurediroz", dir.path() + "/missing"), SingleInstance::Result::Unavailable);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(SingleInstance, ProgramsStartedByTheEmulatorDoNotInheritTheLock) {
    TempFolder dir;
    SingleInstance lock;
    ASSERT_EQ(lock.acquire("Zurediroz", dir.path()), SingleInstance::Result::Acquired);
    // a started program lists its open descriptors; none is the lock file
    writeScript(dir.file("lister"), "ls -l /proc/$$/fd > \"" + dir.file("fds") + ".tmp\"; mv \"" + dir.file("fds") +
                                        ".tmp\" \"" + dir.file("fds") + "\"");
    ASSERT_GT(startSibling("lister", dir.path(), nullptr), 32);
    ASSERT_TRUE(appears(dir.file("fds")));
    EXPECT_EQ(test::readFile(dir.file("fds")).find(".lock"), std::string::npos);
}

}  // namespace
}  // namespace kt::shell
