// Whole project files: the root object's layout, version check, failures partway, the fixture
// surviving open and save byte for byte, and the file side of saving.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/memory.h"
#include "core/params.h"
#include "fixture_project.h"
#include "project/layer_objects.h"
#include "project/line.h"
#include "project/project_file.h"
#include "project/project_mapping.h"
#include "project_test_support.h"
#include "tests/support/firmware_fixture.h"

namespace kt::project {
namespace {

using test::Bytes;
using test::readFromBytes;
using test::writeToBytes;

const std::string kFixturePath = std::string(KT_TEST_DATA) + "/project_fixture.ktp";

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int32_t int32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// Bytes of a file with eleven empty arrays: version, 11 counts, sheet settings (15 fonts of 60
// bytes, option, 17 empty texts), panel, tables, device, layer b, reserved.
constexpr size_t kSheetBytes = 15 * 60 + 4 + 17;
constexpr size_t kTailBytes = 7 * 4 + 400 * 5 * 8 + 38 * 8 + 30 * 8 + 6 * 8 + 6 * 8 + 3;
constexpr size_t kEmptyProjectBytes = 4 + 11 * 2 + kSheetBytes + kTailBytes;

TEST(ProjectFile, ANewProjectHasEmptyArraysDefaultSheetAndZeroReservedBytes) {
    CFlowsetSave fresh;
    const auto bytes = writeToBytes(fresh);
    ASSERT_EQ(bytes.size(), kEmptyProjectBytes);
    EXPECT_EQ(int32At(bytes, 0), 221);
    for (size_t a = 0; a < 11; ++a) EXPECT_EQ(bytes[4 + 2 * a] | bytes[5 + 2 * a], 0) << a;

    const size_t sheet = 26;
    for (int f = 0; f < 15; ++f) {
        const size_t at = sheet + size_t(f) * 60;
        EXPECT_EQ(int32At(bytes, at), (f == 7 || f == 11) ? -22 : -13) << f;
        EXPECT_EQ(int32At(bytes, at + 16), 400);
        const std::vector<uint8_t> flags(bytes.begin() + std::ptrdiff_t(at + 20), bytes.begin() + std::ptrdiff_t(at + 28));
        EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 0, 1, 3, 2, 1, 0}));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[at + 28]), 6), std::string("Arial\0", 6));
    }
    EXPECT_EQ(int32At(bytes, sheet + 900), 0);   // option
    for (size_t i = 0; i < 17; ++i) EXPECT_EQ(bytes[sheet + 904 + i], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ProjectFile, ALongLabelGetsTheWordLengthPrefix) {
    CFlowsetSave p;
    auto block = std::make_unique<CLayer1>();
    block->label = std::string(300, 'L');
    p.layer1.push_back(std::move(block));
    const auto bytes = writeToBytes(p);
    // version, line count, layer 1 count, class record (2+2+2+7), 184 bytes of fields.
    const size_t label = 4 + 2 + 2 + 13 + 184;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + label, bytes.begin() + label + 3),
              (std::vector<uint8_t>{0xFF, 0x2C, 0x01}));

    CFlowsetSave back;
    ASSERT_TRUE(readFromBytes(bytes, back));
    EXPECT_EQ(static_cast<CLayer1&>(*back.layer1.at(0)).label, std::string(300, 'L'));
}

TEST(ProjectFile, AnotherVersionIsRefusedWithItsNumberAndTheArraysStay) {
    auto file = writeToBytes(*test::buildFixtureProject());
    file[0] = 220;   // 220 = 0xDC: version 2.20
    auto p = test::buildFixtureProject();
    test::RecordingMessages messages;
    EXPECT_FALSE(readFromBytes(file, *p, &messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, 111);
    EXPECT_EQ(messages.shown[0].text, "Do otwarcia tego pliku należy użyć programu w wersji 2.20.xx");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Plain);
    EXPECT_EQ(p->lines.size(), 2u);
    EXPECT_EQ(p->layer1.size(), 2u);
}

