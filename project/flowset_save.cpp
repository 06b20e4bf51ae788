#include "project/flowset_save.h"

#include <new>
#include <string_view>
#include <utility>

#include "project/layer_objects.h"
#include "project/line.h"
#include "project/messages.h"

namespace kt::project {

const CRuntimeClass CFlowsetSave::classInfo = {
    "CFlowsetSave", kSchema, []() -> std::unique_ptr<CObject> { return std::make_unique<CFlowsetSave>(); }};

const CRuntimeClass* rootClass() { return &CFlowsetSave::classInfo; }

namespace {

constexpr uint64_t kLongestWordText = 3 + 0xFFFD;    // 0xFF, the word length, the bytes
constexpr uint64_t kLongestWordCount = 0xFFFE;
constexpr uint64_t kCountBytes = 6;                   // 0xFFFF and a dword, the longer form
constexpr uint64_t kClassRecordBytes = 2 + 2 + 2 + 7;   // tag, schema, length, "CLayer1"
constexpr uint64_t kReferenceBytes = 6;                   // the long form, past index 0x7FFE
constexpr uint64_t kLineBytes = 4 * 8 + 5 * 4 + 2 * 8 + 4 + 8;
constexpr uint64_t kSheetFixedBytes = SheetSettings::kFonts * 60 + 4;
constexpr uint64_t kTablesBytes = 7 * 4 + kTableRows * 5 * 8 + kDeviceParamCount * 8 +
                                  (kAiCalibrations + kAoCalibrations + kPackageFlagRecords) * 8 + 3;

constexpr uint64_t largestProject() {
    uint64_t bytes = 4 + 11 * kCountBytes + 11 * kClassRecordBytes;
    bytes += kLongestWordCount * (kReferenceBytes + kLineBytes);
    for (const LayerShape& layer : kLayerShapes)
        bytes += uint64_t(layer.records) *
                 (kReferenceBytes + 8 * uint64_t(layer.valueCount) + 4 * uint64_t(layer.presentationCount) + 4 + 8 +
                  kLongestWordText);
    bytes += kSheetFixedBytes + (1 + SheetSettings::kTexts) * kLongestWordText;
    return bytes + kTablesBytes;
}

}  // namespace

uint64_t maxProjectFileBytes() { return largestProject(); }

const CRuntimeClass* findRegisteredClass(std::string_view name) {
    static const CRuntimeClass* const kRegistry[] = {
        &CLine::classInfo,   &CLayer1::classInfo, &CLayer2::classInfo, &CLayer3::classInfo,
        &CLayer4::classInfo, &CLayer5::classInfo, &CLayer6::classInfo, &CLayer7::classInfo,
        &CLayer8::classInfo, &CLayer9::classInfo, &CLayerA::classInfo, &CFlowsetSave::classInfo,
    };
    for (const CRuntimeClass* cls : kRegistry)
        if (name == cls->className) return cls;
    return nullptr;
}

CFlowsetSave::CFlowsetSave()
    : arraysInFileOrder_{&lines,  &layer1, &layer2, &layer3, &layer4, &layer5,
                         &layer6, &layer7, &layerA, &layer8, &layer9} {}

CFlowsetSave::CFlowsetSave(const CFlowsetSave& other) : CFlowsetSave() {
    version = other.version;
    for (int a = 0; a < 11; ++a)
        for (const auto& object : *other.arraysInFileOrder_[a])
            arraysInFileOrder_[a]->push_back(object ? object->clone() : nullptr);
    sheet = other.sheet;
    tables = other.tables;
    loadedOk = other.loadedOk;
}

ObjectArray* CFlowsetSave::layerArray(int layerCode) {
    switch (layerCode) {
    case 1: return &layer1;
    case 2: return &layer2;
    case 3: return &layer3;
    case 4: return &layer4;
    case 5: return &layer5;
    case 6: return &layer6;
    case 7: return &layer7;
    case 8: return &layer8;
    case 9: return &layer9;
    case 10: return &layerA;
    default: return nullptr;
    }
}

const ObjectArray* CFlowsetSave::layerArray(int layerCode) const {
    return const_cast<CFlowsetSave*>(this)->layerArray(layerCode);
}

void CFlowsetSave::clearArrays() {
    for (ObjectArray* array : arraysInFileOrder_) array->clear();
}

namespace {

void serializeTables(CArchive& ar, ControllerTables& t) {
    int32_t* panel[7] = {&t.panel.dioInPackage, &t.panel.dioOutPackage, &t.panel.aiPackage, &t.panel.aoPackage,
                         &t.panel.slotCodes[0], &t.panel.slotCodes[1], &t.panel.slotCodes[2]};
    if (ar.IsStoring()) {
        for (int32_t* v : panel) ar.writeInt32(*v);
        for (auto& row : t.tableRows)
            for (double v : row) ar.writeReal(v);
        for (double v : t.deviceParams) ar.writeReal(v);
        for (auto& pair : t.aiRanges) { ar.writeInt32(pair[0]); ar.writeInt32(pair[1]); }
        for (auto& pair : t.aoRanges) { ar.writeInt32(pair[0]); ar.writeInt32(pair[1]); }
        for (auto& pair : t.packageFlags) { ar.writeInt32(pair[0]); ar.writeInt32(pair[1]); }
        ar.writeBytes(t.reserved, 3);
    } else {
        for (int32_t* v : panel) *v = ar.readInt32();
        for (auto& row : t.tableRows)
            for (double& v : row) v = ar.readReal();
        for (double& v : t.deviceParams) v = ar.readReal();
        for (auto& pair : t.aiRanges) { pair[0] = ar.readInt32(); pair[1] = ar.readInt32(); }
        for (auto& pair : t.aoRanges) { pair[0] = ar.readInt32(); pair[1] = ar.readInt32(); }
        for (auto& pair : t.packageFlags) { pair[0] = ar.readInt32(); pair[1] = ar.readInt32(); }
        ar.readBytes(t.reserved, 3);
    }
}

// The smallest element of an array: a two-byte reference word.
constexpr size_t kMinElementBytes = 2;

// The class each of the eleven arrays holds, in file order. An element of another class would
// be carried to the next save in an array the schematic program reads as this class's.
const CRuntimeClass* const kArrayClasses[11] = {
    &CLine::classInfo,   &CLayer1::classInfo, &CLayer2::classInfo, &CLayer3::classInfo,
    &CLayer4::classInfo, &CLayer5::classInfo, &CLayer6::classInfo, &CLayer7::classInfo,
    &CLayerA::classInfo, &CLayer8::classInfo, &CLayer9::classInfo,
};

}  // namespace

void CFlowsetSave::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        version = kProjectVersion;
        ar.writeInt32(version);
        for (ObjectArray* array : arraysInFileOrder_) {
            ar.writeCount(array->size());
            for (const auto& object : *array) ar.writeObject(object.get());
        }
        sheet.Serialize(ar);
        serializeTables(ar, tables);
        return;
    }

    loadedOk = true;
    lastFailure = ReadFailure::None;
    if (ar.inputSize() > largestProject()) {
        // Refused unread: a file this size could only make the reader spend memory and time.
        loadedOk = false;
        lastFailure = ReadFailure::Archive;
        lastError = ArchiveErrorCode::FileTooLarge;
        return;
    }
    try {
        const int32_t stored = ar.readInt32();
        if (stored != kProjectVersion) {
            if (ar.messages != nullptr)
                ar.messages->showMessage(kMessageWrongVersion, MessageIcon::Plain, stored / 100, stored % 100);
            loadedOk = false;
            lastFailure = ReadFailure::WrongVersion;
            return;   // the project keeps what it held
        }
        // Read aside: a file that fails partway must not cost the schematic of the last good one.
        auto read = std::make_unique<CFlowsetSave>();
        read->version = stored;
        for (int a = 0; a < 11; ++a) {
            ObjectArray& array = *read->arraysInFileOrder_[a];
            const uint32_t count = ar.readCount(kMinElementBytes);
            for (uint32_t i = 0; i < count; ++i) array.push_back(ar.readObject(kArrayClasses[a]));
        }
        read->sheet.Serialize(ar);
        serializeTables(ar, read->tables);
        read->sheet.loadBackground();
        takeContentsOf(*read);
        return;
    } catch (const ArchiveError& e) {
        lastError = e.code();
    } catch (const std::bad_alloc&) {
        lastError = ArchiveErrorCode::OutOfMemory;
    }
    loadedOk = false;
    lastFailure = ReadFailure::Archive;
}

void CFlowsetSave::takeContentsOf(CFlowsetSave& other) {
    version = other.version;
    for (int a = 0; a < 11; ++a) arraysInFileOrder_[a]->swap(*other.arraysInFileOrder_[a]);
    std::swap(sheet, other.sheet);
    tables = other.tables;
}

}  // namespace kt::project
