// readParam / writeParam: every parameter of the structure as a float, addressed by
// layer code, record index and parameter number. Used by the project file, the transfer,
// the packages dialog and kt350sim. Neither checks min, max or readOnly.
#pragma once

#include <cstdint>

#include "core/descriptors.h"

namespace kt {

// Layer codes of readParam/writeParam beyond the descriptor layers 0..10.
constexpr int kCodeRsb = 11;
constexpr int kCodeTables = 12;
constexpr int kCodeAiCalibration = 13;
constexpr int kCodeAoCalibration = 14;
constexpr int kCodePackageFlags = 15;

// A resolved parameter: the record's first byte and the parameter's descriptor.
// `field` is null when the address names nothing.
struct ParamRef {
    uint8_t* record = nullptr;
    const ParamDescriptor* descriptor = nullptr;
    bool isRsb = false;       // layer code 11: `record` points at the RSB itself
    bool isCalibrationAo = false;
};

// Number of records a layer code addresses (0 for an unknown code).
int recordCount(int layerCode);
// First and last valid parameter number of a layer code.
int firstParam(int layerCode);
int lastParam(int layerCode);

ParamRef resolveParam(int layerCode, int record, int paramNo);

float readParam(int layerCode, int record, int paramNo);
void writeParam(int layerCode, int record, int paramNo, float value);

// Field access through a descriptor, shared with the operator menu.
float readField(const uint8_t* record, const ParamDescriptor& d, bool aoReference = false);
void storeField(uint8_t* record, const ParamDescriptor& d, float value);

// Float to integer as the instrument converts: truncation toward zero, then the low bits.
// Out-of-range and NaN inputs are defined here (NaN gives 0, huge values saturate first).
int32_t truncateToInt(float value);

}  // namespace kt
