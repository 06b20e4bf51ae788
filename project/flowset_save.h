// The root object of a project file: the schematic's lines and block objects, the sheet
// settings, the emulator's panel state and the parts of the controller memory that are not
// block records (program tables, device parameters, package calibration and flags).
// One lives beside the main window for the whole run; an open replaces its contents and a save
// updates them from the controller memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/instrument.h"
#include "core/memory.h"
#include "project/archive.h"
#include "project/object.h"
#include "project/sheet_settings.h"

namespace kt::project {

constexpr int32_t kProjectVersion = kFirmwareVersion;

// The largest project file the format holds with every record's object placed and captioned:
// each caption, sheet text and background path as long as a word length prefix carries (65,533
// bytes), the line array as long as a word count carries (65,534 lines), one class record per
// class. A fully configured real project saves some 52 KB; this is about 19 MB. Anything
// larger is not a project, and the reader refuses it before reading a byte of it.
uint64_t maxProjectFileBytes();

using ObjectArray = std::vector<std::unique_ptr<CObject>>;

// The seven panel fields of the emulator, in file order.
struct PanelState {
    int32_t dioInPackage = 0;
    int32_t dioOutPackage = 0;
    int32_t aiPackage = 0;
    int32_t aoPackage = 0;
    int32_t slotCodes[3] = {0, 0, 0};
    bool operator==(const PanelState&) const = default;
};

// Items of the file after the sheet settings.
struct ControllerTables {
    PanelState panel;
    double tableRows[kTableRows][5] = {};     // rowValue, rowKp, rowTi, rowTd, rowRsb
    double deviceParams[kDeviceParamCount] = {};
    int32_t aiRanges[kAiCalibrations][2] = {};       // aiRawMin, aiRawMax
    int32_t aoRanges[kAoCalibrations][2] = {};       // aoRawMin, aoRawMax
    int32_t packageFlags[kPackageFlagRecords][2] = {};   // flag1, flag2
    uint8_t reserved[3] = {};
};

class CFlowsetSave : public CObject {
public:
    static const CRuntimeClass classInfo;

    CFlowsetSave();
    CFlowsetSave(const CFlowsetSave& other);
    CFlowsetSave& operator=(const CFlowsetSave&) = delete;

    const CRuntimeClass* GetRuntimeClass() const override { return &classInfo; }
    // Writes or reads the whole file. Reading never throws, and it reads into an object of its
    // own that takes the place of this one's contents only once the whole file is there: a
    // failure sets loadedOk false, leaves the reason in lastFailure and lastError and keeps the
    // arrays, sheet settings and tables of the last good open or save, so that the next save
    // still carries their schematic.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CObject> clone() const override { return std::make_unique<CFlowsetSave>(*this); }
    size_t footprint() const override { return sizeof(CFlowsetSave); }

    // The array that holds the block objects of readParam layer code 1..10, or null.
    ObjectArray* layerArray(int layerCode);
    const ObjectArray* layerArray(int layerCode) const;
    void clearArrays();

    int32_t version = kProjectVersion;
    ObjectArray lines;
    ObjectArray layer1, layer2, layer3, layer4, layer5, layer6, layer7, layerA, layer8, layer9;
    SheetSettings sheet;
    ControllerTables tables;
    bool loadedOk = false;

    // Why the last read failed.
    enum class ReadFailure { None, WrongVersion, Archive };
    ReadFailure lastFailure = ReadFailure::None;
    ArchiveErrorCode lastError = ArchiveErrorCode::EndOfFile;

private:
    // Takes everything a read found from other, which keeps this object's former contents.
    void takeContentsOf(CFlowsetSave& other);

    // The eleven arrays in file order.
    ObjectArray* arraysInFileOrder_[11];
};

}  // namespace kt::project
