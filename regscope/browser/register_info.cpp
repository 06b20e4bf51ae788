#include "regscope/browser/register_info.h"

#include <charconv>

#include "core/params.h"
#include "regscope/browser/browser_strings.h"

namespace kt::regscope {

RegisterInfo registerInfo(const RegisterRef& ref) {
    RegisterInfo info;
    info.wireType = ref.type;
    const ParamLocation at = firmwareLocation(ref);
    const ParamRef param = resolveParam(at.layerCode, at.record, at.paramNo);
    if (param.isRsb) {
        // A binary state register is one signed byte of the instrument's RSB table.
        info.kindTextId = kStrKindRsb;
        info.hasRange = true;
        info.min = -128;
        info.max = 127;
        return info;
    }
    if (param.descriptor == nullptr) {
        info.kindTextId = kStrKindShownOnly;
        return info;
    }
    const ParamDescriptor& d = *param.descriptor;
    switch (d.kind) {
    case kFloat32: info.kindTextId = kStrKindFloat; break;
    case kInt16: info.kindTextId = kStrKindInt16; break;
    case kInt8: info.kindTextId = kStrKindInt8; break;
    case kUint16: info.kindTextId = kStrKindHex16; break;
    default: info.kindTextId = kStrKindShownOnly; break;
    }
    info.readOnly = d.readOnly != 0 || d.kind == kNone || d.kind == kIndirectUint16;
    if (d.kind == kFloat32 || d.kind == kInt16 || d.kind == kInt8 || d.kind == kUint16) {
        info.hasRange = d.min < d.max || (d.min == d.max && d.min != 0);
        info.min = d.min;
        info.max = d.max;
    }
    return info;
}

bool outsideRange(const RegisterInfo& info, double value) {
    if (!info.hasRange) return false;
    return value < info.min || value > info.max;
}

std::string shortNumber(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

Message rangeQuestion(float value, float min, float max) {
    return Message{kStrOutOfRangeQuestion, {shortNumber(value), shortNumber(min), shortNumber(max)},
                   MessageIcon::Question};
}

std::string describe(const RegisterInfo& info) {
    std::string line(browserText(info.kindTextId));
    if (info.hasRange) {
        line += " \u00b7 ";
        line += browserText(kStrRangeWord);
        line += ' ';
        line += shortNumber(info.min);
        line += " \u2026 ";
        line += shortNumber(info.max);
    }
    if (info.readOnly) {
        line += " \u00b7 ";
        line += browserText(kStrReadOnly);
    }
    return line;
}

}  // namespace kt::regscope
