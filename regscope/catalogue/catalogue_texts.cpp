// Parameter codes and descriptions of the catalogue entries, and the RSB descriptions.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/instrument.h"
#include "core/memory.h"
#include "regscope/catalogue/catalogue.h"
#include "resources/catalogue_string_ids.h"
#include "resources/strings.h"
#include "resources/text_format.h"

namespace kt {

namespace {

// ---------------------------------------------------------------- formats
// Formats come from the string table, which a language module may replace; they are filled by
// the table's own formatter, which never hands a text to printf.

std::string formatIntegers(int id, int a, int b) {
    const MessageArg args[] = {int64_t(a), int64_t(b)};
    return formatText(stringText(id), args);
}

// ---------------------------------------------------------------- codes

// Codes are short and built by hand: the grid formats all 6156 of them at start.
class CodeWriter {
public:
    explicit CodeWriter(ParamCode& c) : c_(c) {}
    CodeWriter& text(std::string_view s) {
        // a code from a language module that does not fit is cut between characters
        size_t fit = std::min(s.size(), sizeof c_.text - 1 - n_);
        if (fit < s.size())
            while (fit > 0 && (static_cast<unsigned char>(s[fit]) & 0xC0) == 0x80) --fit;
        for (char ch : s.substr(0, fit)) put(ch);
        return *this;
    }
    CodeWriter& package(int p) {   // "P%d " of a package 1..7
        put('P');
        put(char('0' + p % 10));
        put(' ');
        return *this;
    }
    CodeWriter& hex(int v) {   // %X of one value below 16 (a channel, layer or block)
        if (v >= 16) hex(v / 16);
        put("0123456789ABCDEF"[v % 16]);
        return *this;
    }
    CodeWriter& dec2(int v) {  // %02d of a parameter number
        if (v >= 100) put(char('0' + v / 100 % 10));
        put(char('0' + v / 10 % 10));
        put(char('0' + v % 10));
        return *this;
    }
    CodeWriter& dec3(int v) {  // %03d of an RSB number
        put(char('0' + v / 100 % 10));
        return dec2(v % 100);
    }
    ~CodeWriter() { c_.text[n_] = '\0'; }

private:
    void put(char ch) {
        if (n_ + 1 < sizeof c_.text) c_.text[n_++] = ch;
    }
    ParamCode& c_;
    size_t n_ = 0;
};

// The blocks of a package group run package by package; `sizes` holds the blocks of each.
struct PackagePos {
    int package;   // 1-based
    int channel;   // 1-based within the package
};

PackagePos packagePos(int block, std::initializer_list<int> sizes) {
    int package = 1;
    for (int n : sizes) {
        if (block < n) return {package, block + 1};
        block -= n;
        ++package;
    }
    return {package, block + 1};
}

PackagePos packageOf(int group, int block) {
    switch (group) {
    case 1: return packagePos(block, {10, 10, 10, 8, 8, 8, 8});
    case 2: return packagePos(block, {8, 8, 8});
    case 9: return packagePos(block, {2, 2, 2});
    case 10: return packagePos(block, {6, 6, 6});
    case 13: return packagePos(block, {10, 10, 10});
    case 14: return packagePos(block, {2, 2, 2});
    default: return {0, block + 1};
    }
}

// Description string bases of the groups with one list per group (0 for none).
constexpr int kDescriptionBase[kRegisterGroupCount] = {
    kStrDeviceParamDescriptions, kStrInputDescriptions, kStrDiscreteInputDescriptions,
    kStrMultiVarDescriptions, kStrMultiVarDescriptions, kStrMultiVarDescriptions,
    kStrMultiVarDescriptions, kStrControlLoopDescriptions, kStrProcessingDescriptions,
    kStrAnalogOutputDescriptions, kStrLogicDescriptions, 0, 0,
    kStrAiRangeDescriptions, kStrAoRangeDescriptions, kStrPackageFlagDescriptions,
};

}  // namespace

ParamCode RegisterRef::code() const {
    ParamCode c{};
    const int b = block + 1;
    const PackagePos pos = packageOf(group, block);
    switch (group) {
    case 0: CodeWriter(c).hex(0).hex(1).dec2(b); break;
    case 1: case 2: case 9: case 10:
        CodeWriter(c).package(pos.package).hex(group).hex(pos.channel).dec2(param);
        break;
    case 11: CodeWriter(c).text("RSB ").dec3(b - 1 + 12); break;
    case 12: CodeWriter(c).text(formatIntegers(kStrTableCode, b, param)); break;
    case 13: CodeWriter(c).package(pos.package).text("b").hex(pos.channel).dec2(param); break;
    case 14:
        CodeWriter(c).package(pos.package).text("b").hex(pos.channel).dec2(param + 3);
        break;
    case 15: CodeWriter(c).text("b").hex(b).dec2(param + 6); break;
    default: CodeWriter(c).hex(group).hex(b).dec2(param); break;   // layers 3 to 8
    }
    return c;
}

std::string_view RegisterRef::description() const {
    switch (group) {
    case 0: return stringText(kStrDeviceParamDescriptions + block + 1);
    case 11: return rsbDescriptions()[block + 12];
    case 12: return {};
    default:
        if (group >= kRegisterGroupCount) return {};
        return stringText(kDescriptionBase[group] + param);
    }
}

// ---------------------------------------------------------------- RSB descriptions

namespace {

struct RsbRule {
    int first;
    int last;
    int format;
    int channels;       // channels per package (or in all, without packages)
    int firstPackage;   // 0: the format takes the channel only
    int lastPackage;
};

constexpr RsbRule kRsbRules[] = {
    {12, 41, kStrRsbAlarmL1, 10, 1, 3},
    {42, 73, kStrRsbAlarmL1, 8, 4, 7},
    {74, 103, kStrRsbAlarmL2, 10, 1, 3},
    {104, 135, kStrRsbAlarmL2, 8, 4, 7},
    {136, 165, kStrRsbAlarmH1, 10, 1, 3},
    {166, 197, kStrRsbAlarmH1, 8, 4, 7},
    {198, 227, kStrRsbAlarmH2, 10, 1, 3},
    {228, 259, kStrRsbAlarmH2, 8, 4, 7},
    {260, 289, kStrRsbAlarmAL, 10, 1, 3},
    {290, 319, kStrRsbAlarmAH, 10, 1, 3},
    {320, 343, kStrRsbDiscreteInput, 8, 1, 3},
    {344, 351, kStrRsbLayer8Low, 8, 0, 0},
    {352, 359, kStrRsbLayer8High, 8, 0, 0},
    {360, 367, kStrRsbDeviationPlus, 8, 0, 0},
    {368, 375, kStrRsbDeviationMinus, 8, 0, 0},
    {376, 393, kStrRsbBinaryOutput, 6, 1, 3},
    {394, 399, kStrRsbLayer9Low, 2, 1, 3},
    {400, 405, kStrRsbLayer9High, 2, 1, 3},
    {406, 406, kStrRsbGlobalAlarm, 1, 0, 0},
    {407, 407, kStrRsbClockAlarm1, 1, 0, 0},
    {408, 408, kStrRsbClockAlarm2, 1, 0, 0},
    {409, 409, kStrRsbLinkAlarm, 1, 0, 0},
    {410, 417, kStrRsbBackup, 8, 0, 0},
    {418, 425, kStrRsbHeatingPath, 8, 0, 0},
    {426, 433, kStrRsbCoolingPath, 8, 0, 0},
    {434, 465, kStrRsbQ700Error, 8, 4, 7},
    {466, 473, kStrRsbLoopMode, 8, 0, 0},
};

// Each range holds exactly its channels times its packages, and the ranges follow each other.
constexpr bool rulesTile() {
    int next = 12;
    for (const RsbRule& r : kRsbRules) {
        const int packages = r.firstPackage == 0 ? 1 : r.lastPackage - r.firstPackage + 1;
        if (r.first != next || r.last - r.first + 1 != r.channels * packages) return false;
        next = r.last + 1;
    }
    return next == 474;
}
static_assert(rulesTile());

// The RSB the firmware writes itself are the first numbers of the rules that describe them.
constexpr int ruleStart(int format) {
    for (const RsbRule& r : kRsbRules)
        if (r.format == format) return r.first;
    return -1;
}
static_assert(ruleStart(kStrRsbAlarmL1) == kRsbInputL1 && ruleStart(kStrRsbAlarmL2) == kRsbInputL2 &&
              ruleStart(kStrRsbAlarmH1) == kRsbInputH1 && ruleStart(kStrRsbAlarmH2) == kRsbInputH2 &&
              ruleStart(kStrRsbDiscreteInput) == kRsbDiscreteInput &&
              ruleStart(kStrRsbLayer8Low) == kRsbProcessingLow && ruleStart(kStrRsbLayer8High) == kRsbProcessingHigh &&
              ruleStart(kStrRsbDeviationPlus) == kRsbPositiveDeviation &&
              ruleStart(kStrRsbDeviationMinus) == kRsbNegativeDeviation &&
              ruleStart(kStrRsbBinaryOutput) == kRsbLogicState && ruleStart(kStrRsbLayer9Low) == kRsbAoLow &&
              ruleStart(kStrRsbLayer9High) == kRsbAoHigh && ruleStart(kStrRsbGlobalAlarm) == kRsbGlobalAlarm &&
              ruleStart(kStrRsbClockAlarm1) == kRsbClockAlarm1 && ruleStart(kStrRsbClockAlarm2) == kRsbClockAlarm2 &&
              ruleStart(kStrRsbLinkAlarm) == kRsbTransmissionAlarm && ruleStart(kStrRsbBackup) == kRsbBackup &&
              ruleStart(kStrRsbHeatingPath) == kRsbHeatPath && ruleStart(kStrRsbCoolingPath) == kRsbCoolPath &&
              ruleStart(kStrRsbLoopMode) == kRsbNotManual &&
              ruleStart(kStrRsbQ700Error) == kRsbQ700Error + kSlotInputChannels);

}  // namespace

RsbDescriptions::RsbDescriptions() {
    for (const RsbRule& r : kRsbRules) {
        for (int n = r.first; n <= r.last; ++n) {
            const int k = n - r.first;
            const int channel = k % r.channels + 1;
            const int package = r.firstPackage + k / r.channels;
            texts_[n] = formatIntegers(r.format, channel, package);
        }
    }
}

std::string_view RsbDescriptions::operator[](int rsb) const {
    if (rsb < 0 || rsb >= kCount) return {};
    return texts_[rsb];
}

const RsbDescriptions& rsbDescriptions() {
    static const RsbDescriptions table;
    return table;
}

}  // namespace kt
