/*
 * Checks three things with GoogleTest: the printf-style formatter, the Wine environment the tests
 * run in, and the replaceable hooks for message boxes, the clock and folders. The hook tests
 * compare each default with what Windows itself reports, using the small helpers in the unnamed
 * namespace. Each hook or override is program-wide state, so a test that sets one clears it again
 * before it ends, and later tests see the real behaviour.
 */
#include "framework/Format.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

TEST(Format, FormatsLikePrintf) {
    // 1.005 has no exact binary form and lies slightly below its decimal value, so the added
    // 0.0001 makes rounding up to 1.01 certain.
    EXPECT_EQ(fw::Format("%0.2f", 1.005 + 0.0001), "1.01");
    // The percent sign arrives in an argument, not in the format string, so it must come out
    // untouched.
    EXPECT_EQ(fw::Format("[%s] %s", "12:00:00", "100%"), "[12:00:00] 100%");
    EXPECT_EQ(fw::Format("%s", ""), "");
}

TEST(Format, LongTextIsNotCut) {
    std::string big(5000, 'x');
    // 5000 letters plus the two angle brackets make 5002.
    EXPECT_EQ(fw::Format("<%s>", big.c_str()).size(), 5002u);
}

TEST(Platform, RunsUnderWineWithAnsiCodePage1252) {
    EXPECT_EQ(GetACP(), 1252u);
    using WineVersion = const char* (*)();
    auto version = reinterpret_cast<WineVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    // An assertion that stops the test, because the next line calls through this pointer.
    ASSERT_NE(version, nullptr) << "the test programs are meant to run under Wine";
    std::printf("running under Wine %s\n", version());
}

#include "framework/Seams.h"

#include <cstdlib>
#include <strings.h>

namespace {

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so a missing path
    // would pass as a folder without the first check.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Takes copies because it rewrites both paths to one form before comparing: "Z:/a/b" and "z:\a\b\"
// both end in one backslash and then match without regard to case.
bool SameFolder(std::string a, std::string b) {
    for (std::string* p : {&a, &b}) {
        for (char& c : *p)
            if (c == '/') c = '\\';
        if (p->empty() || p->back() != '\\') *p += '\\';
    }
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so callers can't tell it from one set to nothing.
    return value ? value : "";
}

// Seconds since 1970 read from the system's file-time clock.
long long SystemSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    // File time counts 100-nanosecond ticks from 1601: dividing by ten million gives seconds, and
    // the subtraction moves the start to 1970.
    return static_cast<long long>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
}

}  // namespace

TEST(Seams, MessageBoxHookAnswersAndCanBeRemoved) {
    std::string seen;
    // The lambda holds a reference to the local string, so the hook must be removed before this
    // test returns.
    fw::SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT) {
        seen = caption + ":" + text;
        return IDYES;
    });
    EXPECT_EQ(fw::ShowMessage(nullptr, "Really?", "Corvana Quenloft Shipper", MB_YESNO), IDYES);
    EXPECT_EQ(seen, "Corvana Quenloft Shipper:Really?");
    fw::SetMessageBoxHook(nullptr);
}

TEST(Seams, ClockIsTheSystemClockUnlessFixed) {
    fw::SetClockHook([] { return std::time_t(1000); });
    EXPECT_EQ(fw::CurrentTime(), 1000);
    fw::SetClockHook(nullptr);
    // The two clocks are read one after the other and cut to whole seconds, so they may differ by
    // one even when they agree; the check allows two.
    const long long difference = static_cast<long long>(fw::CurrentTime()) - SystemSeconds();
    EXPECT_LE(std::llabs(difference), 2) << "the clock seam is " << difference << " s off the system clock";
}

TEST(Seams, FoldersAreTheSystemsUnlessRedirected) {
    const std::string program = fw::GetFolder(fw::Folder::Program);
    const std::string temporary = fw::GetFolder(fw::Folder::Temporary);
    const std::string common = fw::GetFolder(fw::Folder::CommonAppData);

    // The program folder holds this very program; ctest names it too.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((program + "test_framework.exe").c_str())) << program;
    if (!Environment("QS_BIN_DIR").empty()) {
        // Wine shows the host's root folder as drive Z:, which turns the host path into one
        // comparable with the program folder.
        EXPECT_TRUE(SameFolder("Z:" + Environment("QS_BIN_DIR"), program)) << program;
    }
    // The common application-data folder is the one the system names for every user.
    ASSERT_FALSE(Environment("ProgramData").empty());
    EXPECT_TRUE(SameFolder(Environment("ProgramData"), common)) << common;
    // The temporary folder is the user's, in its long form.
    char longTemp[MAX_PATH] = {};
    // TEMP may hold shortened 8.3 names, which would not compare equal to the long path.
    GetLongPathNameA(Environment("TEMP").c_str(), longTemp, MAX_PATH);
    EXPECT_TRUE(SameFolder(longTemp, temporary)) << temporary;
    for (const std::string& folder : {program, temporary, common}) {
        EXPECT_TRUE(IsFolder(folder)) << folder;
        EXPECT_EQ('\\', folder.back()) << folder;
    }
    EXPECT_FALSE(SameFolder(program, temporary));
    EXPECT_FALSE(SameFolder(common, temporary));

    // An override moves only its own folder, and goes away again.
    const struct {
        fw::Folder which;
        // Refers to the strings read at the top of the test, before any override was set.
        const std::string& real;
    } folders[] = {{fw::Folder::Program, program}, {fw::Folder::Temporary, temporary}, {fw::Folder::CommonAppData, common}};
    for (const auto& moved : folders) {
        fw::SetFolderOverride(moved.which, "C:\\data");
        // Entries are told apart by address, which works only because both loops take references
        // into the same array. The override was given without a final backslash and must come back
        // with one.
        for (const auto& other : folders)
            EXPECT_EQ(&other == &moved ? std::string("C:\\data\\") : other.real, fw::GetFolder(other.which));
        // An empty path removes the override.
        fw::SetFolderOverride(moved.which, "");
        EXPECT_EQ(moved.real, fw::GetFolder(moved.which));
    }
}
