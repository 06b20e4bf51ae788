// The fixture project: a schematic with lines, captions, positions, presentation integers,
// fonts and a background path over a small configuration. tests/data/project_fixture.ktp is
// this project after one open and save through the emulator (so it is what a save writes);
// run project_tests with KT_REGENERATE_FIXTURES=1 to write it and the faulty files below again.
#pragma once

#include <memory>

#include "project/flowset_save.h"
#include "project/layer_objects.h"
#include "project/line.h"

namespace kt::test {

inline std::unique_ptr<project::CFlowsetSave> buildFixtureProject() {
    using namespace project;
    auto p = std::make_unique<CFlowsetSave>();

    for (int i = 0; i < 2; ++i) {
        auto line = std::make_unique<CLine>();
        line->point1 = {10 + i, 20};
        line->point2 = {110, 20 + i};
        line->point3 = {-5, 7};
        line->point4 = {0, 300};
        line->integerA = 1;
        line->integerB = i;
        line->integerC = 0x00FF00;
        line->integerE = 2;
        line->valueF = {3, 4};
        line->valueG = {-1, -2};
        line->integerH = 9;
        line->realJ = 0.25 * (i + 1);
        p->lines.push_back(std::move(line));
    }

    auto input = std::make_unique<CLayer1>();
    input->channel = 0;
    input->values[0] = 1.0;   // the schematic's own value, carried as read
    input->values[4] = 3;     // filterTime
    input->values[5] = 0;     // pvMin
    input->values[6] = 100;   // pvMax
    input->values[7] = 10.5;  // alarmL1
    input->presentation[0] = 7;
    input->position = {120, 40};
    input->label = "Temperatura pieca";
    p->layer1.push_back(std::move(input));

    auto second = std::make_unique<CLayer1>();
    second->channel = 5;
    second->values[8] = 95.25;   // alarmH1
    p->layer1.push_back(std::move(second));

    auto captioned = std::make_unique<CLayer2>();   // all zero, kept for its caption
    captioned->channel = 3;
    captioned->label = "Wyłącznik krańcowy";
    p->layer2.push_back(std::move(captioned));

    auto loop = std::make_unique<CLayer7>();
    loop->channel = 1;
    loop->values[7] = 50.0;   // pvMax
    loop->values[14] = 2.5;   // kp
    loop->values[15] = 30.0;  // ti
    loop->presentation[0] = 1;
    loop->presentation[1] = 2;
    loop->presentation[2] = 3;
    loop->position = {300, 200};
    loop->label = "Pętla 2";
    p->layer7.push_back(std::move(loop));

    auto logic = std::make_unique<CLayerA>();
    logic->channel = 0;
    logic->values[7] = 2;   // logicFunction
    logic->presentation[2] = -4;
    p->layerA.push_back(std::move(logic));

    LogFont& font = p->sheet.fonts[0];
    font = LogFont{};
    font.weight = 700;
    font.italic = 1;
    const char face[] = "Courier New";
    std::copy(face, face + sizeof face, font.faceName);
    p->sheet.fonts[14].height = -16;
    p->sheet.option = 5;
    p->sheet.backgroundPath = "obrazy\\tło kotłowni.bmp";
    p->sheet.texts[0] = "Schemat kotłowni";
    p->sheet.texts[15] = "wersja 1";

    ControllerTables& t = p->tables;
    t.panel = {1, 1, 1, 1, {1, 2, 3}};
    t.tableRows[0][0] = 20;
    t.tableRows[0][1] = 1.5;
    t.tableRows[0][2] = 60;
    t.tableRows[0][4] = 12;
    t.tableRows[399][0] = -7.5;
    t.deviceParams[5] = 5;    // networkAddress
    t.deviceParams[23] = 2;   // brightness
    t.aiRanges[0][0] = 100;
    t.aiRanges[0][1] = 60000;
    t.aoRanges[5][1] = 4095;
    t.packageFlags[0][0] = 65535;
    t.packageFlags[0][1] = 3;
    t.reserved[0] = 0xA5;
    t.reserved[2] = 0x5A;
    return p;
}

// Two files no schematic program writes, each the fixture with one fault (a reader must refuse
// them): tests/data/project_foreign_class.ktp has a line among the layer 1 blocks, and
// tests/data/project_channel_outside.ktp a loop object for a ninth loop.
inline std::unique_ptr<project::CFlowsetSave> buildForeignClassProject() {
    auto p = buildFixtureProject();
    p->layer1.push_back(std::make_unique<project::CLine>());
    return p;
}

inline std::unique_ptr<project::CFlowsetSave> buildChannelOutsideProject() {
    auto p = buildFixtureProject();
    static_cast<project::CLayerObject&>(*p->layer7.at(0)).channel = 8;
    return p;
}

}  // namespace kt::test
