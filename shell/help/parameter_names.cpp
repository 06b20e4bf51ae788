// The name of every parameter of the operator menu, Polish and English, by layer and number.
#include "shell/help/parameter_names.h"

#include <cstddef>
#include <optional>

#include "regscope/catalogue/catalogue.h"

namespace kt::help {

namespace {

// English names; the Polish ones are the register catalogue's descriptions.
using Names = const char*;

// from parameter 0
constexpr Names kDevice[] = {
    "Value typed at the password prompt",  // 0
    "Programming access password",  // 1
    "Selected-parameters access password",  // 2
    "Alarm blocking",  // 3
    "Programming mode lock",  // 4
    "Network address of the device",  // 5
    "Pause between frames",  // 6
    "Link pause time – ALT alarm",  // 7
    "Clock alarm ALZ",  // 8
    "Setting the seconds",  // 9
    "Setting the minutes",  // 10
    "Setting the hours",  // 11
    "Setting the day",  // 12
    "Setting the month",  // 13
    "Setting the year",  // 14
    "Setting the minutes – alarm ALZ1",  // 15
    "Setting the hours – alarm ALZ1",  // 16
    "Setting the minutes – alarm ALZ2",  // 17
    "Setting the hours – alarm ALZ2",  // 18
    "Setting the day – alarm ALZ1",  // 19
    "Setting the month – alarm ALZ1",  // 20
    "Setting the day – alarm ALZ2",  // 21
    "Setting the month – alarm ALZ2",  // 22
    "Display brightness",  // 23
    "Loop switching time",  // 24
    "Firmware version",  // 25
    "Firmware release",  // 26
    "Package in position 1",  // 27
    "Package in position 2",  // 28
    "Package in position 3",  // 29
    "Transmission speed",  // 30
    "Q700 package lock",  // 31
    "Q700 package kind in position 4",  // 32
    "Q700 package kind in position 5",  // 33
    "Q700 package kind in position 6",  // 34
    "Q700 package kind in position 7",  // 35
    "Layer 'b' lock",  // 36
    "Serial number",  // 37
};

// from parameter 1
constexpr Names kInputs[] = {
    "Source package of X2",  // 1
    "Source layer of X2",  // 2
    "Source channel of X2",  // 3
    "Filter time constant",  // 4
    "Minimum value PVmin",  // 5
    "Maximum value PVmax",  // 6
    "Alarm value L1",  // 7
    "Alarm value H1",  // 8
    "Alarm value L2",  // 9
    "Alarm value H2",  // 10
    "Alarm hysteresis HA1",  // 11
    "Alarm hysteresis HA2",  // 12
    "Input type",  // 13
    "Arithmetic functions of X1 and X2",  // 14
    "Coefficient K1",  // 15
    "Coefficient K2",  // 16
    "Table start number",  // 17
    "Block logic",  // 18
    "Block active",  // 19
    "Block output reading",  // 20
};

// from parameter 1
constexpr Names kDiscrete[] = {
    "Filter time constant",  // 1
    "Discrete input logic",  // 2
    "Alarm state",  // 3
    "Block active",  // 4
    "Block output reading",  // 5
};

// from parameter 1
constexpr Names kMultiVar[] = {
    "Source package of X1",  // 1
    "Source layer of X1",  // 2
    "Source channel of X1",  // 3
    "Source package of X2",  // 4
    "Source layer of X2",  // 5
    "Source channel of X2",  // 6
    "Source package of X3",  // 7
    "Source layer of X3",  // 8
    "Source channel of X3",  // 9
    "Source package of X4",  // 10
    "Source layer of X4",  // 11
    "Source channel of X4",  // 12
    "Multi-variable algorithms",  // 13
    "Coefficient K1",  // 14
    "Coefficient K2",  // 15
    "Coefficient K3",  // 16
    "Coefficient K4",  // 17
    "Coefficient K5",  // 18
    "Unnormalised block output",  // 19
    "Block active",  // 20
    "Block output reading",  // 21
};

// from parameter 1
constexpr Names kLoops[] = {
    "Source package of PV",  // 1
    "Source layer of PV",  // 2
    "Source channel of PV",  // 3
    "Source package of SP",  // 4
    "Source layer of SP",  // 5
    "Source channel of SP",  // 6
    "Minimum value PVmin",  // 7
    "Maximum value PVmax",  // 8
    "Kind of control",  // 9
    "Control algorithm",  // 10
    "Working point",  // 11
    "Balancing method",  // 12
    "Balancing method for cascade",  // 13
    "Gain kp",  // 14
    "Integral time Ti",  // 15
    "Derivative time Td",  // 16
    "Gain kp (cooling)",  // 17
    "Integral time Ti (cooling)",  // 18
    "Derivative time Td (cooling)",  // 19
    "Set point SP",  // 20
    "RATIO coefficient",  // 21
    "BIAS coefficient",  // 22
    "Direction of control action",  // 23
    "Low deviation alarm ALd",  // 24
    "High deviation alarm AHd",  // 25
    "Deviation range on the bargraph",  // 26
    "Deviation alarm hysteresis HSd",  // 27
    "Dead band A",  // 28
    "Parameter of 2P and 3P control",  // 29
    "Parameter of 2P and 3P control",  // 30
    "Parameter of 2P and 3P control",  // 31
    "Exact positioning zone",  // 32
    "Feedback input package",  // 33
    "Feedback input number",  // 34
    "Mode after restart",  // 35
    "Output increment scaling",  // 36
    "Choice of program/time/fuzzy/BACKUP/FF mode",  // 37
    "Table start number",  // 38
    "Package number for BACKUP or FF",  // 39
    "Layer number for BACKUP or FF",  // 40
    "Channel number for BACKUP or FF",  // 41
    "Start RSB number",  // 42
    "Stop RSB number",  // 43
    "Pause RSB number",  // 44
    "Kind of self-tuning experiment",  // 45
    "Minimum permitted process response",  // 46
    "Maximum permitted process response",  // 47
    "Experiment criterion",  // 48
    "Process settling time",  // 49
    "Deviation for the settling test",  // 50
    "CV step at the start of the experiment",  // 51
    "Prediction coefficient A",  // 52
    "Prediction coefficient TD",  // 53
    "Prediction coefficient T",  // 54
    "Prediction coefficient K",  // 55
    "Accepting the settings after the experiment",  // 56
    "Mode after the experiment",  // 57
    "Operating mode",  // 58
    "Automatic mode lock on switching to cascade",  // 59
    "Block output after power returns",  // 60
    "Minimum limit",  // 61
    "Maximum limit",  // 62
    "Table number reading in program mode",  // 63
    "Control deviation (view)",  // 64
    "Block active",  // 65
    "Block output (view)",  // 66
};

// from parameter 1
constexpr Names kProcessing[] = {
    "Source package of PV",  // 1
    "Source layer of PV",  // 2
    "Source channel of PV",  // 3
    "Minimum value PVmin",  // 4
    "Maximum value PVmax",  // 5
    "Processing algorithm",  // 6
    "Coefficient A",  // 7
    "Coefficient B",  // 8
    "Alarm value FL",  // 9
    "Alarm value FH",  // 10
    "Block active",  // 11
    "Block output reading",  // 12
};

// from parameter 1
constexpr Names kAnalogOut[] = {
    "Source package of signal x",  // 1
    "Source layer of signal x",  // 2
    "Source channel of signal x",  // 3
    "Lower limit YL (alarm)",  // 4
    "Upper limit YH (alarm)",  // 5
    "Alarm hysteresis HAY",  // 6
    "Signal value after restart",  // 7
    "Output value from RSB",  // 8
    "RSB register number",  // 9
    "Block action",  // 10
    "Block active",  // 11
    "Block output reading",  // 12
};

// from parameter 1
constexpr Names kLogic[] = {
    "Source package of signal X1",  // 1
    "Source layer of signal X1",  // 2
    "Source channel of signal X1",  // 3
    "Source package of signal X2",  // 4
    "Source layer of signal X2",  // 5
    "Source channel of signal X2",  // 6
    "Logic functions",  // 7
    "Output logic",  // 8
    "Output logic after restart",  // 9
    "Block active",  // 10
    "Block output reading",  // 11
};

// from parameter 1
constexpr Names kLayerB[] = {
    "Minimum value of the analog-input package",  // 1
    "Maximum value of the analog-input package",  // 2
    "Live converter reading of the input",  // 3
    "Minimum value of the analog-output package",  // 4
    "Maximum value of the analog-output package",  // 5
    "Live converter value of the output",  // 6
    "Flag 1",  // 7
    "Flag 2",  // 8
};
template <size_t N>
const char* pick(const Names (&table)[N], int index) {
    return index >= 0 && size_t(index) < N ? table[index] : nullptr;
}

// The register catalogue describes every parameter it carries; these three it does not carry.
struct PolishName {
    int layer, paramNo;
    const char* text;
};
constexpr PolishName kPolishOutsideTheCatalogue[] = {
    {0, 0, "Wartość wpisywana przy haśle"},
    {11, 3, "Bieżący odczyt przetwornika wejścia"},
    {11, 6, "Bieżąca wartość przetwornika wyjścia"},
};

// The catalogue entry of parameter paramNo of layer code 0..11 (of its first block).
std::optional<RegisterRef> catalogueEntry(int layer, int paramNo) {
    RegisterRef r;
    if (layer == 0) {
        r.group = 0;
        r.block = uint16_t(paramNo - 1);   // each device parameter is one block
        r.param = 1;
        if (paramNo < 1 || paramNo > RegisterMap[0].blockCount) return std::nullopt;
        return r;
    }
    int group = layer >= 3 && layer <= 6 ? 3 : layer;
    int param = paramNo;
    if (layer == 11) {
        // layer b's three parameter groups are three register groups of two parameters
        if (paramNo == 1 || paramNo == 2) group = 13;
        else if (paramNo == 4 || paramNo == 5) group = 14, param = paramNo - 3;
        else if (paramNo == 7 || paramNo == 8) group = 15, param = paramNo - 6;
        else return std::nullopt;
    }
    if (layer < 1 || layer > 11 || param < 1 || param > RegisterMap[group].paramsPerBlock) return std::nullopt;
    r.group = uint8_t(group);
    r.param = uint8_t(param);
    return r;
}

std::string polishName(int layer, int paramNo) {
    for (const PolishName& n : kPolishOutsideTheCatalogue)
        if (n.layer == layer && n.paramNo == paramNo) return n.text;
    const std::optional<RegisterRef> r = catalogueEntry(layer, paramNo);
    if (!r) return {};
    std::string text(r->description());
    // one blank between words, whatever the catalogue's text has
    for (size_t i = text.find("  "); i != std::string::npos; i = text.find("  ", i)) text.erase(i, 1);
    return text;
}

}  // namespace

std::string parameterName(int layer, int paramNo, int language) {
    const char* english = nullptr;
    switch (layer) {
    case 0: english = pick(kDevice, paramNo); break;
    case 1: english = pick(kInputs, paramNo - 1); break;
    case 2: english = pick(kDiscrete, paramNo - 1); break;
    case 3: case 4: case 5: case 6: english = pick(kMultiVar, paramNo - 1); break;
    case 7: english = pick(kLoops, paramNo - 1); break;
    case 8: english = pick(kProcessing, paramNo - 1); break;
    case 9: english = pick(kAnalogOut, paramNo - 1); break;
    case 10: english = pick(kLogic, paramNo - 1); break;
    case 11: english = pick(kLayerB, paramNo - 1); break;
    default: break;
    }
    if (!english) return {};
    return language == 1 ? std::string(english) : polishName(layer, paramNo);
}

}  // namespace kt::help
