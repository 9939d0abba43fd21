// The files carried as resources and written into the program folder. The
// test program carries the program's own compressed files.
#include "app/AttachedFiles.h"
#include "framework/Seams.h"
#include "resources/AttachedFileIds.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadFileText;

// Each test gets its own root with Program, Temp and Common folders below it. SetUp points the
// temporary and shared-settings lookups at them, so extraction works in folders that start empty.
// The process id in the name keeps two test runs on one machine apart.
class Attached : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::MakeTempFolder("qs attached " + std::to_string(GetCurrentProcessId()));
        program = root + "Program\\";
        temporary = root + "Temp\\";
        common = root + "Common\\";
        // CreateDirectoryA makes a single level, so root has to exist before this loop. The names
        // end in a backslash because the tests append file names by plain concatenation.
        for (const std::string& folder : {program, temporary, common}) CreateDirectoryA(folder.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::Temporary, temporary);
        fw::SetFolderOverride(fw::Folder::CommonAppData, common);
    }
    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::Temporary, std::string());
        fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
        testsupport::RemoveFolder(root);
    }

    // The fixed name the expansion uses in the temporary folder.
    std::string FixedTemporary() const { return temporary + "_ux1.tmp"; }
    // The expected content is read from the test program's own folder, so the built files must lie
    // there when the tests run.
    static std::string Built(const std::string& name) { return ReadFileText(testsupport::ProgramFolder() + name); }

    std::string root, program, temporary, common;
};

TEST_F(Attached, EveryFileIsWrittenAsTheBuildMadeIt) {
    EXPECT_TRUE(ExtractAttachedFiles(program));
    size_t count = 0;
    const AttachedFile* table = AttachedFileTable(count);
    // The number is fixed here, so a file added to the table needs this line changed too. The
    // assertion ends the test before the loop relies on a wrong count.
    ASSERT_EQ(6u, count);
    for (size_t i = 0; i < count; ++i) {
        const std::string written = ReadFileText(program + table[i].fileName);
        // Two empty texts would compare equal on the next line, so the written file must first be
        // shown to have content.
        EXPECT_FALSE(written.empty()) << table[i].fileName;
        // EXPECT_EQ would print both contents on failure, and some of these files are whole
        // libraries.
        EXPECT_TRUE(written == Built(table[i].fileName)) << table[i].fileName;
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(FixedTemporary().c_str()));
    // The shared settings folder exists before anything else runs.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((common + "Corvana").c_str()));
}

TEST_F(Attached, AMissingResourceWritesNothing) {
    EXPECT_FALSE(ExtractAttachedFile(999, program + "nothing.txt"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((program + "nothing.txt").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(FixedTemporary().c_str()));
}

TEST_F(Attached, ALeftoverTemporaryFileFailsOneFileAndIsRemoved) {
    // The expansion uses one fixed temporary name, so a file already there fails the first
    // extraction. That failure must also clear the file away, or the second extraction below would
    // fail in the same manner.
    ASSERT_TRUE(testsupport::WriteFileText(FixedTemporary(), "left over"));
    EXPECT_FALSE(ExtractAttachedFile(IDR_ATTACHED_COUNTRY, program + "Country.dat"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((program + "Country.dat").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(FixedTemporary().c_str()));
    EXPECT_TRUE(ExtractAttachedFile(IDR_ATTACHED_COUNTRY_ALIASES, program + "country-aliases.txt"));
    EXPECT_TRUE(ReadFileText(program + "country-aliases.txt") == Built("country-aliases.txt"));
}

TEST_F(Attached, ATargetInUseKeepsTheCopyAlreadyThere) {
    const std::string target = program + "zonekit.dll";
    ASSERT_TRUE(testsupport::WriteFileText(target, "the copy already there"));
    // Held without sharing, as a running process holds a loaded library.
    HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // If the open failed, nothing would block the target and the refusal below would prove
    // nothing.
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(ExtractAttachedFile(IDR_ATTACHED_ZONEKIT, target));
    // Share mode 0 shuts out other opens as well, so the handle must be closed before the content
    // is read back.
    CloseHandle(held);
    EXPECT_EQ("the copy already there", ReadFileText(target));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((target + ".new").c_str()));

    // The others are still written.
    EXPECT_TRUE(ExtractAttachedFiles(program));
    EXPECT_TRUE(ReadFileText(program + "ratekit.dll") == Built("ratekit.dll"));
}

TEST_F(Attached, AnEarlierCopyIsReplacedWhole) {
    const std::string target = program + "zonedata.txt";
    // If zonedata.txt is shorter than 3,000,000 bytes, an overwrite without truncation would leave
    // a tail of x and fail the comparison.
    ASSERT_TRUE(testsupport::WriteFileText(target, std::string(3000000, 'x')));
    EXPECT_TRUE(ExtractAttachedFile(IDR_ATTACHED_ZONEDATA, target));
    EXPECT_TRUE(ReadFileText(target) == Built("zonedata.txt"));
}

}  // namespace
