// Moving a project between the file's objects and the controller memory: which objects a save
// keeps, how an open rounds, limits and clears.
#include <gtest/gtest.h>

#include <limits>

#include "core/memory.h"
#include "core/params.h"
#include "project/layer_objects.h"
#include "project/project_mapping.h"
#include "project_test_support.h"
#include "tests/support/firmware_fixture.h"

namespace kt::project {
namespace {

class MappingTest : public test::FirmwareTest {
protected:
    CLayerObject* objectFor(int layerCode, int channel) {
        for (auto& o : *project.layerArray(layerCode)) {
            auto* block = dynamic_cast<CLayerObject*>(o.get());
            if (block != nullptr && block->channel == channel) return block;
        }
        return nullptr;
    }
    CFlowsetSave project;
};

TEST_F(MappingTest, AllZeroMemoryGivesElevenEmptyArrays) {
    resetMemory();
    copyMemoryToProject(emulator, project);
    for (int code = 1; code <= 10; ++code) EXPECT_TRUE(project.layerArray(code)->empty()) << code;
    EXPECT_TRUE(project.lines.empty());
}

TEST_F(MappingTest, SaveWritesOneObjectPerNonZeroRecordInRecordOrder) {
    resetMemory();
    writeParam(7, 6, 14, 2.5f);   // loop 7's kp
    writeParam(7, 2, 1, 1.0f);
    writeParam(5, 14, 13, 3.0f);  // layer 5's last record
    writeParam(10, 17, 7, 4.0f);
    copyMemoryToProject(emulator, project);
    ASSERT_EQ(project.layer7.size(), 2u);
    EXPECT_EQ(static_cast<CLayerObject&>(*project.layer7[0]).channel, 2);
    EXPECT_EQ(static_cast<CLayerObject&>(*project.layer7[1]).channel, 6);
    EXPECT_EQ(objectFor(7, 6)->values[14], 2.5);
    EXPECT_EQ(objectFor(5, 14)->values[13], 3.0);
    EXPECT_EQ(objectFor(10, 17)->values[7], 4.0);
    EXPECT_EQ(project.layer5.size(), 1u);
    EXPECT_TRUE(project.layer3.empty());
}

TEST_F(MappingTest, SaveDropsZeroedObjectsUnlessPlacedOrCaptioned) {
    resetMemory();
    for (int c : {0, 1, 2}) writeParam(1, c, 6, 50.0f);
    copyMemoryToProject(emulator, project);
    ASSERT_EQ(project.layer1.size(), 3u);
    objectFor(1, 0)->label = "Przepływ";
    objectFor(1, 1)->position = {5, 0};
    objectFor(1, 2)->values[0] = 9.0;   // not a parameter: no reason to keep the object
    for (int c : {0, 1, 2}) writeParam(1, c, 6, 0.0f);
    copyMemoryToProject(emulator, project);
    ASSERT_EQ(project.layer1.size(), 2u);
    EXPECT_EQ(objectFor(1, 0)->values[6], 0.0);
    EXPECT_NE(objectFor(1, 1), nullptr);
    EXPECT_EQ(objectFor(1, 2), nullptr);
}

TEST_F(MappingTest, OpenRoundsHalvesAwayFromZeroAndLimitsToTheMaximum) {
    struct Case {
        int layer, param;
        double stored;
        float opened;
    };
    const Case cases[] = {
        {1, 17, 12.5, 13.0f},     // int16 tableStart
        {1, 17, -12.5, -13.0f},
        {1, 17, 12.49, 12.0f},
        {1, 17, 1000.0, 400.0f},  // above the maximum of 400
        {1, 4, 12.5, 13.0f},      // int8 filterTime
        {1, 4, -12.5, -13.0f},
        {1, 4, 300.0, 127.0f},
        {1, 5, 12345.0, 9999.0f},   // float pvMin: limited to 9999
        {1, 5, -5000.0, -5000.0f},  // below the minimum of -999 stays
        {1, 5, 0.1, 0.1f},
        {1, 5, -1e300, -std::numeric_limits<float>::infinity()},  // beyond the float range: no undefined conversion
    };
    for (const Case& c : cases) {
        project.clearArrays();
        auto block = std::make_unique<CLayer1>();
        block->channel = 3;
        block->values[c.param] = c.stored;
        project.layer1.push_back(std::move(block));
        copyProjectToMemory(project, emulator);
        EXPECT_EQ(readParam(c.layer, 3, c.param), c.opened) << c.param << " " << c.stored;
    }
}

TEST_F(MappingTest, OpenTruncatesDeviceParamsAndTableRowsAndTakesLow16BitsOfLayerB) {
    ControllerTables& t = project.tables;
    t.deviceParams[5] = 12.9;
    t.deviceParams[6] = -12.9;
    t.tableRows[7][0] = 1.25;
    t.tableRows[7][4] = 12.9;
    t.aiRanges[2][1] = 0x12345678;
    t.packageFlags[1][0] = 65535;
    t.packageFlags[1][1] = 70000;
    copyProjectToMemory(project, emulator);
    EXPECT_EQ(memory.structure.device.networkAddress, 12);
    EXPECT_EQ(memory.structure.device.interFrameDelay, -12);
    EXPECT_EQ(memory.structure.tableRows[7].rowValue, 1.25f);
    EXPECT_EQ(memory.structure.tableRows[7].rowRsb, 12);
    EXPECT_EQ(memory.structure.aiCalibration[2].rawMax, 0x5678);
    EXPECT_EQ(memory.structure.packageFlags[1].flag1, -1);
    EXPECT_EQ(memory.structure.packageFlags[1].flag2, 70000 & 0xFFFF);
}

TEST_F(MappingTest, AFlagOfMinusOneIsWrittenAs65535AndReadsBackAsMinusOne) {
    memory.structure.packageFlags[4].flag1 = -1;
    memory.structure.aoCalibration[5].rawMax = 65000;
    copyMemoryToProject(emulator, project);
    const auto bytes = test::writeToBytes(project);
    // The flag pairs are the last 48 bytes before the three reserved ones.
    const size_t flag = bytes.size() - 3 - 48 + 4 * 8;
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + std::ptrdiff_t(flag), bytes.begin() + std::ptrdiff_t(flag) + 4)),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00}));
    memory.structure.packageFlags[4].flag1 = 0;
    memory.structure.aoCalibration[5].rawMax = 0;
    CFlowsetSave reopened;
    ASSERT_TRUE(test::readFromBytes(bytes, reopened));
    EXPECT_EQ(reopened.tables.packageFlags[4][0], 65535);
    copyProjectToMemory(reopened, emulator);
    EXPECT_EQ(memory.structure.packageFlags[4].flag1, -1);
    EXPECT_EQ(memory.structure.aoCalibration[5].rawMax, 65000);
}

