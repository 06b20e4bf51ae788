// The scan cycle is firmware: it must not touch the heap. Every allocation of this test
// program is counted; a busy cycle of every layer of this suite must add none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/memory.h"
#include "tests/blocks/block_setup.h"
#include "tests/support/firmware_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that this malloc-backed pair belongs together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace kt {
namespace {

class CycleAllocationTest : public test::FirmwareTest {};

TEST_F(CycleAllocationTest, BusyCycleAllocatesNothing) {
    for (int i = 0; i < 10; ++i) test::passThroughInput(i, 0.1f * float(i));
    for (int c = 0; c < kControlLoops; ++c) {
        ControlLoop& l = test::basicLoop(c);
        l.controlKind = int8_t(c % 5);
        l.controlAlgorithm = int8_t(1 + 2 * c);
        l.twoThreeStepParam1 = 10.0f;
        l.twoThreeStepParam2 = 1.0f;
        l.twoThreeStepParam3 = 2.0f;
        l.positioningZone = 5;
        l.feedbackInput = int8_t(c + 1);
        l.setpoint = 30.0f;
    }
    for (int j = 0; j < kAnalogOutputs; ++j) {
        AnalogOutputChannel& a = memory.structure.analogOutputs[j];
        a.blockActive = 1;
        a.xLayer = 7;
        a.xChannel = int8_t(j + 1);
        a.limitHighYH = 100;
        memory.structure.aoCalibration[j].rawMax = 1000;
    }
    for (int j = 0; j < kLogicBlocks; ++j) {
        memory.structure.logicBlocks[j].blockActive = 1;
        memory.structure.logicBlocks[j].x1Layer = int16_t(418 + j);
        memory.structure.logicBlocks[j].logicFunction = int8_t(j % 5);
    }
    memory.structure.discreteInputChannels[16].blockActive = 1;
    // Every multi-variable algorithm once (the loop-mode ones on live loops, the sun and the
    // positioner included), and every processing algorithm.
    for (int j = 0; j < kMultiVarBlocks; ++j) {
        MultiVarBlock& m = memory.structure.multiVarBlocks[j];
        m.blockActive = 1;
        m.algorithm = int8_t(j % 44);
        m.x1Package = m.x2Package = 1;
        m.x1Layer = 1;
        m.x1Channel = int16_t(1 + j % 10);
        m.x2Layer = 3;
        m.x2Channel = int16_t(1 + j % 8);
        m.k1 = 21.0f;
        m.k2 = j % 44 == 43 ? 480.0f : 52.0f;
        m.k3 = 2.0f;
    }
    for (int j = 0; j < kProcessingBlocks; ++j) {
        ProcessingBlock& p = memory.structure.processingBlocks[j];
        p.blockActive = 1;
        p.pvPackage = 1;
        p.pvLayer = 1;
        p.pvChannel = int8_t(j + 1);
        p.pvMax = 100;
        p.algorithm = int8_t(j + 3);
        p.coefA = 1;
        p.alarmFH = 0.5f;
    }
    cycles(5);
    const long before = allocations.load();
    cycles(200);
    EXPECT_EQ(allocations.load(), before);
}

}  // namespace
}  // namespace kt