TEST(ProjectFile, EveryTruncationFailsAndEmptiesTheArrays) {
    const auto full = writeToBytes(*test::buildFixtureProject());
    CFlowsetSave p;
    for (size_t length = 0; length < full.size(); ++length) {
        p.lines.push_back(std::make_unique<CLine>());
        p.layer9.push_back(std::make_unique<CLayer9>());
        const std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(length));
        ASSERT_FALSE(readFromBytes(cut, p)) << length;
        ASSERT_TRUE(p.lines.empty() && p.layer1.empty() && p.layer9.empty() && p.layerA.empty()) << length;
        // Cut after the version only the arrays' end can be missing, never a wrong version.
        if (length >= 4) {
            ASSERT_EQ(p.lastFailure, CFlowsetSave::ReadFailure::Archive) << length;
        }
    }
    EXPECT_TRUE(readFromBytes(full, p));
}

TEST(ProjectFile, ABackReferenceAndAForeignClassAreCarriedThrough) {
    // layer 1 holds a second reference to the first line and a line of its own.
    CLine line;
    line.integerA = 3;
    MemorySink sink;
    {
        CArchive ar(sink);
        ar.writeInt32(221);
        ar.writeCount(1);
        ar.writeObject(&line);   // class 1, object 2
        ar.flush();
    }
    Bytes file;
    file.raw(sink.bytes).word(2).word(0x0002).word(0x8001).raw(std::vector<uint8_t>(sink.bytes.begin() + 17, sink.bytes.end()));
    const auto rest = writeToBytes(*std::make_unique<CFlowsetSave>());
    file.raw(std::vector<uint8_t>(rest.begin() + 8, rest.end()));   // the other nine arrays and the tail

    CFlowsetSave p;
    ASSERT_TRUE(readFromBytes(file.b, p));
    ASSERT_EQ(p.layer1.size(), 2u);
    EXPECT_EQ(static_cast<CLine&>(*p.layer1[0]).integerA, 3);
    EXPECT_EQ(p.layer1[1]->GetRuntimeClass(), &CLine::classInfo);
}

class ProjectFixtureTest : public test::FirmwareTest {
protected:
    bool open(const std::string& path, test::RecordingMessages& messages) {
        return openProject(path, project, emulator, messages);
    }
    CFlowsetSave project;
};

TEST_F(ProjectFixtureTest, TheFixtureSurvivesOpenAndSaveByteForByte) {
    if (std::getenv("KT_REGENERATE_FIXTURES") != nullptr) {
        auto built = test::buildFixtureProject();
        ASSERT_TRUE(readFromBytes(writeToBytes(*built), project));
        copyProjectToMemory(project, emulator);
        emulator.powerOnReset();
        emulator.applyPackageConfiguration(PackageDirection::WindowToStructure);
        copyMemoryToProject(emulator, project);
        writeFile(kFixturePath, writeToBytes(project));
        project.clearArrays();
    }
    const auto fixture = readFile(kFixturePath);
    ASSERT_GT(fixture.size(), kEmptyProjectBytes);

    test::RecordingMessages messages;
    ASSERT_TRUE(open(kFixturePath, messages));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(project.lines.size(), 2u);
    EXPECT_EQ(static_cast<CLine&>(*project.lines[1]).realJ, 0.5);
    const auto& input = static_cast<CLayer1&>(*project.layer1.at(0));
    EXPECT_EQ(input.label, "Temperatura pieca");
    EXPECT_EQ(input.position, (Point{120, 40}));
    EXPECT_EQ(input.values[0], 1.0);
    EXPECT_EQ(project.sheet.backgroundPath, "obrazy\\tło kotłowni.bmp");
    EXPECT_EQ(project.sheet.fonts[0].weight, 700);
    EXPECT_EQ(readParam(1, 0, 6), 100.0f);
    EXPECT_EQ(readParam(1, 5, 8), 95.25f);
    EXPECT_EQ(readParam(7, 1, 14), 2.5f);
    EXPECT_EQ(readParam(0, 0, 5), 5.0f);

    const std::string out = ::testing::TempDir() + "fixture_copy.ktp";
    ASSERT_TRUE(saveProject(out, project, emulator, messages));
    EXPECT_EQ(readFile(out), fixture);
    std::remove(out.c_str());
}

