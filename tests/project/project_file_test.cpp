// Whole project files: the root object's layout, version check, failures partway and what they
// leave behind, elements that do not belong, the fixture surviving open and save byte for byte,
// and the file side of saving.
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

TEST(ProjectFile, EveryTruncationFailsAndKeepsTheLastGoodProject) {
    const auto full = writeToBytes(*test::buildFixtureProject());
    CFlowsetSave p;
    ASSERT_TRUE(readFromBytes(full, p));
    for (size_t length = 0; length < full.size(); ++length) {
        const std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(length));
        ASSERT_FALSE(readFromBytes(cut, p)) << length;
        // Cut after the version only the arrays' end can be missing, never a wrong version.
        if (length >= 4) {
            ASSERT_EQ(p.lastFailure, CFlowsetSave::ReadFailure::Archive) << length;
        }
        // Arrays, sheet settings and tables all stay those of the good file.
        ASSERT_EQ(p.lines.size(), 2u) << length;
        ASSERT_EQ(writeToBytes(p), full) << length;
    }
    EXPECT_TRUE(readFromBytes(full, p));
}

// A file of the eleven arrays as write() puts them (version first), followed by the default
// sheet settings and tables.
template <typename F>
std::vector<uint8_t> fileWithArrays(F&& write) {
    MemorySink sink;
    {
        CArchive ar(sink);
        ar.writeInt32(221);
        write(ar);
        ar.flush();
    }
    CFlowsetSave empty;
    const auto tail = writeToBytes(empty);
    Bytes file;
    file.raw(sink.bytes).raw(std::vector<uint8_t>(tail.begin() + 4 + 11 * 2, tail.end()));
    return file.b;
}

void emptyArrays(CArchive& ar, int n) {
    for (int i = 0; i < n; ++i) ar.writeCount(0);
}

TEST(ProjectFile, ElementsOfAnotherClassAndChannelsOutsideTheLayerAreRefused) {
    CLine line;
    line.integerA = 3;
    auto input = [](int32_t channel) {
        CLayer1 o;
        o.channel = channel;
        o.label = "wejście";
        return o;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool reads;
        ArchiveErrorCode error;
    };
    const Case cases[] = {
        {"a second reference and a null among the lines",
         fileWithArrays([&](CArchive& ar) {
             ar.writeCount(3);
             ar.writeObject(&line);   // class 1, object 2
             ar.writeWord(0x0002);
             ar.writeWord(0x0000);
             emptyArrays(ar, 10);
         }),
         true, ArchiveErrorCode::EndOfFile},
        {"a line among the inputs",
         fileWithArrays([&](CArchive& ar) {
             ar.writeCount(0);
             ar.writeCount(1);
             ar.writeObject(&line);
             emptyArrays(ar, 9);
         }),
         false, ArchiveErrorCode::WrongClass},
        {"a line of the line array, referred to again among the inputs",
         fileWithArrays([&](CArchive& ar) {
             ar.writeCount(1);
             ar.writeObject(&line);
             ar.writeCount(1);
             ar.writeWord(0x0002);
             emptyArrays(ar, 9);
         }),
         false, ArchiveErrorCode::WrongClass},
        {"an input in the class index form among the discrete inputs",
         fileWithArrays([&](CArchive& ar) {
             const CLayer1 first = input(0), second = input(1);
             ar.writeCount(0);
             ar.writeCount(1);
             ar.writeObject(&first);
             ar.writeCount(1);
             ar.writeObject(&second);   // 0x8001
             emptyArrays(ar, 8);
         }),
         false, ArchiveErrorCode::WrongClass},
        {"the last input", fileWithArrays([&](CArchive& ar) {
             const CLayer1 o = input(61);
             ar.writeCount(0);
             ar.writeCount(1);
             ar.writeObject(&o);
             emptyArrays(ar, 9);
         }),
         true, ArchiveErrorCode::EndOfFile},
    };
    for (const Case& c : cases) {
        CFlowsetSave p;
        EXPECT_EQ(readFromBytes(c.file, p), c.reads) << c.what;
        if (!c.reads) {
            EXPECT_EQ(p.lastFailure, CFlowsetSave::ReadFailure::Archive) << c.what;
            EXPECT_EQ(p.lastError, c.error) << c.what;
        }
    }

    // Channels one past each layer's records and below zero, for every layer's class.
    for (int code = 1; code <= 10; ++code) {
        auto object = createLayerObject(code);
        for (int32_t channel : {object->shape().records, -1, INT32_MIN, INT32_MAX}) {
            object->channel = channel;
            CFlowsetSave built;
            built.layerArray(code)->push_back(object->clone());
            CFlowsetSave p;
            EXPECT_FALSE(readFromBytes(writeToBytes(built), p)) << code << " " << channel;
            EXPECT_EQ(p.lastError, ArchiveErrorCode::ChannelOutOfRange) << code << " " << channel;
        }
        object->channel = object->shape().records - 1;
        CFlowsetSave built;
        built.layerArray(code)->push_back(object->clone());
        CFlowsetSave p;
        EXPECT_TRUE(readFromBytes(writeToBytes(built), p)) << code;
    }
}

