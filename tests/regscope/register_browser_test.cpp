// The browser's transaction rules against a recording host: the checks of the edits in their
// order, the frames on the wire, the reply check, the timeouts and the port's life.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "regscope/browser/register_browser.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::regscope {
namespace {

using Bytes = std::vector<uint8_t>;

struct RecordingHost : BrowserHost {
    std::string network = "1", reg, value;
    std::vector<std::string> events;
    std::vector<Bytes> written;
    std::vector<int> messages;
    std::vector<int> pauses;
    bool openSucceeds = true;
    int opens = 0, closes = 0, dialogs = 0;
    // What the settings dialog does: OK with this port, or cancel.
    std::vector<int> dialogAnswers;   // > 0: OK with that port number; 0: OK without; -1: cancel

    std::string networkNumberText() override { return network; }
    std::string registerNumberText() override { return reg; }
    std::string valueText() override { return value; }
    void setValueText(const std::string& t) override { value = t; }
    bool openPort(const PortSettings& s) override {
        ++opens;
        events.push_back("open COM" + std::to_string(s.portNumber));
        return openSucceeds;
    }
    void closePort() override {
        ++closes;
        events.push_back("close");
    }
    void writePort(const uint8_t* b, std::size_t n) override { written.emplace_back(b, b + n); }
    void startReplyTimer(int ms) override { events.push_back("timer " + std::to_string(ms)); }
    void stopReplyTimer() override { events.push_back("stop"); }
    void pause(int ms) override { pauses.push_back(ms); }
    bool runSettingsDialog(PortSettings& s) override {
        ++dialogs;
        events.push_back("dialog");
        if (dialogAnswers.empty()) return false;
        const int a = dialogAnswers.front();
        dialogAnswers.erase(dialogAnswers.begin());
        if (a < 0) return false;
        s.portNumber = a;
        return true;
    }
    void showMessage(int id, std::optional<int>) override { messages.push_back(id); }
    bool sendOutOfRange = true;
    int rangeQuestions = 0;
    bool confirmOutOfRange(float, float, float) override {
        ++rangeQuestions;
        return sendOutOfRange;
    }
};

// The register number of the first catalogue entry of a type.
std::string firstOf(ParamType type) {
    for (const RegisterRef& r : catalogue())
        if (r.type == type) return std::to_string(r.registerNumber());
    return "";
}

uint16_t crc(const Bytes& b, std::size_t n) {
    uint16_t c = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
    }
    return c;
}

Bytes withCrc(Bytes b) {
    const uint16_t c = crc(b, b.size());
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
    return b;
}

struct BrowserTest : ::testing::Test {
    RecordingHost host;
    RegisterBrowser browser{host};
    void SetUp() override { browser.settings().portNumber = 5; }
    void feed(const Bytes& b) {
        for (uint8_t x : b) browser.byteReceived(x);
    }
};

TEST_F(BrowserTest, EditChecksComeInOrderAndSendNothing) {
    struct Case {
        std::string network, reg;
        int message;
    } cases[] = {
        {"", "", kStrEnterNetworkNumber},
        {"", "2", kStrEnterNetworkNumber},
        {"1", "", kStrEnterRegister},
        {"1", "0", kStrRegisterBelowOne},
        {"1", "56", kStrBadRegister},          // second half of a float
        {"1", "81", kStrBadRegister},          // a gap between blocks
        {"1", "11424", kStrBadRegister},       // beyond the last entry
        {"1", "99999999999999", kStrBadRegister},
    };
    for (const Case& c : cases) {
        host.network = c.network;
        host.reg = c.reg;
        host.messages.clear();
        browser.action();
        ASSERT_EQ(host.messages, std::vector<int>{c.message}) << c.network << "/" << c.reg;
    }
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(host.opens, 0);
}

TEST_F(BrowserTest, FloatReadAsksForOneRegisterAndShowsThreeDecimals) {
    host.network = "1";
    host.reg = "55";
    host.value = "old";
    browser.action();
    ASSERT_EQ(host.written.size(), 1u);
    EXPECT_EQ(host.written[0], withCrc({1, 3, 0, 54, 0, 1}));
    EXPECT_EQ(host.value, "");
    // 12.5f = 0x41480000: on the wire b1 b0 b3 b2.
    feed(withCrc({1, 3, 4, 0x00, 0x00, 0x41, 0x48}));
    EXPECT_EQ(host.value, "12.500");
    EXPECT_FALSE(browser.awaitingReply());
    EXPECT_FALSE(browser.portOpen());
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.pauses, std::vector<int>{kPauseAfterReplyMs});
}

