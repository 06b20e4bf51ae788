// Layers 9 and A: the analog outputs (RSB forcing, limits with alarms, inversion, converter
// value) and the logic blocks that drive the discrete outputs.
#include "blocks/outputs.h"

#include "blocks/block_access.h"
#include "blocks/layers.h"
#include "blocks/signal.h"
#include "core/instrument.h"
#include "core/memory.h"
#include "core/params.h"

namespace kt {

namespace {

using blocks::clamp01;
using blocks::isUserRsb;
using blocks::rsbAt;


void runAnalogOutput(int i) {
    AnalogOutputChannel& ao = memory.structure.analogOutputs[i];
    const PackageCalibration& cal = memory.structure.aoCalibration[i];

    if (!isBlockActive(ao.blockActive)) {
        ao.output = 0.0f;
        memory.aoRawValues[i] = cal.rawMin;
        clearAlarm(-1, kAlarmLayerAnalogOut, i);
        memory.rsb[kRsbAoLow + i] = memory.rsb[kRsbAoHigh + i] = 0;
        return;
    }
    if (ao.status == 0) return;

    if (memory.firstCycle == 1) {
        // After power-on the source (typically a loop) restarts from the restart value.
        ao.value = float(ao.restartValue) * 0.01f;
        setSignal(ao.xPackage, ao.xLayer, ao.xChannel, ao.value);
        return;
    }

    float value = getSignal(ao.xPackage, ao.xLayer, ao.xChannel);
    if (isUserRsb(ao.rsbNumber) && rsbAt(ao.rsbNumber) != 0) value = float(ao.rsbValue) * 0.01f;

    const float yl = float(ao.limitLowYL);
    const float yh = float(ao.limitHighYH);
    const float hay = float(ao.hysteresisHAY);
    if (value * 100.0f < yl) {
        value = yl * 0.01f;
        raiseAlarm(kAlarmAoLow, kAlarmLayerAnalogOut, i);
        memory.rsb[kRsbAoLow + i] = 1;
    } else if (value * 100.0f > yl + hay) {
        clearAlarm(kAlarmAoLow, kAlarmLayerAnalogOut, i);
        memory.rsb[kRsbAoLow + i] = 0;
    }
    if (value * 100.0f > yh) {
        value = yh * 0.01f;
        raiseAlarm(kAlarmAoHigh, kAlarmLayerAnalogOut, i);
        memory.rsb[kRsbAoHigh + i] = 1;
    } else if (value * 100.0f < yh - hay) {
        clearAlarm(kAlarmAoHigh, kAlarmLayerAnalogOut, i);
        memory.rsb[kRsbAoHigh + i] = 0;
    }
    ao.value = value;

    ao.output = clamp01(ao.action != 0 ? 1.0f - value : value);
    const float raw = float(cal.rawMin) + float(int(cal.rawMax) - int(cal.rawMin)) * ao.output;
    memory.aoRawValues[i] = uint16_t(truncateToInt(raw));
}

// A logic input: an RSB when the layer field names one, otherwise a block output.
int logicInput(int package, int layer, int channel) {
    if (isUserRsb(layer)) return memory.rsb[layer];
    return truncateToInt(getSignal(package, layer, channel));
}

void runLogicBlock(int j) {
    LogicBlock& g = memory.structure.logicBlocks[j];
    if (!isBlockActive(g.blockActive)) {
        memory.rsb[kRsbLogicState + j] = 0;
        g.output = 0;
        return;
    }
    const int a = logicInput(g.x1Package, g.x1Layer, g.x1Channel);
    const int b = logicInput(g.x2Package, g.x2Layer, g.x2Channel);
    int value = g.value;
    switch (g.logicFunction) {
    case 0: value = a; break;
    case 1: value = (a != 0 || b != 0) ? 1 : 0; break;
    case 2: value = (a != 0 && b != 0) ? 1 : 0; break;
    case 3: value = (a == 0 && b == 0) ? 1 : 0; break;
    case 4: value = (a != 0 && b != 0) ? 0 : 1; break;
    default: break;   // an unknown function keeps the last value
    }
    if (g.outputLogic != 0) value = value == 0 ? 1 : 0;
    if (memory.firstCycle == 1) value = g.restartLogic;
    g.value = int8_t(value);
    g.output = int8_t(value);   // the discrete output itself
    memory.rsb[kRsbLogicState + j] = int8_t(value);
}

}  // namespace

void runOutputsAndLogic() {
    for (int i = 0; i < kAnalogOutputs; ++i) runAnalogOutput(i);
    for (int j = 0; j < kLogicBlocks; ++j) runLogicBlock(j);
}

void runOutputBlocks() { runOutputsAndLogic(); }

}  // namespace kt