TEST_F(ProjectFixtureTest, AnOpenEndsWithThePowerOnResetAndThePanelsPackages) {
    CFlowsetSave written;
    written.tables.panel = {3, 3, 7, 3, {4, 0, 3}};   // slot 1 five analog inputs, slot 3 discrete I/O
    written.tables.deviceParams[25] = 0;             // firmwareVersion, set again by the reset
    const std::string path = ::testing::TempDir() + "packages.ktp";
    writeFile(path, writeToBytes(written));
    test::RecordingMessages messages;
    ASSERT_TRUE(open(path, messages));
    EXPECT_EQ(memory.structure.device.firmwareVersion, 221);
    EXPECT_EQ(memory.structure.device.slotPackage1, 10);
    EXPECT_EQ(memory.structure.device.slotPackage2, 0);
    EXPECT_EQ(memory.structure.device.slotPackage3, 1);
    EXPECT_EQ(emulator.aiPackage, 1);       // recomputed from the packages, not taken from the file
    EXPECT_EQ(emulator.dioInPackage, 3);
    EXPECT_EQ(emulator.aoPackage, 0);
    std::remove(path.c_str());
}

TEST_F(ProjectFixtureTest, OpenFailuresShowMessage109AndLeaveTheControllerAsItWas) {
    writeParam(1, 2, 5, 33.0f);
    const auto wrongVersion = [] {
        auto b = writeToBytes(*test::buildFixtureProject());
        b[0] = 220;
        return b;
    }();
    const std::string dir = ::testing::TempDir();
    writeFile(dir + "v220.ktp", wrongVersion);
    const auto good = writeToBytes(*test::buildFixtureProject());
    writeFile(dir + "cut.ktp", std::vector<uint8_t>(good.begin(), good.end() - 1));
    ::mkdir((dir + "folder.ktp").c_str(), 0700);

    struct Case {
        std::string path;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {dir + "no_such_file.ktp", {109}},
        {dir + "folder.ktp", {109}},
        {dir + "cut.ktp", {109}},
        {dir + "v220.ktp", {111, 109}},
    };
    for (const Case& c : cases) {
        test::RecordingMessages messages;
        EXPECT_FALSE(open(c.path, messages)) << c.path;
        std::vector<int> ids;
        for (const auto& m : messages.shown) ids.push_back(m.id);
        EXPECT_EQ(ids, c.messages) << c.path;
        EXPECT_EQ(messages.shown.back().text, "Błąd w trakcie odczytywania struktury.");
        EXPECT_EQ(messages.shown.back().icon, MessageIcon::Error);
        EXPECT_EQ(readParam(1, 2, 5), 33.0f) << c.path;
    }
    std::remove((dir + "v220.ktp").c_str());
    std::remove((dir + "cut.ktp").c_str());
    ::rmdir((dir + "folder.ktp").c_str());
}

TEST_F(ProjectFixtureTest, AFailedSaveSaysSoAndLeavesTheOldFileIntact) {
    const std::string dir = ::testing::TempDir() + "save_test/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "plant.ktp";
    writeFile(path, {1, 2, 3});

    test::RecordingMessages messages;
    ASSERT_TRUE(saveProject(path, project, emulator, messages));
    EXPECT_TRUE(messages.shown.empty());
    const auto saved = readFile(path);
    EXPECT_GT(saved.size(), kEmptyProjectBytes - 1);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // A file that cannot even be created leaves the project as it was.
    const size_t loops = project.layer7.size();
    writeParam(7, 5, 14, 3.0f);
    const std::string cases[] = {dir + "missing/plant.ktp", dir, dir + "plant.ktp/x.ktp"};
    for (const std::string& bad : cases) {
        test::RecordingMessages failed;
        EXPECT_FALSE(saveProject(bad, project, emulator, failed)) << bad;
        ASSERT_EQ(failed.shown.size(), 1u) << bad;
        EXPECT_EQ(failed.shown[0].id, 112);
        EXPECT_EQ(failed.shown[0].text, "Błąd w trakcie zapisywania struktury.");
        EXPECT_EQ(failed.shown[0].icon, MessageIcon::Error);
    }
    EXPECT_EQ(project.layer7.size(), loops);
    EXPECT_EQ(readFile(path), saved);
    std::filesystem::remove_all(dir);
}

TEST_F(ProjectFixtureTest, AWriteErrorMidwayLeavesTheOldFileIntact) {
    // A file-size limit below the project's size makes the write fail after the first buffers.
    const std::string dir = ::testing::TempDir() + "full_test/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "plant.ktp";
    writeFile(path, {9, 9, 9});

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 5000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    test::RecordingMessages messages;
    const bool ok = saveProject(path, project, emulator, messages);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, 112);
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{9, 9, 9}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kt::project