TEST_F(MappingTest, RecordsAbsentFromTheFileOpenAsZeroWithTheAlarmWordsCleared) {
    writeParam(1, 10, 6, 80.0f);
    writeParam(7, 0, 14, 3.0f);
    writeParam(9, 5, 4, 20.0f);
    memory.structure.inputChannels[10].x1 = 0.7f;
    memory.structure.inputChannels[10].filtered = 0.6f;
    memory.structure.inputChannels[10].status = kStatusValid;
    memory.alarmWords[17] = 0x5;
    memory.alarmLatched[240] = 0x80000000u;
    memory.projectReserved[1] = 7;

    auto only = std::make_unique<CLayer1>();
    only->channel = 2;
    only->values[6] = 10.0;
    project.layer1.push_back(std::move(only));
    copyProjectToMemory(project, emulator);

    EXPECT_EQ(readParam(1, 2, 6), 10.0f);
    EXPECT_EQ(readParam(1, 10, 6), 0.0f);
    EXPECT_EQ(readParam(7, 0, 14), 0.0f);
    EXPECT_EQ(readParam(9, 5, 4), 0.0f);
    EXPECT_EQ(memory.structure.inputChannels[10].x1, 0.0f);
    EXPECT_EQ(memory.structure.inputChannels[10].filtered, 0.0f);
    EXPECT_EQ(memory.structure.inputChannels[10].status, 0);
    for (int s = 0; s < kAlarmSlots; ++s) {
        EXPECT_EQ(memory.alarmWords[s], 0u);
        EXPECT_EQ(memory.alarmLatched[s], 0u);
    }
    EXPECT_EQ(memory.projectReserved[1], 0);
}

TEST_F(MappingTest, ObjectsOutsideTheirLayerAreIgnoredByOpenAndKeptBySave) {
    for (int32_t channel : {-1, 62, INT32_MAX, INT32_MIN}) {
        auto stray = std::make_unique<CLayer1>();
        stray->channel = channel;
        for (double& v : stray->values) v = 1.0;
        project.layer1.push_back(std::move(stray));
    }
    auto foreign = std::make_unique<CLayer7>();   // a loop object among the inputs
    foreign->channel = 0;
    for (double& v : foreign->values) v = 2.0;
    project.layer1.push_back(std::move(foreign));
    copyProjectToMemory(project, emulator);
    for (int c = 0; c < kInputChannels; ++c)
        for (int p = 1; p <= 20; ++p) ASSERT_EQ(readParam(1, c, p), 0.0f) << c << " " << p;
    for (int p = 1; p <= 66; ++p) ASSERT_EQ(readParam(7, 0, p), 0.0f) << p;   // the loop object went nowhere

    copyMemoryToProject(emulator, project);
    EXPECT_EQ(project.layer1.size(), 5u);   // never matched to a record, so never dropped
}

TEST_F(MappingTest, PanelStateAndReservedBytesTravelWithTheProject) {
    emulator.slotCodes[0] = 4;
    emulator.slotCodes[1] = 0;
    emulator.slotCodes[2] = 3;
    emulator.aiPackage = 1;
    memory.projectReserved[0] = 0xA5;
    copyMemoryToProject(emulator, project);
    EXPECT_EQ(project.tables.panel.slotCodes[0], 4);
    EXPECT_EQ(project.tables.reserved[0], 0xA5);

    emulator.slotCodes[0] = 1;
    memory.projectReserved[0] = 0;
    copyProjectToMemory(project, emulator);
    EXPECT_EQ(emulator.slotCodes[0], 4);
    EXPECT_EQ(emulator.slotCodes[1], 0);
    EXPECT_EQ(memory.projectReserved[0], 0xA5);
}

}  // namespace
}  // namespace kt::project
