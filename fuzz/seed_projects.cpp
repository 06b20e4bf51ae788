// Writes fully configured projects into a folder, as seeds of the project reader's corpus: every
// parameter of every record, program-table row, device parameter and layer-b field set to a
// value inside its range, so a save keeps one object per record (about 52 KB); one of them also
// with the schematic a user draws over such a structure (every block placed and captioned,
// lines, sheet texts, a background path). Mutations of these reach the parts of the reader
// that only full-size files exercise.
//
//     ktp_seed_projects fuzz/corpus/ktp
#include <cstdio>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/emulator.h"
#include "core/memory.h"
#include "core/params.h"
#include "project/archive.h"
#include "project/flowset_save.h"
#include "project/layer_objects.h"
#include "project/line.h"
#include "project/project_mapping.h"

namespace {

using namespace kt;
using namespace kt::project;

// A value strictly inside the descriptor's range, never 0, different from record to record.
float valueFor(const ParamDescriptor& d, int record, int param, int variant) {
    const float span = d.max - d.min;
    const float share = float((record * 7 + param * 3 + variant * 5) % 9 + 1) / 10.0f;
    float v = d.min + span * share;
    if (d.kind != kFloat32) v = float(int(v));
    if (v == 0.0f) v = d.max != 0.0f ? d.max : d.min;
    return v;
}

void configureEverything(int variant) {
    resetMemory();
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kCodeTables, kCodeAiCalibration, kCodeAoCalibration,
                     kCodePackageFlags}) {
        for (int r = 0; r < recordCount(code); ++r) {
            for (int p = firstParam(code); p <= lastParam(code); ++p) {
                const ParamRef ref = resolveParam(code, r, p);
                if (ref.descriptor == nullptr) continue;
                writeParam(code, r, p, valueFor(*ref.descriptor, r, p, variant));
            }
        }
    }
}

void drawSchematic(CFlowsetSave& project) {
    static const char* const kWords[] = {"Temperatura", "pieca", "Ciśnienie", "kotła", "Zawór", "wody",
                                         "Przepływ", "gazu", "Poziom", "zbiornika", "Wyłącznik", "krańcowy"};
    for (int code = 1; code <= 10; ++code) {
        for (auto& element : *project.layerArray(code)) {
            auto& block = static_cast<CLayerObject&>(*element);
            block.position = {40 + 90 * (block.channel % 12), 30 + 70 * code};
            block.label = std::string(kWords[(block.channel + code) % 12]) + " " + kWords[(block.channel * 5 + 1) % 12] +
                          " " + std::to_string(code) + "." + std::to_string(block.channel + 1);
            for (int k = 0; k < block.presentationCount(); ++k) block.presentation[k] = code * 100 + k;
        }
    }
    for (int i = 0; i < 200; ++i) {
        auto line = std::make_unique<CLine>();
        line->point1 = {10 * i, 20};
        line->point2 = {10 * i + 50, 20};
        line->point3 = {10 * i + 50, 90};
        line->point4 = {10 * i + 90, 90};
        line->integerA = i % 3;
        line->integerB = i;
        line->integerC = 0x0000FF << (8 * (i % 3));
        line->integerE = i % 2;
        line->integerH = 1;
        line->realJ = 0.25 * (i % 4);
        project.lines.push_back(std::move(line));
    }
    project.sheet.backgroundPath = "obrazy\\kotłownia główna.bmp";
    for (int t = 0; t < SheetSettings::kTexts; ++t) project.sheet.texts[t] = "Opis schematu " + std::to_string(t + 1);
    project.sheet.fonts[3].italic = 1;
    project.sheet.option = 3;
}

bool writeProject(CFlowsetSave& project, const std::string& path) {
    MemorySink sink;
    CArchive ar(sink);
    project.Serialize(ar);
    ar.flush();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(sink.bytes.data(), 1, sink.bytes.size(), f) == sink.bytes.size();
    std::printf("%s: %zu bytes\n", path.c_str(), sink.bytes.size());
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    VirtualClock clock;
    Emulator emulator(clock);
    bool ok = true;
    for (int variant = 0; variant < 2; ++variant) {
        configureEverything(variant);
        emulator.slotCodes[0] = 1 + variant;
        emulator.slotCodes[1] = 2;
        emulator.slotCodes[2] = 3 + variant;
        CFlowsetSave project;
        copyMemoryToProject(emulator, project);
        ok = writeProject(project, folder + "/full_structure_" + std::to_string(variant + 1) + ".ktp") && ok;
        if (variant == 0) {
            drawSchematic(project);
            ok = writeProject(project, folder + "/full_schematic.ktp") && ok;
        }
    }
    return ok ? 0 : 1;
}
