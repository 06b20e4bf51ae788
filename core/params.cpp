#include "core/params.h"

#include <cmath>
#include <cstring>

#include "core/memory.h"

namespace kt {

namespace {

struct LayerArray {
    uint8_t* base;
    int count;
    int stride;
};

LayerArray layerArray(int layerCode) {
    Structure& s = memory.structure;
    auto arr = [](auto& a, int n) {
        return LayerArray{reinterpret_cast<uint8_t*>(&a[0]), n, int(sizeof(a[0]))};
    };
    switch (layerCode) {
    case kLayerDevice: return {reinterpret_cast<uint8_t*>(&s.device), 1, int(sizeof(DeviceParams))};
    case kLayerInputs: return arr(s.inputChannels, kInputChannels);
    case kLayerDiscrete: return arr(s.discreteInputChannels, kDiscreteInputs);
    case 3: case 4: case 5: case 6: {
        LayerArray a = arr(s.multiVarBlocks, kMultiVarPerLayer);
        a.base += (layerCode - 3) * kMultiVarPerLayer * sizeof(MultiVarBlock);
        return a;
    }
    case kLayerLoops: return arr(s.controlLoops, kControlLoops);
    case kLayerProcessing: return arr(s.processingBlocks, kProcessingBlocks);
    case kLayerAnalogOut: return arr(s.analogOutputs, kAnalogOutputs);
    case kLayerLogic: return arr(s.logicBlocks, kLogicBlocks);
    case kCodeRsb: return {reinterpret_cast<uint8_t*>(memory.rsb), 1, 0};
    case kCodeTables: return arr(s.tableRows, 1);
    case kCodeAiCalibration: return arr(s.aiCalibration, kAiCalibrations);
    case kCodeAoCalibration: return arr(s.aoCalibration, kAoCalibrations);
    case kCodePackageFlags: return arr(s.packageFlags, kPackageFlagRecords);
    default: return {nullptr, 0, 0};
    }
}

}  // namespace

int recordCount(int layerCode) { return layerArray(layerCode).count; }

int firstParam(int layerCode) {
    return (layerCode == kLayerDevice || layerCode == kCodeRsb) ? 0 : 1;
}

int lastParam(int layerCode) {
    switch (layerCode) {
    case kCodeRsb: return kRsbCount - 1;
    case kCodeTables: return kTableRows * 5;
    case kCodeAiCalibration: case kCodeAoCalibration: return 3;
    case kCodePackageFlags: return 2;
    default: {
        DescriptorTable t = descriptorTable(layerCode);
        return t.count - 1;
    }
    }
}

ParamRef resolveParam(int layerCode, int record, int paramNo) {
    LayerArray a = layerArray(layerCode);
    if (a.base == nullptr || record < 0 || record >= a.count) return {};
    if (paramNo < firstParam(layerCode) || paramNo > lastParam(layerCode)) return {};
    ParamRef ref;
    switch (layerCode) {
    case kCodeRsb:
        ref.record = a.base + paramNo;
        ref.isRsb = true;
        return ref;
    case kCodeTables: {
        const int row = (paramNo - 1) / 5;
        ref.record = reinterpret_cast<uint8_t*>(&memory.structure.tableRows[row]);
        ref.descriptor = &kTableRowTable[(paramNo - 1) % 5];
        return ref;
    }
    case kCodeAiCalibration:
        ref.descriptor = &kLayerBTable[paramNo];
        break;
    case kCodeAoCalibration:
        ref.descriptor = &kLayerBTable[3 + paramNo];
        ref.isCalibrationAo = true;
        break;
    case kCodePackageFlags:
        ref.descriptor = &kLayerBTable[6 + paramNo];
        break;
    default:
        ref.descriptor = &descriptorTable(layerCode).entries[paramNo];
        break;
    }
    ref.record = a.base + record * a.stride;
    return ref;
}

int32_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is the first float beyond the int32 range; 2147483520 (2^31 - 128) still converts.
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);   // C++ float-to-int conversion truncates toward zero
}

float readField(const uint8_t* record, const ParamDescriptor& d, bool aoReference) {
    const uint8_t* p = record + d.offset;
    switch (d.kind) {
    case kFloat32: { float f; std::memcpy(&f, p, 4); return f; }
    case kInt16: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case kUint16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case kInt8: { int8_t v; std::memcpy(&v, p, 1); return v; }
    case kIndirectUint16: {
        uint32_t ref; std::memcpy(&ref, p, 4);
        if (ref == 0) return 0.0f;
        const uint32_t index = ref - 1;
        if (aoReference) return index < kAoCalibrations ? memory.aoRawValues[index] : 0.0f;
        return index < kAiCalibrations ? memory.aiRawValues[index] : 0.0f;
    }
    default: return 0.0f;
    }
}

void storeField(uint8_t* record, const ParamDescriptor& d, float value) {
    uint8_t* p = record + d.offset;
    switch (d.kind) {
    case kFloat32: std::memcpy(p, &value, 4); return;
    case kInt16:
    case kUint16: {
        const uint16_t word = static_cast<uint16_t>(truncateToInt(value));
        std::memcpy(p, &word, 2);
        return;
    }
    case kInt8: {
        const uint8_t byte = static_cast<uint8_t>(truncateToInt(value));
        std::memcpy(p, &byte, 1);
        return;
    }
    default: return;   // indirect references and unknown kinds are never written
    }
}

float readParam(int layerCode, int record, int paramNo) {
    const ParamRef ref = resolveParam(layerCode, record, paramNo);
    if (ref.record == nullptr) return 0.0f;
    if (ref.isRsb) return static_cast<int8_t>(*ref.record);
    return readField(ref.record, *ref.descriptor, ref.isCalibrationAo);
}

void writeParam(int layerCode, int record, int paramNo, float value) {
    const ParamRef ref = resolveParam(layerCode, record, paramNo);
    if (ref.record == nullptr) return;
    if (ref.isRsb) {
        *ref.record = static_cast<uint8_t>(truncateToInt(value));
        return;
    }
    storeField(ref.record, *ref.descriptor, value);
}

}  // namespace kt
