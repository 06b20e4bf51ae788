// A controller structure whose every value survives writeParam/readParam and a project, and
// the test slave filled with it: shared by the transfer tests and the transfer benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>

#include "core/memory.h"
#include "core/params.h"
#include "link/register_access.h"
#include "modbus_test_slave.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::test {

// A value for every catalogue entry that the controller memory holds exactly and that its
// descriptor allows (so the firmware and a project keep it): inside min..max, below the
// signed limits of the narrowest fields, floats with few mantissa bits. Neighbouring entries
// get different values, so a value stored under the wrong register shows.
inline float candidateValue(const RegisterRef& r, int attempt) {
    const int i = r.index + 7 * attempt;
    double lo = 0, hi = r.type == ParamType::Float ? 1000.0 : r.type == ParamType::Byte ? 127.0 : 32000.0;
    const ParamLocation l = firmwareLocation(r);
    if (const ParamRef p = resolveParam(l.layerCode, l.record, l.paramNo); p.descriptor && attempt == 0) {
        if (p.descriptor->max > p.descriptor->min) {
            lo = std::max<double>(lo, p.descriptor->min);
            hi = std::min<double>(hi, p.descriptor->max);
        }
    }
    if (hi < lo) hi = lo;
    if (r.type == ParamType::Float) {
        const double steps = std::max(1.0, (hi - lo) * 4.0);
        return static_cast<float>(lo + std::fmod(static_cast<double>(i), steps) * 0.25);
    }
    const double span = std::floor(hi) - std::ceil(lo) + 1;
    return static_cast<float>(std::ceil(lo) + std::fmod(static_cast<double>(i * 13 + attempt), std::max(1.0, span)));
}

// Writes a known structure into the controller memory (from zero) and returns every entry's
// value as readParam gives it, by register address.
inline std::map<std::uint16_t, float> writeKnownStructure() {
    resetMemory();
    ControllerRegisters regs;
    std::map<std::uint16_t, float> values;
    for (int attempt = 0; attempt < 3; ++attempt)
        for (const RegisterRef& r : catalogue()) {
            if (attempt > 0 && regs.read(r) == values[r.address]) continue;
            values[r.address] = candidateValue(r, attempt);
            regs.write(r, values[r.address]);
        }
    // A controller as it comes: its own firmware version, and the slots holding packages the
    // emulator knows (analog inputs, analog outputs, discrete I/O).
    const std::pair<int, float> device[] = {{25, 221}, {26, 22}, {27, 8}, {28, 7}, {29, 1}};
    for (const auto& [address, v] : device) regs.write(*lookupAddress(address), v);
    for (const RegisterRef& r : catalogue()) values[r.address] = regs.read(r);
    return values;
}

// The slave's table: every register of the map, with `values` or zero.
inline void fillSlave(ModbusTestSlave& slave, const std::map<std::uint16_t, float>& values = {}) {
    for (const RegisterRef& r : catalogue()) {
        ModbusTestSlave::Cell c;
        c.isFloat = r.type == ParamType::Float;
        const auto it = values.find(r.address);
        const float v = it == values.end() ? 0.0f : it->second;
        c.real = v;
        c.word = static_cast<std::uint16_t>(static_cast<int>(v));
        slave.cells[r.address] = c;
    }
}

// The slave's value of a register as the controller would report it to readParam's side.
inline float slaveValue(ModbusTestSlave& slave, const RegisterRef& r) {
    const ModbusTestSlave::Cell c = slave.cell(r.address);
    return c.isFloat ? c.real : static_cast<float>(c.word);
}

}  // namespace kt::test
