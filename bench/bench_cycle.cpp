// Time of one busy scan cycle: every record configured and active, every layer at work.
#include <benchmark/benchmark.h>

#include "blocks/sun.h"
#include "core/clock.h"
#include "core/emulator.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/params.h"

namespace {

using namespace kt;

void configureBusyInstrument(Emulator& emulator) {
    resetMemory();
    emulator.start();
    DeviceParams& d = memory.structure.device;
    d.networkAddress = 1;
    d.linkTimeoutAlt = 60;
    d.clockAlarmEnable = 1;
    d.q700Lock = 1;
    d.q700Package4 = d.q700Package5 = d.q700Package6 = d.q700Package7 = 1;
    Structure& s = memory.structure;
    for (int i = 0; i < kInputChannels; ++i) {
        InputChannel& ch = s.inputChannels[i];
        ch.blockActive = 1;
        ch.pvMin = 0;
        ch.pvMax = 100;
        ch.alarmL1 = 10; ch.alarmH1 = 90; ch.alarmL2 = 5; ch.alarmH2 = 95;
        ch.hystA1 = ch.hystA2 = 2;
        ch.filterTime = 2;
        ch.arithFunction = int8_t(i % 17);
        ch.x2Package = 1; ch.x2Layer = 1; ch.x2Channel = int8_t(i % 10 + 1);
        ch.k1 = 0.5f; ch.k2 = 0.5f;
        ch.x1 = float(i) / kInputChannels;
    }
    for (int i = 0; i < kAiCalibrations; ++i) s.aiCalibration[i].rawMax = 1000;
    for (int i = 0; i < kAoCalibrations; ++i) s.aoCalibration[i].rawMax = 1000;
    for (int i = 0; i < kDiscreteInputs; ++i) s.discreteInputChannels[i].blockActive = 1;
    for (int i = 0; i < kMultiVarBlocks; ++i) {
        MultiVarBlock& b = s.multiVarBlocks[i];
        b.blockActive = 1;
        b.algorithm = int8_t(1 + i % 43);
        b.x1Package = 1; b.x1Layer = 1; b.x1Channel = int16_t(1 + i % 10);
        b.x2Package = 1; b.x2Layer = 1; b.x2Channel = int16_t(1 + (i + 3) % 10);
        b.k1 = 1; b.k2 = 2; b.k3 = 10; b.k4 = 0.5f; b.k5 = 0.5f;
        // Constants (9, 25, 26) do no work: those records compute the sun's position.
        if (b.algorithm == 9 || b.algorithm == 25 || b.algorithm == 26) b.algorithm = int8_t(41 + i % 2);
        if (b.algorithm == 41 || b.algorithm == 42) { b.k1 = 21; b.k2 = 52; }
        // The RSB threshold and the positioner need a special register to work on.
        if (b.algorithm == 40 || b.algorithm == 43) b.k2 = float(474 + i % 60);
    }
    for (int c = 0; c < kControlLoops; ++c) {
        ControlLoop& l = s.controlLoops[c];
        l.blockActive = 1;
        l.pvPackage = 1; l.pvLayer = 1; l.pvChannel = int8_t(c + 1);
        l.pvMin = 0; l.pvMax = 100;
        l.controlKind = int8_t(c % 5);
        l.controlAlgorithm = int8_t(1 + c * 2);
        l.kp = 2; l.ti = 30; l.td = 5; l.kpCool = 1; l.tiCool = 20; l.tdCool = 2;
        l.setpoint = 50; l.ratio = 1; l.direction = 1;
        l.deviationAlarmLow = l.deviationAlarmHigh = 10; l.deviationBarRange = 20; l.deviationHysteresis = 10;
        l.twoThreeStepParam1 = 10; l.twoThreeStepParam2 = 1; l.twoThreeStepParam3 = 2;
        l.positioningZone = 5;
        l.outputRateScale = 1;
        l.mode = 1;
        l.outputMin = 0; l.outputMax = 100;
    }
    // Loop 1 runs an endless time program (a shaped ramp and a ramp back, repeated), loop 2 a
    // self-tuning experiment that keeps recording, loop 3 the dead-time predictor; started by
    // RSB 270 and 271, which no block writes.
    s.controlLoops[0].specialMode = 2;
    s.controlLoops[0].programTableStart = 1;
    s.controlLoops[0].rsbStart = 270;
    s.tableRows[0] = TableRow{10, 60, 0, 0, 102, {}};
    s.tableRows[1] = TableRow{10, 40, 0, 1, 0, {}};
    ControlLoop& tuned = s.controlLoops[1];
    tuned.tuneExperiment = 1;
    tuned.rsbStart = 271;
    tuned.rsbStop = 272;
    tuned.tuneMinResponse = 0;
    tuned.tuneMaxResponse = 100;
    tuned.tuneSettleTime = 1;
    tuned.tuneSettleDeviation = 1;
    tuned.tuneStep = 10;
    ControlLoop& predicted = s.controlLoops[2];
    predicted.tunePredictA = 1;
    predicted.tunePredictK = 1;
    predicted.tunePredictT = 20;
    predicted.tunePredictTd = 30;
    predicted.restartMode = 1;   // stays in automatic through the power-on reset
    memory.rsb[270] = memory.rsb[271] = 1;
    for (int i = 0; i < kProcessingBlocks; ++i) {
        ProcessingBlock& p = s.processingBlocks[i];
        p.blockActive = 1;
        p.pvPackage = 1; p.pvLayer = 1; p.pvChannel = int8_t(i + 1);
        p.pvMin = 0; p.pvMax = 100;
        p.algorithm = int8_t(1 + i % 10);
        p.coefA = 1; p.coefB = 1; p.alarmFL = 10; p.alarmFH = 90;
    }
    for (int j = 0; j < kAnalogOutputs; ++j) {
        AnalogOutputChannel& a = s.analogOutputs[j];
        a.blockActive = 1;
        a.xPackage = 1; a.xLayer = 7; a.xChannel = int8_t(j + 1);
        a.limitLowYL = 5; a.limitHighYH = 95; a.hysteresisHAY = 2;
    }
    for (int j = 0; j < kLogicBlocks; ++j) {
        LogicBlock& g = s.logicBlocks[j];
        g.blockActive = 1;
        g.x1Package = 3; g.x1Layer = 2; g.x1Channel = int16_t(1 + j % 8);
        g.x2Package = 1; g.x2Layer = 1; g.x2Channel = int16_t(1 + j % 10);
        g.logicFunction = int8_t(j % 5);
    }
    // Relays on the heating and cooling paths of the time-proportioning loops.
    for (int j = 0; j < kControlLoops; ++j) s.logicBlocks[j].x1Layer = int16_t(kRsbHeatPath + j);
    for (int j = 8; j < 16; ++j) s.logicBlocks[j].x1Layer = int16_t(kRsbCoolPath + j - 8);
    // Every loop stays in automatic through the power-on reset below and has what its output
    // stage and set-point variant need; one runs feed-forward, one follows a remote set point.
    for (int c = 0; c < kControlLoops; ++c) {
        ControlLoop& l = s.controlLoops[c];
        l.restartMode = 1;
        l.feedbackPackage = 1; l.feedbackInput = int8_t(c + 2);   // valve position for kind 3
        l.deadBand = 1;
        l.balancing = 1;
    }
    s.controlLoops[5].specialMode = 6;
    s.controlLoops[5].auxPackage = 1; s.controlLoops[5].auxLayer = 1; s.controlLoops[5].auxChannel = 9;
    s.controlLoops[5].rsbStart = 480;
    memory.rsb[480] = 1;
    s.controlLoops[6].spPackage = 1; s.controlLoops[6].spLayer = 1; s.controlLoops[6].spChannel = 10;
    emulator.powerOnReset();
}

void BM_ScanCycle(benchmark::State& state) {
    VirtualClock clock;
    Emulator emulator(clock);
    configureBusyInstrument(emulator);
    for (auto _ : state) {
        clock.advanceMilliseconds(40);
        emulator.runCycle();
        benchmark::DoNotOptimize(memory.structure.controlLoops[0].output);
    }
    state.SetLabel("busy cycle, every record active");
    // What the configuration really exercised, so a change that switches a layer off shows.
    int inputs = 0, loops = 0, automatic = 0, outputs = 0, paths = 0;
    for (const InputChannel& ch : memory.structure.inputChannels) inputs += ch.status != 0;
    for (int c = 0; c < kControlLoops; ++c) {
        loops += memory.loopStates[c].status != 0;
        automatic += memory.structure.controlLoops[c].mode != 0;
        paths += memory.pulseTimers[c].heatOnTime != 0.0f || memory.pulseTimers[c].coolOnTime != 0.0f;
    }
    for (const AnalogOutputChannel& ao : memory.structure.analogOutputs) outputs += ao.status != 0;
    state.counters["valid_inputs"] = inputs;
    state.counters["valid_loops"] = loops;
    state.counters["loops_not_manual"] = automatic;
    state.counters["stages_with_demand"] = paths;
    state.counters["valid_aos"] = outputs;
}
BENCHMARK(BM_ScanCycle);

// One solar position, as a sun block computes it when its period is up or its place changes.
void BM_SunPosition(benchmark::State& state) {
    ControllerClock c{0, 0, 12, 21, 5, 3};
    double longitude = 21.0;
    for (auto _ : state) {
        longitude += 1e-6;
        benchmark::DoNotOptimize(sunPosition(c, longitude, 52.0));
    }
}
BENCHMARK(BM_SunPosition);

}  // namespace

BENCHMARK_MAIN();
