// The command-line form: the catalogue listing, and one transaction by the window's rules
// against a controller at the far end of a pseudo-terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "pty_slave.h"
#include "regscope/browser/command_line.h"
#include "resources/string_table.h"

namespace kt::regscope {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    setProgramStrings(regscopeStrings());
    std::ostringstream out, err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(RegscopeCommandLine, ListsTheCatalogueInMapOrder) {
    const Outcome all = run({"--list"});
    EXPECT_EQ(all.status, kExitOk);
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 6156);
    EXPECT_EQ(all.out.rfind("0101\t2\tword\t", 0), 0u) << all.out.substr(0, 80);

    const Outcome rsb = run({"--list", "RSB 012"});
    EXPECT_NE(rsb.out.find("RSB 012\t6501\tbyte\t"), std::string::npos) << rsb.out;
    EXPECT_EQ(run({"--list", "no such words here"}).out, "");
}

TEST(RegscopeCommandLine, WrongArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port"},
        {"--port", "COM1", "--read", "2"},                    // no slave
        {"--port", "COM1", "--slave", "1"},                   // no transaction
        {"--port", "COM1", "--slave", "x", "--read", "2"},
        {"--port", "COM1", "--slave", "1", "--read", "2", "--parity", "X"},
        {"--port", "COM1", "--slave", "1", "--read", "2", "--stop", "3"},
        {"--port", "COM1", "--slave", "1", "--read", "2", "--write", "3", "4"},
        {"--port", "COM1", "--slave", "1", "--read", "56"},   // the second half of a float
        {"--list", "a", "b"},
        {"--frobnicate"},
    };
    for (const auto& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, kExitWrongArguments) << args.back() << ": " << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_NE(run({"--port", "COM1", "--slave", "1", "--read", "56"}).err.find("message 61928: Błędny numer rejestru"),
              std::string::npos);
    EXPECT_EQ(run({"--help"}).status, kExitOk);
}

TEST(RegscopeCommandLine, ReadsAndWritesOverTheLine) {
    test::PtySlave slave;
    slave.setFloat(54, -3.25f);
    const std::vector<std::string> port = {"--port", slave.path(), "--slave", "1"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = port;
        a.insert(a.end(), more.begin(), more.end());
        return run(a);
    };
    Outcome r = with({"--read", "55"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, "-3.250\n");

    r = with({"--write", "2", "1234.9"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, "1234\n");   // what went out: a word takes the integer part
    EXPECT_EQ(slave.word(1), 1234);

    // Beyond the password's 0..9999 only with --force.
    r = with({"--write", "2", "10000"});
    EXPECT_EQ(r.status, kExitWrongArguments);
    EXPECT_NE(r.err.find("message 62009"), std::string::npos) << r.err;
    EXPECT_EQ(slave.word(1), 1234);
    r = with({"--write", "2", "10000", "--force"});
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(slave.word(1), 10000);
}

TEST(RegscopeCommandLine, ASilentControllerFailsAfterThreeTries) {
    test::PtySlave slave;
    slave.setMode(test::PtySlave::Mode::Silent);
    const Outcome r = run({"--port", slave.path(), "--slave", "1", "--read", "2"});
    EXPECT_EQ(r.status, kExitTransactionFailed);
    EXPECT_EQ(r.err, "message 61925: Błąd w trakcie przesyłania danych\n");
    EXPECT_EQ(slave.requests().size(), 3u);

    const Outcome missing = run({"--port", "/nonexistent/tty0", "--slave", "1", "--read", "2"});
    EXPECT_EQ(missing.status, kExitTransactionFailed);
    EXPECT_NE(missing.err.find("message 61929: Błąd otwarcia portu COM"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace kt::regscope
