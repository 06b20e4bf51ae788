// The scan cycle is firmware: it must not touch the heap. Every allocation of this test
// program is counted; a busy cycle of every layer of this suite must add none.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "blocks/tuning.h"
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

// The table functions, the self-tuning experiment, its identification and the dead-time
// predictor are part of the cycle too.
TEST_F(CycleAllocationTest, ProgramsTablesTuningAndPredictorAllocateNothing) {
    for (int i = 0; i < 8; ++i) test::passThroughInput(i, 0.1f * float(i + 1));
    for (int r = 0; r < 6; ++r)
        memory.structure.tableRows[r] = TableRow{float(10 * r + 5), float(r + 1), 10.0f, 1.0f, int16_t(270 + r), {}};
    memory.structure.tableRows[6] = TableRow{};
    for (int c = 0; c < kControlLoops; ++c) {
        ControlLoop& l = test::basicLoop(c);
        l.specialMode = int8_t(c == 0 ? 0 : c);
        l.rsbStart = 270;
        l.rsbStop = 280;
        l.programTableStart = 1;
        l.tunePredictA = 1;
        l.tunePredictK = 1.0f;
        l.tunePredictT = 10.0f;
        l.tunePredictTd = 2.0f + float(c);
        l.auxPackage = 1;
        l.auxLayer = 1;
        l.auxChannel = 1;
        if (c == 7) l.mode = 2;
    }
    ControlLoop& tuned = memory.structure.controlLoops[0];
    tuned.tuneExperiment = 1;
    tuned.tuneMinResponse = 0;
    tuned.tuneMaxResponse = 100;
    tuned.tuneSettleTime = 1;
    tuned.tuneSettleDeviation = 1;
    tuned.tuneStep = 10;
    memory.rsb[270] = 1;
    cycles(5);
    const long before = allocations.load();
    cycles(200);
    // a finished record and its identification by both methods
    TuneRecord& rec = memory.tuneRecords[0];
    for (int i = 0; i < 80; ++i) {
        rec.sampleTimes[i] = 0.5f * float(i + 1);
        rec.samples[i] = 0.3f + (i > 10 ? 0.2f * (1.0f - std::exp(-float(i - 10) / 20.0f)) : 0.0f);
    }
    rec.sampleCount = 80;
    rec.decimation = 1;
    rec.stepSize = 10;
    for (int8_t criterion : {int8_t(0), int8_t(1)}) {
        tuned.tuneCriterion = criterion;
        rec.tuneState = 13;
        EXPECT_TRUE(identifyAndTune(0));
    }
    EXPECT_EQ(allocations.load(), before);
}

}  // namespace
}  // namespace kt
