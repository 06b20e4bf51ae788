// Which layers, packages and channels the programming menu offers, and the record and
// descriptor of the parameter it points at.
#include "core/menu.h"
#include "core/menu_internal.h"

namespace kt {

namespace menu {

namespace {

// Parameters per layer 0..11 and the tables.
constexpr int8_t kParamCount[13] = {37, 20, 5, 21, 21, 21, 21, 66, 12, 12, 11, 8, 5};

bool analogInputKind(int kind) { return kind == 8 || kind == 9 || kind == 10; }

}  // namespace

int slotKind(int package) {
    const DeviceParams& d = memory.structure.device;
    switch (package) {
    case 1: return d.slotPackage1;
    case 2: return d.slotPackage2;
    case 3: return d.slotPackage3;
    default: return 0;
    }
}

int q700Kind(int package) {
    const DeviceParams& d = memory.structure.device;
    if (d.q700Lock == 0) return 0;
    switch (package) {
    case 4: return d.q700Package4;
    case 5: return d.q700Package5;
    case 6: return d.q700Package6;
    case 7: return d.q700Package7;
    default: return 0;
    }
}

int q700ChannelCount(int kind) {
    switch (kind) {
    case 1: return 8;
    case 2: case 8: case 9: return 3;
    case 4: return 4;
    case 3: case 5: case 6: case 7: return 2;
    default: return 0;
    }
}

bool isPackageLayer(int layer) {
    return layer == kLayerInputs || layer == kLayerDiscrete || layer == kLayerAnalogOut ||
           layer == kLayerLogic || layer == kLayerB;
}

bool packageCarriesLayer(int package, int layer) {
    const int kind = slotKind(package);
    switch (layer) {
    case kLayerInputs:
        if (package >= 4 && package <= 7) return q700Kind(package) > 0;
        return analogInputKind(kind);
    case kLayerDiscrete:
    case kLayerLogic: return kind == 1;
    case kLayerAnalogOut: return kind == 7;
    case kLayerB: return kind == 7 || analogInputKind(kind);
    default: return false;
    }
}

int layerChannelCount(int package, int layer) {
    const int kind = slotKind(package);
    switch (layer) {
    case kLayerDevice: return 0;
    case kLayerInputs:
        if (package >= 4 && package <= 7) return q700ChannelCount(q700Kind(package));
        if (!analogInputKind(kind)) return 0;
        return kind == 10 ? 5 : 10;
    case kLayerDiscrete: return kind == 1 ? 8 : 0;
    case 3: case 4: case 5: case 6: return kMultiVarPerLayer;
    case kLayerLoops: return kControlLoops;
    case kLayerProcessing: return kProcessingBlocks;
    case kLayerAnalogOut: return kind == 7 ? 2 : 0;
    case kLayerLogic: return kind == 1 ? 6 : 0;
    case kLayerB:
        if (kind == 7) return 2;
        if (kind == 8 || kind == 9) return 10;
        return kind == 10 ? 5 : 0;
    case kTablesLayer: return kTableRows;
    default: return 0;
    }
}

bool layerPresent(int layer) {
    const PackageCounters& n = memory.counters;
    switch (layer) {
    case kLayerInputs: return n.aiPackageCount > 0 || n.q700PackageCount > 0;
    case kLayerDiscrete: return n.dioInputPackageCount > 0;
    case kLayerAnalogOut: return n.aoPackageCount > 0;
    case kLayerLogic: return n.dioOutputPackageCount > 0;
    default: return true;
    }
}

void selectLayerBGroup() {
    MenuState& m = state();
    const int kind = slotKind(m.currentPackage);
    if (m.paramNo <= 3) {
        m.bGroup = kGroupAiCalibration;
        m.bChannelLimit = int8_t((kind == 8 || kind == 9) ? 10 : kind == 10 ? 5 : 0);
    } else if (m.paramNo <= 6) {
        m.bGroup = kGroupAoCalibration;
        m.bChannelLimit = int8_t(kind == 7 ? 2 : 0);
    } else {
        m.bGroup = kGroupFlags;
        m.bChannelLimit = int8_t(analogInputKind(kind) ? 2 : 0);
    }
}

MenuParam currentParam() {
    const MenuState& m = state();
    Structure& s = memory.structure;
    auto bytes = [](auto& record) { return reinterpret_cast<uint8_t*>(&record); };
    const int layer = m.currentLayer;
    const int p = m.currentPackage;
    const int ch = m.currentChannel;
    MenuParam r;

    if (m.tableMode || layer == kTablesLayer) {
        if (m.tableNo < 1 || m.tableNo > kTableRows || m.paramNo < 0 || m.paramNo > 4) return r;
        r.record = bytes(s.tableRows[m.tableNo - 1]);
        r.descriptor = &kTableRowTable[m.paramNo];
        return r;
    }
    const DescriptorTable table = descriptorTable(layer);
    if (table.entries == nullptr || m.descIndex < 0 || m.descIndex >= table.count) return r;
    if (layer != kLayerDevice && (ch < 0 || ch >= m.channelCount)) return r;
    r.descriptor = &table.entries[m.descIndex];

    int index = -1;
    switch (layer) {
    case kLayerDevice: r.record = bytes(s.device); return r;
    case kLayerInputs:
        index = p >= 4 ? kSlotInputChannels + (p - 4) * 8 + ch : (p - 1) * 10 + ch;
        if (p >= 1 && p <= 7 && ch < (p >= 4 ? 8 : 10) && index < kInputChannels) r.record = bytes(s.inputChannels[index]);
        break;
    case kLayerDiscrete:
        index = (p - 1) * 8 + ch;
        if (p >= 1 && p <= 3 && ch < 8) r.record = bytes(s.discreteInputChannels[index]);
        break;
    case 3: case 4: case 5: case 6:
        if (ch < kMultiVarPerLayer) r.record = bytes(s.multiVarBlocks[(layer - 3) * kMultiVarPerLayer + ch]);
        break;
    case kLayerLoops:
        if (ch < kControlLoops) r.record = bytes(s.controlLoops[ch]);
        break;
    case kLayerProcessing:
        if (ch < kProcessingBlocks) r.record = bytes(s.processingBlocks[ch]);
        break;
    case kLayerAnalogOut:
        if (p >= 1 && p <= 3 && ch < 2) r.record = bytes(s.analogOutputs[(p - 1) * 2 + ch]);
        break;
    case kLayerLogic:
        if (p >= 1 && p <= 3 && ch < 6) r.record = bytes(s.logicBlocks[(p - 1) * 6 + ch]);
        break;
    case kLayerB:
        // Each group has its own records; a channel the group does not have shows 0000.
        if (p < 1 || p > 3 || ch >= m.bChannelLimit) break;
        if (m.bGroup == kGroupAiCalibration) {
            if (ch < 10) r.record = bytes(s.aiCalibration[(p - 1) * 10 + ch]);
        } else if (m.bGroup == kGroupAoCalibration) {
            if (ch < 2) r.record = bytes(s.aoCalibration[(p - 1) * 2 + ch]);
            r.aoReference = true;
        } else {
            if (ch < 2) r.record = bytes(s.packageFlags[(p - 1) * 2 + ch]);
        }
        break;
    default: break;
    }
    if (r.record == nullptr) r.descriptor = nullptr;
    return r;
}

}  // namespace menu

void selectLayer(int package, int layer) {
    using namespace menu;
    MenuState& m = state();
    if (layer < kLayerDevice || layer > kTablesLayer) layer = kLayerDevice;
    m.currentLayer = int8_t(layer);
    m.paramCount = kParamCount[layer];
    if (isPackageLayer(layer)) {
        const int packages = layer == kLayerInputs ? 7 : 3;
        if (package < 1 || package > packages) package = 1;
        int chosen = package;   // no package carries it: the channel count says so
        for (int k = 0; k < packages; ++k) {
            const int candidate = (package - 1 + k) % packages + 1;
            if (packageCarriesLayer(candidate, layer)) {
                chosen = candidate;
                break;
            }
        }
        m.currentPackage = int8_t(chosen);
    } else if (package >= 1 && package <= 7) {
        m.currentPackage = int8_t(package);
    } else {
        m.currentPackage = 1;
    }
    m.channelCount = int16_t(layerChannelCount(m.currentPackage, layer));
    if (m.currentChannel < 0 || m.currentChannel >= m.channelCount) m.currentChannel = 0;
    memory.loopIndicator = layer == kTablesLayer ? 't' : 'P';

    if (layer == kTablesLayer) {
        if (m.tableNo < 1 || m.tableNo > kTableRows) m.tableNo = 1;
        if (!m.tableMode) {
            m.tableMode = true;
            m.addressMode = true;
            m.cursorField = 3;
            m.digitPos = 5;
            m.paramNo = 0;
        }
        m.descIndex = m.paramNo;
        return;
    }
    m.tableMode = false;
    if (m.paramNo < 1 || m.paramNo > m.paramCount) m.paramNo = 1;
    if (m.menuState != kMenuSelected) m.descIndex = m.paramNo;
    if (layer == kLayerB) selectLayerBGroup();
}

}  // namespace kt
