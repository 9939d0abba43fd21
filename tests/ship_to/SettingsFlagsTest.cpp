// A settings section read once answers each key as the profile functions
// answer it one key at a time.
#include "foundation/SettingsFile.h"
#include "foundation/SettingsFlags.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(SettingsFlags, AnswerAsTheProfileFunctionsDo) {
    const std::string path = testsupport::TempPath("qs_settings_flags.ini");
    testsupport::WriteFileText(path,
                               "[DisplayDomestic]\r\n"
                               "Priority Mail=0\r\n"
                               "Media Mail = 1 \r\n"
                               "parcel select=0\r\n"
                               "Library Mail=\r\n"
                               "Retail Ground=abc\r\n"
                               "First Class Letter=\"0\"\r\n"
                               "First Class Flats=12x\r\n"
                               "Priority Mail=1\r\n"
                               "[Other]\r\n"
                               "Mail Innovations=0\r\n");
    const SettingsFlags flags(SettingsFile(path), "DisplayDomestic", 1);
    // Two keys are asked for in another case than the file has them. Mail Innovations stands only
    // under [Other] and Absent nowhere, so both must fall back to the default of 1.
    for (const char* key : {"Priority Mail", "PRIORITY MAIL", "Media Mail", "Parcel Select", "Library Mail",
                            "Retail Ground", "First Class Letter", "First Class Flats", "Mail Innovations", "Absent"}) {
        // The expected number is read by Windows from the same file with the same default, so the
        // awkward values (empty, letters, quoted, 12x, Priority Mail given twice) need no
        // hand-written answer here.
        EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("DisplayDomestic", key, 1, path.c_str())), flags.Get(key))
            << key;
    }
    DeleteFileA(path.c_str());
}

}  // namespace
