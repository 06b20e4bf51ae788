// kt350sim serve pty: an independent master changes the controller's registers while the
// scan cycle runs in real time, and the rest of the script sees the values it wrote.
#include <errno.h>
#include <modbus/modbus.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace kt {
namespace {

TEST(Serve, AMasterWritesWhatTheScriptThenSees) {
    const std::string script = ::testing::TempDir() + "serve_test.ksim";
    std::ofstream(script) << "set 0 0 5 7\n"
                             "set 0 0 2 321\n"
                             "serve pty 1.5\n"
                             "expect 0 0 1 4321\n"
                             "expect 1 0 5 12.5\n"
                             "get 0 0 1\n";
    FILE* sim = popen((std::string(KT_SIM_PATH) + " " + script).c_str(), "r");
    ASSERT_NE(sim, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, sim), nullptr);
    const std::string first = line;
    ASSERT_EQ(first.rfind("serving on /dev/", 0), 0u) << first;
    const std::string path = first.substr(11, first.size() - 12);

    modbus_t* ctx = modbus_new_rtu(path.c_str(), 19200, 'E', 8, 1);
    ASSERT_NE(ctx, nullptr);
    modbus_set_slave(ctx, 7);
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    uint16_t reg = 0;
    EXPECT_EQ(modbus_read_registers(ctx, 2, 1, &reg), 1) << modbus_strerror(errno);
    EXPECT_EQ(reg, 321) << "set before serve is what the master reads";
    EXPECT_EQ(modbus_write_register(ctx, 1, 4321), 1);
    const uint16_t halves[2] = {0x0000, 0x4148};   // 12.5, low half first
    EXPECT_EQ(modbus_write_registers(ctx, 54, 2, halves), 2);
    modbus_close(ctx);
    modbus_free(ctx);

    std::string rest;
    while (fgets(line, sizeof line, sim)) rest += line;
    const int status = pclose(sim);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(rest, "0 0 1 = 4321\n");
}

// What a master writes is what the operator sees: after serving, the programming menu shows the
// written value at its parameter code.
TEST(Serve, TheOperatorMenuShowsWhatAMasterWrote) {
    const std::string script = ::testing::TempDir() + "serve_menu_test.ksim";
    std::ofstream(script) << "set 0 0 5 7\n"
                             "set 0 0 1 1234\n"
                             "serve pty 1.5\n"
                             // programming mode behind the password 1234, dialled digit by digit
                             "key f+enter\nrun 1s\nexpect upper PAS2\nkey enter\nexpect upper PAS1\n"
                             "key right\nkey up\n"
                             "key right\nkey up\nkey up\n"
                             "key right\nkey up\nkey up\nkey up\n"
                             "key right\nkey up\nkey up\nkey up\nkey up\n"
                             "expect lower 1234\nrun 3.1s\nexpect upper 0101\n"
                             // parameter 2 of layer 0: the password of the selected parameters
                             "key right\nkey right\nkey up\n"
                             "expect upper 0102\n"
                             "expect lower 4321\n";
    FILE* sim = popen((std::string(KT_SIM_PATH) + " " + script + " 2>&1").c_str(), "r");
    ASSERT_NE(sim, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, sim), nullptr);
    const std::string first = line;
    ASSERT_EQ(first.rfind("serving on /dev/", 0), 0u) << first;
    const std::string path = first.substr(11, first.size() - 12);

    modbus_t* ctx = modbus_new_rtu(path.c_str(), 19200, 'E', 8, 1);
    ASSERT_NE(ctx, nullptr);
    modbus_set_slave(ctx, 7);
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    EXPECT_EQ(modbus_write_register(ctx, 2, 4321), 1) << modbus_strerror(errno);   // number 3, code 0102
    modbus_close(ctx);
    modbus_free(ctx);

    std::string rest;
    while (fgets(line, sizeof line, sim)) rest += line;
    const int status = pclose(sim);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << rest;
}

}  // namespace
}  // namespace kt
