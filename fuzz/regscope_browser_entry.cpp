// The register browser's press of the action button under random edits and random bytes on
// the line: whatever is typed and whatever arrives, a request goes out only for a register of
// the map, is one of the frames the controller understands (8 bytes, or 13 for a float write),
// with a right CRC, through the port opened for it, and a press never sends more than three
// requests.
//
// Input: one flags byte (bit 0 write mode, bit 1 answer "send anyway"), then the network
// number, register number and value texts, each ended by a 0 byte, then the line: every byte
// is delivered as received, except 0xFD followed by a byte b: b == 0 delivers 0xFD, b == 1
// fires the reply timer, b == 2 presses the button again, b == 3 switches the mode.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "link/modbus_rtu.h"
#include "regscope/browser/register_browser.h"
#include "regscope/catalogue/catalogue.h"

namespace {

using namespace kt::regscope;

void fail() { std::abort(); }

struct FuzzHost final : BrowserHost {
    std::string network, reg, value;
    bool sendAnyway = false;
    bool open = false;
    int sinceLastPress = 0;
    std::string networkNumberText() override { return network; }
    std::string registerNumberText() override { return reg; }
    std::string valueText() override { return value; }
    void setValueText(const std::string& t) override { value = t; }
    bool openPort(const PortSettings&) override { return open = true; }
    void closePort() override { open = false; }
    void writePort(const uint8_t* bytes, std::size_t count) override {
        if (!open) fail();   // never through a port that was handed away
        if (count != 8 && count != 13) fail();
        if (count == 13 && (bytes[1] != 16 || bytes[4] != 2 || bytes[5] != 2 || bytes[6] != 4)) fail();
        if (count == 8 && bytes[1] != 3 && bytes[1] != 6) fail();
        if (!kt::crcHolds(bytes, count)) fail();
        if (!kt::lookupAddress(bytes[2] << 8 | bytes[3])) fail();
        if (++sinceLastPress > 3) fail();
    }
    void startReplyTimer(int ms) override {
        if (ms != kReplyTimeoutMs) fail();
    }
    void stopReplyTimer() override {}
    void pause(int) override {}
    bool runSettingsDialog(PortSettings&) override { return false; }
    void showMessage(int, std::optional<int>) override {}
    bool confirmOutOfRange(float, float, float) override { return sendAnyway; }
};

std::string takeText(const uint8_t*& p, const uint8_t* end) {
    std::string s;
    while (p < end && *p != 0) s += static_cast<char>(*p++);
    if (p < end) ++p;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const uint8_t flags = *p++;
    FuzzHost host;
    host.sendAnyway = (flags & 2) != 0;
    host.network = takeText(p, end);
    host.reg = takeText(p, end);
    host.value = takeText(p, end);
    RegisterBrowser browser(host);
    browser.settings().portNumber = 1;
    browser.setReadMode((flags & 1) == 0);
    browser.action();
    while (p < end) {
        uint8_t b = *p++;
        if (b == 0xFD && p < end) {
            const uint8_t op = *p++;
            if (op == 1) {
                browser.replyTimerFired();
                continue;
            }
            if (op == 2) {
                host.sinceLastPress = 0;
                browser.action();
                continue;
            }
            if (op == 3) {
                browser.setReadMode(!browser.readMode());
                continue;
            }
            if (op != 0) continue;
        }
        browser.byteReceived(b);
        if (browser.awaitingReply() && !host.open) fail();
    }
    return 0;
}
