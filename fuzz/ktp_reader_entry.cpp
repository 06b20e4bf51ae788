// The project file reader under random input: whatever the bytes, reading must end with a
// result, never touch memory outside its buffers, and never allocate beyond what the input
// justifies. A file that reads must also map into the controller and back, and write out in a
// form that reads again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "project/archive.h"
#include "project/flowset_save.h"
#include "project/project_mapping.h"

namespace {

std::vector<uint8_t> write(kt::project::CFlowsetSave& project) {
    kt::project::MemorySink sink;
    kt::project::CArchive ar(sink);
    project.Serialize(ar);
    ar.flush();
    return sink.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::project;
    CFlowsetSave project;
    {
        MemorySource source(data, size);
        CArchive ar(source);
        project.Serialize(ar);
    }
    if (!project.loadedOk) {
        for (int code = 1; code <= 10; ++code)
            if (!project.layerArray(code)->empty()) std::abort();   // a failed read leaves no objects
        return 0;
    }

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
    const std::vector<uint8_t> second = write(again);
    if (first != second) std::abort();
    return 0;
}