TEST(ProjectFile, TheFaultyDataFilesAreTheFixtureWithOneFaultEach) {
    struct Case {
        const char* name;
        std::unique_ptr<CFlowsetSave> (*build)();
        ArchiveErrorCode error;
    };
    const Case cases[] = {
        {"project_foreign_class.ktp", &test::buildForeignClassProject, ArchiveErrorCode::WrongClass},
        {"project_channel_outside.ktp", &test::buildChannelOutsideProject, ArchiveErrorCode::ChannelOutOfRange},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(KT_TEST_DATA) + "/" + c.name;
        const auto built = writeToBytes(*c.build());
        if (std::getenv("KT_REGENERATE_FIXTURES") != nullptr) writeFile(path, built);
        EXPECT_EQ(readFile(path), built) << c.name;
        CFlowsetSave p;
        EXPECT_FALSE(readProjectFile(path, p, nullptr)) << c.name;
        EXPECT_EQ(p.lastError, c.error) << c.name;
    }
}

TEST(ProjectFile, NullReferencesAreBoundedLikeSecondReferences) {
    // Nulls spread over the arrays count together: as many as one array's word count holds read,
    // one more is not a schematic's file.
    auto nulls = [](uint32_t inLines, uint32_t inLayer1) {
        return fileWithArrays([&](CArchive& ar) {
            ar.writeCount(inLines);
            for (uint32_t i = 0; i < inLines; ++i) ar.writeObject(nullptr);
            ar.writeCount(inLayer1);
            for (uint32_t i = 0; i < inLayer1; ++i) ar.writeObject(nullptr);
            emptyArrays(ar, 9);
        });
    };
    CFlowsetSave p;
    ASSERT_TRUE(readFromBytes(nulls(0xFFFE - 5, 5), p));
    EXPECT_EQ(p.lines.size(), 0xFFFEu - 5);
    EXPECT_EQ(p.layer1.size(), 5u);
    EXPECT_FALSE(readFromBytes(nulls(0xFFFE - 5, 6), p));
    EXPECT_EQ(p.lastError, ArchiveErrorCode::TooManyNulls);
    EXPECT_EQ(p.lines.size(), 0xFFFEu - 5);   // the last good project stays
}

