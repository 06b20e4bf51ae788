#include "link/register_access.h"

#include "blocks/layers.h"
#include "core/params.h"

namespace kt {

float ControllerRegisters::read(const RegisterRef& ref) {
    const ParamLocation at = firmwareLocation(ref);
    return readParam(at.layerCode, at.record, at.paramNo);
}

void ControllerRegisters::write(const RegisterRef& ref, float value) {
    const ParamLocation at = firmwareLocation(ref);
    writeParam(at.layerCode, at.record, at.paramNo, value);
}

void ControllerRegisters::linkFrameReceived() { notifyDeviceLinkFrame(); }

}  // namespace kt
