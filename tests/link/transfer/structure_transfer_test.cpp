// The transfer's state machine against the test slave in memory, on virtual time: the walk,
// the pacing it asks for, retries, aborts and every end with its message.
#include <gtest/gtest.h>

#include <algorithm>

#include "transfer_support.h"

namespace kt {
namespace {

using test::ModbusTestSlave;
using test::requestAddress;
using test::TableRegisters;
using test::VirtualLink;

constexpr std::uint8_t kSlave = 7;

struct Rig {
    Rig() : slave(-1, kSlave), link(slave, regs) { test::fillSlave(slave, slaveValues()); }
    static std::map<std::uint16_t, float> slaveValues() {
        std::map<std::uint16_t, float> v;
        for (const RegisterRef& r : catalogue()) v[r.address] = test::candidateValue(r, 0);
        return v;
    }
    ModbusTestSlave slave;
    TableRegisters regs;
    VirtualLink link;
};

TEST(StructureTransfer, AReceiveReadsEveryRegisterInMapOrderAndStoresItsValue) {
    Rig rig;
    rig.link.run(TransferDirection::Receive, kSlave, false);
    EXPECT_EQ(rig.link.end.messageId, 114);
    EXPECT_TRUE(rig.link.end.applyPackages);
    ASSERT_EQ(rig.link.requests.size(), 6156u);
    EXPECT_EQ(rig.link.progress, 6156);
    std::size_t i = 0;
    for (const RegisterRef& r : catalogue()) {
        const auto& f = rig.link.requests[i++];
        // One register per request, a float too (quantity 1, answered with four bytes).
        const ModbusRequest want = buildRead(kSlave, r.address, r.type);
        ASSERT_EQ(f, std::vector<std::uint8_t>(want.bytes, want.bytes + want.length));
        ASSERT_EQ(f[5], 1);
        EXPECT_EQ(rig.regs.values[r.address], test::slaveValue(rig.slave, r)) << r.address;
    }
    // The first register is address 1; the address shown is that of each request.
    EXPECT_EQ(rig.link.shown.front(), 1);
    EXPECT_EQ(rig.link.shown.size(), 6156u);
    // A valid reply is followed by a 2 ms pause, and that is all the pacing there is.
    EXPECT_EQ(rig.link.pauses, std::vector<int>(6156, 2));
    EXPECT_EQ(rig.link.now, 6156 * 2);
}

TEST(StructureTransfer, AFloatIsReadWithQuantityOneAndExpectsNineBytes) {
    Rig rig;
    const RegisterRef firstFloat = *std::find_if(catalogue().begin(), catalogue().end(),
                                                 [](const RegisterRef& r) { return r.type == ParamType::Float; });
    // A float answered with a word-sized reply (7 bytes) is never taken: six tries, then 116.
    rig.link.replyFilter = [&](const std::vector<std::uint8_t>& req, std::vector<std::uint8_t>& reply) {
        if (requestAddress(req) == firstFloat.address) {
            reply = {kSlave, 0x03, 0x02, 0x12, 0x34};
            test::slaveAppendCrc(reply);
        }
    };
    rig.link.run(TransferDirection::Receive, kSlave, false);
    EXPECT_EQ(rig.link.end.messageId, 116);
    const auto& last = rig.link.requests.back();
    EXPECT_EQ(requestAddress(last), firstFloat.address);
    EXPECT_EQ(last[1], 0x03);
    EXPECT_EQ(last[5], 1);
    EXPECT_EQ(buildRead(kSlave, firstFloat.address, ParamType::Float).replyLength, 9);
}

TEST(StructureTransfer, ASendWritesEveryRegisterButTheNetworkAddress) {
    for (bool layerB : {false, true}) {
        SCOPED_TRACE(layerB);
        Rig rig;
        for (const RegisterRef& r : catalogue()) rig.regs.values[r.address] = test::candidateValue(r, 1);
        test::fillSlave(rig.slave);   // zeros
        rig.link.run(TransferDirection::Send, kSlave, layerB);
        EXPECT_EQ(rig.link.end.messageId, 114);
        EXPECT_FALSE(rig.link.end.applyPackages);
        EXPECT_TRUE(rig.regs.writes.empty());   // a send never changes the emulator's memory
        EXPECT_EQ(rig.link.requests.size(), layerB ? 6155u : 6071u);
        // Register 4, then register 6: 5 is passed over.
        EXPECT_EQ(requestAddress(rig.link.requests[3]), 4);
        EXPECT_EQ(requestAddress(rig.link.requests[4]), 6);
        EXPECT_EQ(std::count(rig.link.shown.begin(), rig.link.shown.end(), 5), 0);
        // Without layer b the last request is the last program-table register.
        EXPECT_EQ(requestAddress(rig.link.requests.back()), layerB ? 11421 : 11098);
        for (const RegisterRef& r : catalogue()) {
            const bool written = r.address != 5 && (layerB || r.group < 13);
            EXPECT_EQ(rig.slave.cell(r.address).writes, written ? 1 : 0) << r.address;
            if (written) {
                EXPECT_EQ(test::slaveValue(rig.slave, r), rig.regs.values[r.address]) << r.address;
            }
        }
    }
}

TEST(StructureTransfer, ASilentSlaveGetsSixTriesOfOneRegisterThenMessage116) {
    Rig rig;
    rig.slave.silentAfter = 100;
    rig.link.run(TransferDirection::Receive, kSlave, false);
    EXPECT_EQ(rig.link.end.messageId, 116);
    EXPECT_FALSE(rig.link.end.applyPackages);
    ASSERT_EQ(rig.link.requests.size(), 106u);
    const auto silent = rig.link.requests[100];
    for (std::size_t k = 100; k < 106; ++k) {
        EXPECT_EQ(rig.link.requests[k], silent);
        // 1500 ms of reply timer, then 50 ms before the repeat.
        if (k > 100) {
            EXPECT_EQ(rig.link.requestTimes[k] - rig.link.requestTimes[k - 1], 1550);
        }
    }
    EXPECT_EQ(rig.link.timerMs, 1500);
    // The registers received so far stay stored.
    EXPECT_EQ(rig.regs.writes.size(), 100u);
}

TEST(StructureTransfer, AbortEndsWithMessage115WhereItIsNoticed) {
    const struct {
        const char* name;
        TransferDirection direction;
        bool silent;   // the abort meets a reply timeout instead of a request
        bool apply;
    } cases[] = {
        {"receive, before a request", TransferDirection::Receive, false, true},
        {"send, before a request", TransferDirection::Send, false, false},
        {"receive, at a timeout", TransferDirection::Receive, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        if (c.silent) rig.slave.silentAfter = 40;
        rig.link.beforeStep = [](VirtualLink& l) {
            if (l.requests.size() == 41) l.transfer.abort();
        };
        rig.link.run(c.direction, kSlave, false);
        EXPECT_EQ(rig.link.end.messageId, 115);
        EXPECT_EQ(rig.link.end.applyPackages, c.apply);
        // The reply already on its way was still taken; no request after the abort.
        EXPECT_EQ(rig.link.requests.size(), 41u);
        EXPECT_EQ(rig.regs.writes.size(), c.direction == TransferDirection::Send ? 0u : c.silent ? 40u : 41u);
    }
}

TEST(StructureTransfer, BadRepliesAreIgnoredUntilTheTimeout) {
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    } cases[] = {
        {"exception reply", [](std::vector<std::uint8_t>& r) {
             r = {kSlave, 0x83, 0x02};
             test::slaveAppendCrc(r);
         }},
        {"one flipped byte", [](std::vector<std::uint8_t>& r) { r[3] ^= 0x10; }},
        {"garbage", [](std::vector<std::uint8_t>& r) { r = {0xFF, 0x00, 0x13, 0x37, 0x55, 0xAA, 0x00, 0x01, 0x02, 0x03, 0x04}; }},
        {"another slave", [](std::vector<std::uint8_t>& r) {
             r[0] = kSlave + 1;
             r.resize(r.size() - 2);
             test::slaveAppendCrc(r);
         }},
        {"a byte short", [](std::vector<std::uint8_t>& r) { r.pop_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        int spoiled = 0;
        rig.link.replyFilter = [&](const std::vector<std::uint8_t>& req, std::vector<std::uint8_t>& reply) {
            if (requestAddress(req) == 50 && spoiled++ < 2) c.spoil(reply);
        };
        rig.link.beforeStep = [](VirtualLink& l) {
            if (l.requests.size() > 60) l.transfer.abort();
        };
        rig.link.run(TransferDirection::Receive, kSlave, false);
        EXPECT_EQ(rig.link.end.messageId, 115);
        // Register 50 took three tries, each spoiled one ended by the reply timer.
        EXPECT_EQ(std::count_if(rig.link.requests.begin(), rig.link.requests.end(),
                                [](const auto& f) { return requestAddress(f) == 50; }),
                  3);
        EXPECT_EQ(std::count(rig.link.pauses.begin(), rig.link.pauses.end(), 50), 2);
        EXPECT_EQ(rig.regs.values[50], test::slaveValue(rig.slave, *lookupAddress(50)));
    }
}

}  // namespace
}  // namespace kt