TEST(ProjectFile, TheLargestProjectReadsAndAnythingLargerIsRefusedUnread) {
    // Every record's object with the longest caption a word prefix carries, as many lines as a
    // word count carries, every sheet text that long: the largest project there can be.
    CFlowsetSave largest;
    const std::string caption(0xFFFD, 'c');
    for (int code = 1; code <= 10; ++code) {
        for (int r = 0; r < kLayerShapes[code - 1].records; ++r) {
            auto block = createLayerObject(code);
            block->channel = r;
            block->position = {r, code};
            block->label = caption;
            largest.layerArray(code)->push_back(std::move(block));
        }
    }
    for (int i = 0; i < 0xFFFE; ++i) largest.lines.push_back(std::make_unique<CLine>());
    largest.sheet.backgroundPath = caption;
    for (std::string& text : largest.sheet.texts) text = caption;
    const auto bytes = writeToBytes(largest);
    EXPECT_LE(bytes.size(), maxProjectFileBytes());
    EXPECT_GT(bytes.size(), maxProjectFileBytes() / 100 * 98);   // and the bound is not loose
    CFlowsetSave read;
    ASSERT_TRUE(readFromBytes(bytes, read));
    EXPECT_EQ(read.layer7.size(), 8u);

    // One byte more than the bound is refused before a byte of it is read: a source that would
    // deliver nothing fails on its size alone.
    struct EmptyButLarge : ByteSource {
        size_t read(uint8_t*, size_t) override { ADD_FAILURE() << "read"; return 0; }
        uint64_t size() const override { return maxProjectFileBytes() + 1; }
    } huge;
    CArchive ar(huge);
    read.Serialize(ar);
    EXPECT_FALSE(read.loadedOk);
    EXPECT_EQ(read.lastError, ArchiveErrorCode::FileTooLarge);
    EXPECT_EQ(read.layer7.size(), 8u);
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
        {std::string(KT_TEST_DATA) + "/project_foreign_class.ktp", {109}},
        {std::string(KT_TEST_DATA) + "/project_channel_outside.ktp", {109}},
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

TEST_F(ProjectFixtureTest, AFailedOpenKeepsTheSchematicOfTheLastGoodFileForTheNextSave) {
    const auto fixture = readFile(kFixturePath);
    const std::string dir = ::testing::TempDir();
    writeFile(dir + "fixture_cut.ktp", std::vector<uint8_t>(fixture.begin(), fixture.end() - 100));
    auto wrongVersion = fixture;
    wrongVersion[0] = 220;
    writeFile(dir + "fixture_v220.ktp", wrongVersion);
    const std::string failing[] = {
        dir + "fixture_cut.ktp",
        dir + "fixture_v220.ktp",
        dir + "no_such_file.ktp",
        std::string(KT_TEST_DATA) + "/project_foreign_class.ktp",
        std::string(KT_TEST_DATA) + "/project_channel_outside.ktp",
    };
    const std::string out = dir + "after_failed_open.ktp";
    for (const std::string& path : failing) {
        test::RecordingMessages messages;
        ASSERT_TRUE(open(kFixturePath, messages));
        ASSERT_FALSE(open(path, messages)) << path;
        EXPECT_EQ(messages.shown.back().id, 109) << path;

        ASSERT_EQ(project.lines.size(), 2u) << path;
        EXPECT_EQ(static_cast<CLine&>(*project.lines[0]).point1, (Point{10, 20})) << path;
        const auto& input = static_cast<CLayer1&>(*project.layer1.at(0));
        EXPECT_EQ(input.label, "Temperatura pieca") << path;
        EXPECT_EQ(input.position, (Point{120, 40})) << path;
        EXPECT_EQ(project.sheet.backgroundPath, "obrazy\\tło kotłowni.bmp") << path;
        EXPECT_EQ(project.sheet.texts[0], "Schemat kotłowni") << path;

        // Nothing of the failed file reached the controller or the project: the save writes
        // the good file again.
        ASSERT_TRUE(saveProject(out, project, emulator, messages)) << path;
        EXPECT_EQ(readFile(out), fixture) << path;
    }
    std::remove(out.c_str());
    std::remove((dir + "fixture_cut.ktp").c_str());
    std::remove((dir + "fixture_v220.ktp").c_str());
}

TEST_F(ProjectFixtureTest, A400MegabyteFileOfZeroReferencesIsRefused) {
    // A project version and then 400 MB of zeros (null references): message 109, the
    // controller as it was. The file is sparse, so it costs the disk nothing.
    ASSERT_TRUE(open(kFixturePath, *std::make_unique<test::RecordingMessages>()));
    const std::string path = ::testing::TempDir() + "zeros_" + std::to_string(::getpid()) + ".ktp";
    {
        std::ofstream out(path, std::ios::binary);
        const auto head = Bytes{}.i32(221).word(0xFFFF).dword(200'000'000).b;
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    }
    std::filesystem::resize_file(path, 400'000'000);
    test::RecordingMessages messages;
    EXPECT_FALSE(open(path, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, 109);
    EXPECT_EQ(project.lastError, ArchiveErrorCode::FileTooLarge);
    EXPECT_EQ(readParam(1, 0, 6), 100.0f);
    EXPECT_EQ(project.lines.size(), 2u);
    std::remove(path.c_str());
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
