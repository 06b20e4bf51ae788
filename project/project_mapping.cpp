#include "project/project_mapping.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/descriptors.h"
#include "core/memory.h"
#include "core/params.h"
#include "project/layer_objects.h"

namespace kt::project {

namespace {

// Layer codes in the order a save walks them: 1..9, then A.
constexpr int kLayerCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The record of layer code 1..10 at index c, or null when the index names none. The index
// comes from a file (whose reader already refuses channels outside the layer) or from any other
// maker of objects, so it is checked here too before it addresses anything.
uint8_t* recordOf(int layerCode, int32_t c) {
    const int count = recordCount(layerCode);
    if (c < 0 || c >= count) return nullptr;
    return resolveParam(layerCode, c, 1).record;
}

// The object of a layer's own class in an array element, or null (an element of another class
// or a null reference takes no part in the mapping; it is only carried through). The reader
// refuses files with elements of another class, but objects can also come from elsewhere.
CLayerObject* asLayerObject(CObject* object, int layerCode) {
    if (object == nullptr || object->GetRuntimeClass() != layerClass(layerCode)) return nullptr;
    return static_cast<CLayerObject*>(object);
}

// Double to integer the way the instrument converts: truncation toward zero; NaN gives 0 and
// values beyond the 32-bit range saturate, so the low bits below are always defined.
int32_t truncateDouble(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t roundHalfAway(double v) {
    return truncateDouble(v >= 0.0 ? v + 0.5 : v - 0.5);
}

// Double to float without the undefined conversion of values beyond the float range.
float toFloat(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > double(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (v < -double(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

void storeWord(uint8_t* p, int32_t v) {
    const uint16_t w = static_cast<uint16_t>(static_cast<uint32_t>(v));
    std::memcpy(p, &w, 2);
}

// One value of a project object into its field: limited to the maximum, then by kind.
void storeFromProject(uint8_t* record, const ParamDescriptor& d, double value) {
    if (value > double(d.max)) value = d.max;
    uint8_t* p = record + d.offset;
    switch (d.kind) {
    case kFloat32: {
        const float f = toFloat(value);
        std::memcpy(p, &f, 4);
        return;
    }
    case kInt16:
    case kUint16: storeWord(p, roundHalfAway(value)); return;
    case kInt8: *p = static_cast<uint8_t>(static_cast<uint32_t>(roundHalfAway(value))); return;
    default: return;   // shown-only and indirect entries hold nothing to restore
    }
}

void clearLayerRecords(int layerCode) {
    const DescriptorTable table = descriptorTable(layerCode);
    for (int c = 0; c < recordCount(layerCode); ++c) {
        uint8_t* record = recordOf(layerCode, c);
        for (int i = 1; i < table.count; ++i) storeField(record, table.entries[i], 0.0f);
    }
}

}  // namespace

void copyMemoryToProject(const Emulator& emulator, CFlowsetSave& project) {
    PanelState& panel = project.tables.panel;
    panel.dioInPackage = emulator.dioInPackage;
    panel.dioOutPackage = emulator.dioOutPackage;
    panel.aiPackage = emulator.aiPackage;
    panel.aoPackage = emulator.aoPackage;
    for (int s = 0; s < 3; ++s) panel.slotCodes[s] = emulator.slotCodes[s];

    for (const int layerCode : kLayerCodes) {
        ObjectArray& array = *project.layerArray(layerCode);
        const DescriptorTable table = descriptorTable(layerCode);
        for (int c = 0; c < recordCount(layerCode); ++c) {
            const uint8_t* record = recordOf(layerCode, c);
            size_t at = 0;
            while (at < array.size()) {
                const CLayerObject* o = asLayerObject(array[at].get(), layerCode);
                if (o != nullptr && o->channel == c) break;
                ++at;
            }
            if (at == array.size()) {
                auto fresh = createLayerObject(layerCode);
                fresh->channel = c;
                array.push_back(std::move(fresh));
            }
            CLayerObject& o = *static_cast<CLayerObject*>(array[at].get());
            const int n = std::min(o.valueCount(), table.count);
            bool allZero = true;
            for (int i = 1; i < n; ++i) {
                o.values[i] = double(readField(record, table.entries[i]));
                if (o.values[i] != 0.0) allZero = false;
            }
            if (allZero && o.position == Point{} && o.label.empty()) array.erase(array.begin() + std::ptrdiff_t(at));
        }
    }

    const Structure& s = memory.structure;
    ControllerTables& t = project.tables;
    for (int r = 0; r < kTableRows; ++r) {
        const TableRow& row = s.tableRows[r];
        t.tableRows[r][0] = row.rowValue;
        t.tableRows[r][1] = row.rowKp;
        t.tableRows[r][2] = row.rowTi;
        t.tableRows[r][3] = row.rowTd;
        t.tableRows[r][4] = row.rowRsb;
    }
    const auto* words = reinterpret_cast<const uint8_t*>(&s.device);
    for (int i = 0; i < kDeviceParamCount; ++i) {
        int16_t w;
        std::memcpy(&w, words + kDeviceParamsTable[i].offset, 2);
        t.deviceParams[i] = w;
    }
    for (int i = 0; i < kAiCalibrations; ++i) {
        t.aiRanges[i][0] = s.aiCalibration[i].rawMin;
        t.aiRanges[i][1] = s.aiCalibration[i].rawMax;
    }
    for (int i = 0; i < kAoCalibrations; ++i) {
        t.aoRanges[i][0] = s.aoCalibration[i].rawMin;
        t.aoRanges[i][1] = s.aoCalibration[i].rawMax;
    }
    for (int i = 0; i < kPackageFlagRecords; ++i) {
        t.packageFlags[i][0] = static_cast<uint16_t>(s.packageFlags[i].flag1);   // zero-extended
        t.packageFlags[i][1] = s.packageFlags[i].flag2;
    }
    std::memcpy(t.reserved, memory.projectReserved, 3);
}

void copyProjectToMemory(const CFlowsetSave& project, Emulator& emulator) {
    const ControllerTables& t = project.tables;
    emulator.dioInPackage = t.panel.dioInPackage;
    emulator.dioOutPackage = t.panel.dioOutPackage;
    emulator.aiPackage = t.panel.aiPackage;
    emulator.aoPackage = t.panel.aoPackage;
    for (int s = 0; s < 3; ++s) emulator.slotCodes[s] = t.panel.slotCodes[s];

    for (const int layerCode : kLayerCodes) clearLayerRecords(layerCode);
    for (InputChannel& ch : memory.structure.inputChannels) {
        ch.status = 0;
        ch.filtered = 0.0f;
        ch.x1 = 0.0f;
    }
    std::memset(memory.alarmWords, 0, sizeof memory.alarmWords);
    std::memset(memory.alarmLatched, 0, sizeof memory.alarmLatched);
    std::memset(memory.projectReserved, 0, sizeof memory.projectReserved);

    for (const int layerCode : kLayerCodes) {
        const DescriptorTable table = descriptorTable(layerCode);
        for (const auto& element : *project.layerArray(layerCode)) {
            const CLayerObject* o = asLayerObject(element.get(), layerCode);
            if (o == nullptr) continue;
            uint8_t* record = recordOf(layerCode, o->channel);
            if (record == nullptr) continue;   // a channel outside the layer names no record
            const int n = std::min(o->valueCount(), table.count);
            for (int i = 1; i < n; ++i) storeFromProject(record, table.entries[i], o->values[i]);
        }
    }

    Structure& s = memory.structure;
    for (int r = 0; r < kTableRows; ++r) {
        TableRow& row = s.tableRows[r];
        row.rowValue = toFloat(t.tableRows[r][0]);
        row.rowKp = toFloat(t.tableRows[r][1]);
        row.rowTi = toFloat(t.tableRows[r][2]);
        row.rowTd = toFloat(t.tableRows[r][3]);
        row.rowRsb = static_cast<int16_t>(static_cast<uint16_t>(truncateDouble(t.tableRows[r][4])));
    }
    auto* words = reinterpret_cast<uint8_t*>(&s.device);
    for (int i = 0; i < kDeviceParamCount; ++i)
        storeWord(words + kDeviceParamsTable[i].offset, truncateDouble(t.deviceParams[i]));
    for (int i = 0; i < kAiCalibrations; ++i) {
        s.aiCalibration[i].rawMin = static_cast<uint16_t>(t.aiRanges[i][0]);
        s.aiCalibration[i].rawMax = static_cast<uint16_t>(t.aiRanges[i][1]);
    }
    for (int i = 0; i < kAoCalibrations; ++i) {
        s.aoCalibration[i].rawMin = static_cast<uint16_t>(t.aoRanges[i][0]);
        s.aoCalibration[i].rawMax = static_cast<uint16_t>(t.aoRanges[i][1]);
    }
    for (int i = 0; i < kPackageFlagRecords; ++i) {
        s.packageFlags[i].flag1 = static_cast<int16_t>(static_cast<uint16_t>(t.packageFlags[i][0]));
        s.packageFlags[i].flag2 = static_cast<uint16_t>(t.packageFlags[i][1]);
    }
    std::memcpy(memory.projectReserved, t.reserved, 3);
}

}  // namespace kt::project
