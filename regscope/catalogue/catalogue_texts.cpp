// Parameter codes and descriptions of the catalogue entries, and the RSB descriptions.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/instrument.h"
#include "core/memory.h"
#include "regscope/catalogue/catalogue.h"
#include "resources/catalogue_string_ids.h"
#include "resources/strings.h"

namespace kt {

namespace {

// ---------------------------------------------------------------- safe formats
// Formats come from the string table, which a language module may replace. Only integer
// conversions are let through to snprintf, at most as many as there are arguments; any other
// format falls back to the built-in text so a bad module can never read past the arguments.

bool integerFormatFits(std::string_view fmt, int maxArgs) {
    int args = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        if (++i >= fmt.size()) return false;
        if (fmt[i] == '%') continue;
        while (i < fmt.size() && (fmt[i] == '0' || fmt[i] == '-' || fmt[i] == '+' || fmt[i] == ' '))
            ++i;
        int width = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            width = width * 10 + (fmt[i] - '0');
            if (width > 20) return false;
            ++i;
        }
        if (i >= fmt.size()) return false;
        const char c = fmt[i];
        if (c != 'd' && c != 'i' && c != 'u' && c != 'X' && c != 'x') return false;
        if (++args > maxArgs) return false;
    }
    return true;
}

// Fills `out` from the string-table format `id` (or `fallback` when that text is missing or
// takes anything but up to `args` integers) with the integers a and b.
void formatIntegers(char* out, size_t size, int id, const char* fallback, int args, int a, int b) {
    std::string fmt(stringText(id));
    if (fmt.empty() || !integerFormatFits(fmt, args)) fmt = fallback;
    std::snprintf(out, size, fmt.c_str(), a, b);
}

// ---------------------------------------------------------------- codes

// Codes are short and built by hand: the grid formats all 6156 of them at start.
class CodeWriter {
public:
    explicit CodeWriter(ParamCode& c) : c_(c) {}
    CodeWriter& text(std::string_view s) {
        for (char ch : s) put(ch);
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
    case 12: formatIntegers(c.text, sizeof c.text, kStrTableCode, "Tabl %03d%d", 2, b, param); break;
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
    const char* fallback;
    int channels;       // channels per package (or in all, without packages)
    int firstPackage;   // 0: the format takes the channel only
    int lastPackage;
};

constexpr RsbRule kRsbRules[] = {
    {12, 41, kStrRsbAlarmL1, "Alarm L1 w kanale %d pakietu %d", 10, 1, 3},
    {42, 73, kStrRsbAlarmL1, "Alarm L1 w kanale %d pakietu %d", 8, 4, 7},
    {74, 103, kStrRsbAlarmL2, "Alarm L2 w kanale %d pakietu %d", 10, 1, 3},
    {104, 135, kStrRsbAlarmL2, "Alarm L2 w kanale %d pakietu %d", 8, 4, 7},
    {136, 165, kStrRsbAlarmH1, "Alarm H1 w kanale %d pakietu %d", 10, 1, 3},
    {166, 197, kStrRsbAlarmH1, "Alarm H1 w kanale %d pakietu %d", 8, 4, 7},
    {198, 227, kStrRsbAlarmH2, "Alarm H2 w kanale %d pakietu %d", 10, 1, 3},
    {228, 259, kStrRsbAlarmH2, "Alarm H2 w kanale %d pakietu %d", 8, 4, 7},
    {260, 289, kStrRsbAlarmAL, "Alarm AL w kanale %d pakietu %d", 10, 1, 3},
    {290, 319, kStrRsbAlarmAH, "Alarm AH w kanale %d pakietu %d", 10, 1, 3},
    {320, 343, kStrRsbDiscreteInput, "Stan wejścia dyskretnego w kanale %d pakietu %d", 8, 1, 3},
    {344, 351, kStrRsbLayer8Low, "Alarm dolny warstwy 8 w kanale %d", 8, 0, 0},
    {352, 359, kStrRsbLayer8High, "Alarm górny warstwy 8 w kanale %d", 8, 0, 0},
    {360, 367, kStrRsbDeviationPlus, "Alarm od uchybu + w kanale %d", 8, 0, 0},
    {368, 375, kStrRsbDeviationMinus, "Alarm od uchybu - w kanale %d", 8, 0, 0},
    {376, 393, kStrRsbBinaryOutput, "Stan wyjść binarnych w kanale %d pakietu %d", 6, 1, 3},
    {394, 399, kStrRsbLayer9Low, "Alarm dolny warstwy 9 w kanale %d pakietu %d", 2, 1, 3},
    {400, 405, kStrRsbLayer9High, "Alarm górny warstwy 9 w kanale %d pakietu %d", 2, 1, 3},
    {406, 406, kStrRsbGlobalAlarm, "Alarm globalny", 1, 0, 0},
    {407, 407, kStrRsbClockAlarm1, "Alarm zegarowy 1", 1, 0, 0},
    {408, 408, kStrRsbClockAlarm2, "Alarm zegarowy 2", 1, 0, 0},
    {409, 409, kStrRsbLinkAlarm, "Alarm transmisji", 1, 0, 0},
    {410, 417, kStrRsbBackup, "Tryb backup warstwy 7 w kanale %d", 8, 0, 0},
    {418, 425, kStrRsbHeatingPath, "Stan toru grzanie z warstwy 7 w kanale %d", 8, 0, 0},
    {426, 433, kStrRsbCoolingPath, "Stan toru chłodzenie z warstwy 7 w kanale %d", 8, 0, 0},
    {434, 465, kStrRsbQ700Error, "Błąd pomiaru Q700 w kanale %d pakietu %d", 8, 4, 7},
    {466, 473, kStrRsbLoopMode, "Tryb pracy w kanale %d", 8, 0, 0},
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
            const int args = r.firstPackage == 0 ? (r.channels == 1 ? 0 : 1) : 2;
            char buf[256];
            formatIntegers(buf, sizeof buf, r.format, r.fallback, args, channel, package);
            texts_[n] = buf;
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
