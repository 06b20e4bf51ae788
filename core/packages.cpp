#include "core/packages.h"

#include "core/memory.h"

namespace kt {

int slotKind(int slot) {
    const DeviceParams& d = memory.structure.device;
    switch (slot) {
    case 1: return d.slotPackage1;
    case 2: return d.slotPackage2;
    case 3: return d.slotPackage3;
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

}  // namespace kt
