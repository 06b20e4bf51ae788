#include "core/emulator.h"

#include <cstring>

#include "blocks/layers.h"
#include "core/cycle.h"
#include "core/memory.h"
#include "core/menu.h"
#include "core/numeric_text.h"

namespace kt {

int inputChannelRecord(int package, int channel) {
    if (package >= 1 && package <= 3 && channel >= 1 && channel <= 10)
        return (package - 1) * 10 + channel - 1;
    if (package >= 4 && package <= 7 && channel >= 1 && channel <= 8)
        return kSlotInputChannels + (package - 4) * 8 + channel - 1;
    return -1;
}

Emulator::Emulator(Clock& clock) : clock_(clock), view_(&nullView_) {}

void Emulator::start() {
    slotCodes[0] = 1;
    slotCodes[1] = 2;
    slotCodes[2] = 3;
    dioInPackage = dioOutPackage = aiPackage = aoPackage = 1;
    applyPackageConfiguration(PackageDirection::WindowToStructure);
    powerOnReset();
}

void Emulator::powerOnReset() {
    helpDelay = 1;
    currentTime = clock_.now();
    powerOnResetFirmware();
    lastQ700Signature_ = q700Signature();
}

bool Emulator::onCycleTimer(int timerId) {
    if (timerId != kCycleTimerId) return false;
    if (!cycleRunning_) runCycle();
    return true;
}

void Emulator::runCycle() {
    cycleRunning_ = true;
    refreshWindow();
    readControllerClock(clock_);
    previousTime = currentTime;
    currentTime = clock_.now();
    memory.timeStep = computeTimeStep(previousTime, currentTime);
    runClockSync(clock_);
    displayTask();
    countQ700Packages();
    runBlockLayers();
    memory.firstCycle = 0;
    cycleRunning_ = false;
    refreshSimulatedInputs();
}

void Emulator::refreshWindow() {
    view_->refreshWindow(*this);
    if (memory.soundRequest != 0) {
        view_->playSound(memory.soundRequest);
        memory.soundRequest = 0;
    }
    // The help follows a key press four display updates later: the count that has reached 4
    // before this update ends and the pane is refreshed.
    if (helpDelay >= 4) {
        helpDelay = 0;
        view_->loadHelp();
    } else if (helpDelay > 0) {
        ++helpDelay;
    }
    const int signature = q700Signature();
    if (signature != lastQ700Signature_) {
        lastQ700Signature_ = signature;
        applyPackageConfiguration(receivingStructure ? PackageDirection::StructureToWindow
                                                     : PackageDirection::WindowToStructure);
    }
}

void Emulator::refreshSimulatedInputs() {
    for (int k = 0; k < kAnalogEdits; ++k) {
        AnalogEdit& edit = analogEdits_[k];
        const int record = analogEditRecord(k);
        if (record < 0) {
            edit.enabled = false;
            continue;
        }
        InputChannel& ch = memory.structure.inputChannels[record];
        float& x1 = ch.x1;
        if (!(x1 >= 0.0f)) x1 = 0.0f;   // also catches NaN
        if (x1 > 1.0f) x1 = 1.0f;
        if (ch.status == 0) {
            edit.enabled = false;
            continue;
        }
        if (!edit.enabled) {
            edit.enabled = true;
            showAnalogEditValue(k, engineeringValue(record));
            continue;
        }
        // The edit being typed in is left alone: its text is applied and limited when the
        // typing ends.
        if (view_->analogEditBusy(k) || !edit.hasValue) continue;
        const float v = edit.value;
        if (v < ch.pvMin - 0.00001f) {
            x1 = 0.0f;
            showAnalogEditValue(k, ch.pvMin);
        } else if (v > ch.pvMax + 0.00001f) {
            x1 = 1.0f;
            showAnalogEditValue(k, ch.pvMax);
        }
    }
    view_->refreshSimulatedInputs(*this);
}

void Emulator::setAnalogEditText(int k, std::string_view text) {
    AnalogEdit& edit = analogEdits_[k];
    const size_t n = text.size() < sizeof edit.text ? text.size() : sizeof edit.text - 1;
    std::memcpy(edit.text, text.data(), n);
    edit.text[n] = '\0';
    const NumericText parsed = parseNumericText(std::string_view(edit.text, n), kAnalogEditDecimals);
    edit.hasValue = parsed.valid;
    edit.value = parsed.valid ? float(parsed.value) : kNoNumericValue;
    ++edit.revision;
}

void Emulator::showAnalogEditValue(int k, double value) {
    char text[sizeof analogEdits_[k].text];
    setAnalogEditText(k, std::string_view(text, formatFixed(value, kAnalogEditDecimals, text, sizeof text)));
}

void Emulator::showAnalogEditChannel(int k, int record, std::string_view valueText) {
    if (k < 0 || k >= kAnalogEdits || record < 0 || record >= kInputChannels) return;
    const NumericText parsed = parseNumericText(valueText, kAnalogEditDecimals);
    if (parsed.valid && parsed.digits) setAnalogEditText(k, parsed.text);
    else showAnalogEditValue(k, engineeringValue(record));
}

void Emulator::selectAnalogInputPackage(int package) {
    aiPackage = package;
    showAnalogInputPackage();
}

void Emulator::showAnalogInputPackage() {
    for (int k = 0; k < kAnalogEdits; ++k) {
        const int record = analogEditRecord(k);
        if (record < 0) {
            setAnalogEditText(k, "");
            analogEdits_[k].enabled = false;
            continue;
        }
        // enabling follows the channel's status at the next cycle
        showAnalogEditValue(k, engineeringValue(record));
    }
}

int Emulator::slotKindFromCode(int code) {
    switch (code) {
    case 1: return 8;
    case 2: return 7;
    case 3: return 1;
    case 4: return 10;
    default: return 0;
    }
}

int Emulator::codeFromSlotKind(int kind) {
    switch (kind) {
    case 1: return 3;
    case 7: return 2;
    case 8: case 9: return 1;
    case 10: return 4;
    default: return 0;
    }
}

int Emulator::q700Signature() {
    const DeviceParams& d = memory.structure.device;
    return (d.q700Lock != 0 ? 1 : 0) | (d.q700Package4 != 0 ? 2 : 0) | (d.q700Package5 != 0 ? 4 : 0) |
           (d.q700Package6 != 0 ? 8 : 0) | (d.q700Package7 != 0 ? 16 : 0);
}

void Emulator::choosePackages(const int codes[3]) {
    for (int i = 0; i < 3; ++i) slotCodes[i] = codes[i];
    applyPackageConfiguration(PackageDirection::WindowToStructure);
    if (inProgrammingMode()) menuToDeviceParams();
}

void Emulator::applyPackageConfiguration(PackageDirection direction) {
    DeviceParams& d = memory.structure.device;
    int16_t* kinds[3] = {&d.slotPackage1, &d.slotPackage2, &d.slotPackage3};
    for (int s = 0; s < 3; ++s) {
        if (direction == PackageDirection::StructureToWindow) slotCodes[s] = codeFromSlotKind(*kinds[s]);
        else *kinds[s] = int16_t(slotKindFromCode(slotCodes[s]));
    }

    PackageCounters& n = memory.counters;
    n.aiPackageCount = n.aoPackageCount = n.dioInputPackageCount = n.dioOutputPackageCount = 0;
    for (int s = 0; s < 3; ++s) {
        const int kind = *kinds[s];
        const bool ai = kind == 8 || kind == 9 || kind == 10;
        const bool ao = kind == 7;
        const bool dio = kind == 1;
        n.aiPackageCount += ai;
        n.aoPackageCount += ao;
        n.dioInputPackageCount += dio;
        n.dioOutputPackageCount += dio;
        aiRadioEnabled[s] = ai;
        aoRadioEnabled[s] = ao;
        dioRadioEnabled[s] = dio;
    }
    const int16_t q700[4] = {d.q700Package4, d.q700Package5, d.q700Package6, d.q700Package7};
    for (int p = 0; p < 4; ++p) aiRadioEnabled[3 + p] = d.q700Lock != 0 && q700[p] >= 1 && q700[p] <= 9;

    auto firstEnabled = [](const bool* enabled, int count) {
        for (int i = 0; i < count; ++i)
            if (enabled[i]) return i + 1;
        return 0;
    };
    dioInPackage = firstEnabled(dioRadioEnabled, 3);
    dioOutPackage = dioInPackage;
    aoPackage = firstEnabled(aoRadioEnabled, 3);
    aiPackage = firstEnabled(aiRadioEnabled, 7);
    lastQ700Signature_ = q700Signature();
    showAnalogInputPackage();
    view_->packagesChanged(*this);
}

double engineeringValue(int record) {
    const InputChannel& ch = memory.structure.inputChannels[record];
    return double(ch.pvMin) + (double(ch.pvMax) - double(ch.pvMin)) * double(ch.x1);
}

int Emulator::analogEditRecord(int k) const {
    if (aiPackage < 1 || k < 0 || k >= 10) return -1;
    return inputChannelRecord(aiPackage, k + 1);
}

bool Emulator::enterAnalogInput(int package, int channel, double value, bool* limited, double* applied) {
    const int record = inputChannelRecord(package, channel);
    if (record < 0) return false;
    InputChannel& ch = memory.structure.inputChannels[record];
    double v = value;
    bool cut = false;
    if (v > ch.pvMax) { v = ch.pvMax; cut = true; }
    if (v < ch.pvMin) { v = ch.pvMin; cut = true; }
    const double span = double(ch.pvMax) - double(ch.pvMin);
    ch.x1 = span > 0.0 ? float((v - ch.pvMin) / span) : 0.0f;
    if (limited) *limited = cut;
    if (applied) *applied = v;
    return true;
}

AnalogEntry Emulator::typeAnalogInput(int package, int channel, std::string_view text) {
    if (inputChannelRecord(package, channel) < 0) return AnalogEntry::NoChannel;
    const bool shown = package == aiPackage;
    const NumericText parsed = parseNumericText(text, kAnalogEditDecimals);
    if (!parsed.valid) {
        // The edit keeps the text typed; it reads as no number until it is replaced.
        if (shown) analogEdits_[channel - 1].hasValue = false;
        return AnalogEntry::Invalid;
    }
    // The edit offers its number as a float.
    bool limited = false;
    double applied = 0.0;
    enterAnalogInput(package, channel, double(float(parsed.value)), &limited, &applied);
    if (shown && limited) showAnalogEditValue(channel - 1, applied);
    else if (shown) setAnalogEditText(channel - 1, parsed.text);
    return limited ? AnalogEntry::Limited : AnalogEntry::Applied;
}

bool Emulator::setDiscreteInput(int package, int input, bool on) {
    if (package < 1 || package > 3 || input < 1 || input > 8) return false;
    memory.discreteInputs[package - 1][input - 1] = on ? 1 : 0;
    return true;
}

}  // namespace kt
