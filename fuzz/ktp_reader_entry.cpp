// The project file reader under random input: whatever the bytes, reading must end with a
// result, never touch memory outside its buffers, and never allocate beyond what the input
// justifies. A failed read must leave the project it read into exactly as it was. A file that
// reads holds only objects of each array's class with channels inside their layer, maps into
// the controller and back, and writes out in a form that reads again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "project/archive.h"
#include "project/flowset_save.h"
#include "project/layer_objects.h"
#include "project/line.h"
#include "project/project_mapping.h"

namespace {

std::vector<uint8_t> write(kt::project::CFlowsetSave& project) {
    kt::project::MemorySink sink;
    kt::project::CArchive ar(sink);
    project.Serialize(ar);
    ar.flush();
    return sink.bytes;
}

// The schematic half of a project as the file holds it: the eleven arrays and the sheet
// settings. Cheaper to compare than the whole file, whose tables are the same 16 KB of numbers
// in every project; those are compared as numbers.
std::vector<uint8_t> schematicBytes(kt::project::CFlowsetSave& project) {
    using namespace kt::project;
    MemorySink sink;
    CArchive ar(sink);
    for (ObjectArray* array : {&project.lines, &project.layer1, &project.layer2, &project.layer3, &project.layer4,
                               &project.layer5, &project.layer6, &project.layer7, &project.layerA, &project.layer8,
                               &project.layer9}) {
        ar.writeCount(array->size());
        for (const auto& object : *array) ar.writeObject(object.get());
    }
    project.sheet.Serialize(ar);
    ar.flush();
    return sink.bytes;
}

bool sameTables(const kt::project::ControllerTables& a, const kt::project::ControllerTables& b) {
    return a.panel == b.panel && std::memcmp(a.tableRows, b.tableRows, sizeof a.tableRows) == 0 &&
           std::memcmp(a.deviceParams, b.deviceParams, sizeof a.deviceParams) == 0 &&
           std::memcmp(a.aiRanges, b.aiRanges, sizeof a.aiRanges) == 0 &&
           std::memcmp(a.aoRanges, b.aoRanges, sizeof a.aoRanges) == 0 &&
           std::memcmp(a.packageFlags, b.packageFlags, sizeof a.packageFlags) == 0 &&
           std::memcmp(a.reserved, b.reserved, sizeof a.reserved) == 0;
}

// What the project held before the read: a line, a placed and captioned input, sheet texts.
const kt::project::CFlowsetSave& earlierProject() {
    using namespace kt::project;
    static const std::unique_ptr<CFlowsetSave> earlier = [] {
        auto p = std::make_unique<CFlowsetSave>();
        auto line = std::make_unique<CLine>();
        line->point2 = {40, 50};
        p->lines.push_back(std::move(line));
        auto input = std::make_unique<CLayer1>();
        input->channel = 4;
        input->values[6] = 100.0;
        input->position = {10, 20};
        input->label = "earlier";
        p->layer1.push_back(std::move(input));
        p->sheet.texts[3] = "earlier sheet";
        p->tables.reserved[1] = 0x42;
        return p;
    }();
    return *earlier;
}

// Every element of a read file is null or of its array's class, and every block names a record
// of its own layer.
bool onlyElementsThatBelong(const kt::project::CFlowsetSave& project) {
    using namespace kt::project;
    for (const auto& element : project.lines)
        if (element != nullptr && element->GetRuntimeClass() != &CLine::classInfo) return false;
    for (int code = 1; code <= 10; ++code) {
        for (const auto& element : *project.layerArray(code)) {
            if (element == nullptr) continue;
            if (element->GetRuntimeClass() != layerClass(code)) return false;
            const auto& block = static_cast<const CLayerObject&>(*element);
            if (block.channel < 0 || block.channel >= block.shape().records) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::project;
    static const std::vector<uint8_t> earlierSchematic =
        schematicBytes(*std::make_unique<CFlowsetSave>(earlierProject()));
    CFlowsetSave project(earlierProject());
    {
        MemorySource source(data, size);
        CArchive ar(source);
        project.Serialize(ar);
    }
    if (!project.loadedOk) {
        // A failed read changes nothing.
        if (schematicBytes(project) != earlierSchematic || !sameTables(project.tables, earlierProject().tables))
            std::abort();
        return 0;
    }
    if (!onlyElementsThatBelong(project)) std::abort();

    static kt::VirtualClock clock;
    static kt::Emulator emulator(clock);
    kt::resetMemory();
    copyProjectToMemory(project, emulator);
    copyMemoryToProject(emulator, project);

    const std::vector<uint8_t> first = write(project);
    CFlowsetSave again;
    MemorySource source(first.data(), first.size());
    CArchive ar(source);
    again.Serialize(ar);
    if (!again.loadedOk || ar.remaining() != 0) std::abort();
    // What was written reads back to the same project: the same schematic, the same numbers.
    if (schematicBytes(again) != schematicBytes(project) || !sameTables(again.tables, project.tables)) std::abort();
    return 0;
}