TEST_F(BrowserTest, IntegerWritesTruncateAndShowWhatWasSent) {
    const std::string byteRegister = firstOf(ParamType::Byte);
    const std::string wordRegister = firstOf(ParamType::Word);
    struct Case {
        std::string reg;
        const char* typed;
        Bytes valueBytes;     // bytes 4 and 5 of the request
        const char* shown;
    } cases[] = {
        {wordRegister, "12.7", {0x00, 0x0C}, "12"},
        {wordRegister, "-1", {0xFF, 0xFF}, "-1"},
        {wordRegister, "", {0x00, 0x00}, "0"},
        {wordRegister, "7abc", {0x00, 0x07}, "7"},
        {byteRegister, "300", {0x00, 44}, "300"},
        {byteRegister, "-2.9", {0x00, 0xFE}, "-2"},
    };
    for (const Case& c : cases) {
        host.written.clear();
        host.reg = c.reg;
        host.value = c.typed;
        browser.setReadMode(false);
        browser.action();
        ASSERT_FALSE(c.reg.empty());
        ASSERT_EQ(host.written.size(), 1u) << c.typed;
        EXPECT_EQ(host.written[0][1], 6);
        EXPECT_EQ(Bytes(host.written[0].begin() + 4, host.written[0].begin() + 6), c.valueBytes)
            << c.typed;
        EXPECT_EQ(host.value, c.shown);
        feed(host.written[0]);   // the echo completes it
        EXPECT_FALSE(browser.awaitingReply());
    }
}

TEST_F(BrowserTest, FloatWriteIsThirteenBytesWithTheDialectCount) {
    host.reg = "55";
    host.value = "1.0";
    browser.setReadMode(false);
    browser.action();
    ASSERT_EQ(host.written.size(), 1u);
    const Bytes& f = host.written[0];
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[1], 16);
    EXPECT_EQ(f[4], 2);
    EXPECT_EQ(f[5], 2);
    EXPECT_EQ(f[6], 4);
    EXPECT_EQ(Bytes(f.begin() + 7, f.begin() + 11), (Bytes{0x00, 0x00, 0x3F, 0x80}));
    EXPECT_EQ(host.value, "1.0");   // a float keeps the text as typed
    feed(withCrc({1, 16, 0, 54, 0, 2}));
    EXPECT_FALSE(browser.awaitingReply());
}

TEST_F(BrowserTest, AChangedEchoIsNeverAcceptedAndTheThirdTimeoutReports) {
    host.reg = "2";
    host.value = "5";
    browser.setReadMode(false);
    browser.action();
    for (std::size_t i = 0; i < 8; ++i) {
        Bytes echo = host.written.back();
        echo[i] ^= 0x01;
        feed(echo);
        EXPECT_TRUE(browser.awaitingReply()) << i;
        browser.replyTimerFired();
        if (i < 2) ASSERT_TRUE(browser.awaitingReply());
        else break;
    }
    EXPECT_EQ(host.written.size(), 3u);   // the request went out three times
    EXPECT_EQ(host.messages, std::vector<int>{kStrBrowserTransferError});
    EXPECT_EQ(host.pauses, (std::vector<int>{kPauseBeforeRepeatMs, kPauseBeforeRepeatMs}));
    EXPECT_FALSE(browser.portOpen());
    EXPECT_EQ(browser.retries(), 0);
}

TEST_F(BrowserTest, ExceptionRepliesAndBytesWithoutARequestAreIgnored) {
    feed({1, 3, 2, 0, 7, 0, 0});   // nothing outstanding
    host.reg = "2";
    browser.action();
    feed(withCrc({1, 0x83, 2}));   // exception: 5 bytes, then silence
    EXPECT_TRUE(browser.awaitingReply());
    feed(withCrc({1, 3, 2, 0, 42}));
    // The exception's five bytes and this reply's first two make a 7-byte frame that fails its
    // check; the reply's rest cannot complete either. The timer repeats the request.
    browser.replyTimerFired();
    feed(withCrc({1, 3, 2, 0, 42}));
    EXPECT_EQ(host.value, "42.000");
}

