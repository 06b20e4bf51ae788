// Siblings are found in the program's own folder first, then along PATH; only plain names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/program_folder.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kt_program_folder_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"own", "path1", "path2"}) fs::create_directories(root / d);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path file(const char* dir, const char* name, bool executable) {
        const fs::path p = root / dir / name;
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), executable ? 0755 : 0644);
        return p;
    }
    std::string path() const { return (root / "path1").string() + "::" + (root / "path2").string(); }
    fs::path root;
};

TEST_F(ProgramFolder, TheOwnFolderComesBeforeThePath) {
    file("path1", "kt350sim", true);
    const fs::path own = file("own", "kt350sim", true);
    EXPECT_EQ(findProgram("kt350sim", root / "own", path().c_str()), own);
}

TEST_F(ProgramFolder, ThePathIsSearchedInOrderForExecutableFilesOnly) {
    file("own", "regscope", false);      // not executable: passed over
    file("path1", "regscope", false);
    const fs::path second = file("path2", "regscope", true);
    fs::create_directories(root / "path1" / "flowset");   // a folder of that name is no program
    EXPECT_EQ(findProgram("regscope", root / "own", path().c_str()), second);
    EXPECT_EQ(findProgram("flowset", root / "own", path().c_str()), std::nullopt);
    EXPECT_EQ(findProgram("regscope", root / "own", nullptr), std::nullopt);
}

TEST_F(ProgramFolder, OnlyPlainNamesAreLookedUp) {
    file("own", "kt350sim", true);
    for (const char* name : {"", "../own/kt350sim", "own/kt350sim", "/bin/sh"})
        EXPECT_EQ(findProgram(name, root / "own", "/bin:/usr/bin"), std::nullopt) << name;
    EXPECT_EQ(findInFolder("../own/kt350sim", root / "own"), std::nullopt);
}

TEST_F(ProgramFolder, ModulesAreFoundInTheFolderAsFiles) {
    const fs::path module = file("own", "dovidezoz_en.so", false);
    EXPECT_EQ(findInFolder("dovidezoz_en.so", root / "own"), module);
    EXPECT_EQ(findInFolder("regscope_en.so", root / "own"), std::nullopt);
    // the running test program knows its own folder
    EXPECT_TRUE(fs::exists(programFolder() / "platform_tests"));
}

}  // namespace
}  // namespace kt