TEST_F(BrowserTest, NoPortOpensTheDialogAndCancelSendsNothing) {
    browser.settings().portNumber = 0;
    host.reg = "2";
    host.dialogAnswers = {-1};
    browser.action();
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(browser.settings().portNumber, 0);
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(host.opens, 0);
}

TEST_F(BrowserTest, AFailedOpenShowsTheErrorAndRetriesWithTheNewSettings) {
    host.reg = "2";
    host.openSucceeds = false;
    host.dialogAnswers = {7, -1};
    browser.action();
    // COM5 fails: error, dialog (OK with COM7), COM7 fails: error, dialog cancelled: stop.
    EXPECT_EQ(host.messages, (std::vector<int>{kStrBrowserPortOpenFailed, kStrBrowserPortOpenFailed}));
    EXPECT_EQ(host.opens, 2);
    EXPECT_EQ(host.events[0], "open COM5");
    EXPECT_EQ(host.events[3], "open COM7");
    EXPECT_TRUE(host.written.empty());
}

TEST_F(BrowserTest, ASecondPressWhileWaitingSendsAtOnceWithoutResettingRetries) {
    host.reg = "2";
    browser.action();
    browser.replyTimerFired();
    EXPECT_EQ(browser.retries(), 1);
    browser.action();
    EXPECT_EQ(host.written.size(), 3u);
    EXPECT_EQ(browser.retries(), 1);
    EXPECT_EQ(host.opens, 1);
}

TEST_F(BrowserTest, AValueOutsideTheRangeIsAskedAboutFirst) {
    // Parameter 0101, the programming password, takes 0..9999.
    host.reg = "2";
    browser.setReadMode(false);
    host.value = "9999";
    browser.action();
    EXPECT_EQ(host.rangeQuestions, 0);
    EXPECT_EQ(host.written.size(), 1u);
    browser.shutdown();

    host.value = "10000";
    host.sendOutOfRange = false;
    browser.action();
    EXPECT_EQ(host.rangeQuestions, 1);
    EXPECT_EQ(host.written.size(), 1u);   // nothing more went out
    EXPECT_EQ(browser.outcome(), TransactionOutcome::Refused);

    host.sendOutOfRange = true;
    browser.action();
    EXPECT_EQ(host.rangeQuestions, 2);
    EXPECT_EQ(host.written.size(), 2u);   // "send anyway"
}

TEST_F(BrowserTest, ReadModeEmptiesTheValue) {
    browser.setReadMode(false);
    host.value = "12";
    EXPECT_EQ(browser.actionTextId(), kStrWrite);
    browser.setReadMode(true);
    EXPECT_EQ(host.value, "");
    EXPECT_EQ(browser.actionTextId(), kStrRead);
}

TEST(BrowserEdits, NumbersAreReadAsTheirLeadingPart) {
    EXPECT_EQ(parseNetworkNumber("257"), 1);
    EXPECT_EQ(parseNetworkNumber("0"), 0);
    EXPECT_EQ(parseNetworkNumber(""), std::nullopt);
    EXPECT_EQ(parseRegisterNumber("6501"), 6501);
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"", 0},        {"abc", 0},  {"12.7", 12.7}, {"-1", -1},  {" +3.5e1x", 35},
                 {"1e", 1},      {".5", 0.5}, {"5.", 5},      {"-.", 0},   {"1e400", HUGE_VAL},
                 {"1,5", 1}};
    for (const Case& c : cases) EXPECT_EQ(parseValue(c.text), static_cast<float>(c.value)) << c.text;
    EXPECT_EQ(parseValue("1e300"), HUGE_VALF);
    EXPECT_EQ(parseValue("-1e39"), -HUGE_VALF);
    EXPECT_EQ(formatReadValue(300), "300.000");
    EXPECT_EQ(formatReadValue(-0.0005), "-0.001");
}

}  // namespace
}  // namespace kt::regscope
