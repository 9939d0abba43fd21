// A section read once answers every read as the profile functions answer it
// from the file: the same key, default and room read both ways must agree.
#include "SettingsTestSupport.h"

#include "foundation/CSettings.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettledFileStamp.h"
#include "foundation/StampedSections.h"
#include "tests/support/Waiting.h"

namespace {

class SectionCache : public SettingsTest {
protected:
    // The file as an operator's machine holds it: changed long enough ago
    // for its stamp to be trusted, so the live values are kept from it.
    void WaitUntilSettled() {
        ASSERT_TRUE(testsupport::WaitFor([&] { return SettledFileStamp().Take(IniPath()); }));
    }
};
using Reading = SettingsFile::Reading;

// Written by hand: quotes, blanks, case, keys without "=" and repeated keys.
const char kTrickySection[] =
    "[Tricky]\r\n"
    "Plain=value\r\n"
    "Quoted=\"in quotes\"\r\n"
    "SingleQuoted='single'\r\n"
    "Unmatched=\"open only\r\n"
    "Mixed=\"left'\r\n"
    "LoneQuote=\"\r\n"
    "EmptyQuotes=\"\"\r\n"
    "QuotedBlanks=\"  kept inside  \"\r\n"
    "   Spaced Name   =   spaced value   \r\n"
    "Tabbed\t=\tafter tab\t\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Repeated=first\r\n"
    "REPEATED=second\r\n"
    "UPPER=Case Kept\r\n"
    "Inner=a=b=c\r\n"
    "Long=abcdefghijklmnopqrstuvwxyz\r\n"
    ";Comment=not a key\r\n"
    "Number=42\r\n"
    "Negative= -7\r\n"
    "Signed=+15\r\n"
    "Hex=0x1F\r\n"
    "HexUpper=0X1F\r\n"
    "Binary=0b101\r\n"
    "Octal=0o17\r\n"
    "Trailing=12abc\r\n"
    "Word=abc\r\n"
    "QuotedNumber=\"33\"\r\n"
    "Huge=99999999999\r\n"
    "AllOnes=4294967295\r\n"
    "[Other]\r\n"
    "Plain=other section\r\n";

const char* const kKeys[] = {
    "Plain",      "Quoted",   "SingleQuoted", "Unmatched", "Mixed",     "LoneQuote", "EmptyQuotes", "QuotedBlanks",
    "Spaced Name", " spaced name ", "Tabbed",  "Empty",     "NoEquals",  "Repeated",  "upper",       "Inner",
    "Long",       ";Comment", "Number",       "Negative",  "Signed",    "Hex",       "HexUpper",    "Binary",
    "Octal",      "Trailing", "Word",         "QuotedNumber", "Huge",   "AllOnes",   "Missing",
};

const char* const kDefaults[] = {"", "fallback", "fallback   ", "'quoted default'", "   ", "12"};
const size_t kRooms[] = {259, 30, 11, 10, 9, 8, 3, 1};

TEST_F(SectionCache, EveryReadAgreesWithTheProfileFunctions) {
    WriteIni(kTrickySection);
    const SettingsFile direct(IniPath());
    WaitUntilSettled();
    for (Reading reading : {Reading::SectionOnce, Reading::WhileUnchanged}) {
        const SettingsFile once(IniPath(), reading);
        for (const char* key : kKeys) {
            for (const char* defaultValue : kDefaults)
                for (size_t room : kRooms)
                    EXPECT_EQ(direct.ReadText("Tricky", key, defaultValue, room),
                              once.ReadText("Tricky", key, defaultValue, room))
                        << "key '" << key << "', default '" << defaultValue << "', room " << room;
            for (int defaultValue : {0, -1, 77})
                EXPECT_EQ(direct.ReadInt("Tricky", key, defaultValue), once.ReadInt("Tricky", key, defaultValue))
                    << "key '" << key << "', default " << defaultValue;
            EXPECT_EQ(direct.HasKey("Tricky", key), once.HasKey("Tricky", key)) << key;
        }
        EXPECT_EQ("other section", once.ReadText("other", "plain", ""));
        EXPECT_EQ("", once.ReadText("Absent Section", "Plain", ""));
    }
}

TEST_F(SectionCache, RulesAsTheFileIsRead) {
    WriteIni(kTrickySection);
    const SettingsFile once(IniPath(), Reading::SectionOnce);
    const struct {
        const char* key;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"Quoted", "", "in quotes"},
        {"SingleQuoted", "", "single"},
        {"Unmatched", "", "\"open only"},
        {"Mixed", "", "\"left'"},
        {"QuotedBlanks", "", "  kept inside  "},
        {" spaced name ", "", "spaced value"},
        {"Tabbed", "", "after tab"},
        {"Empty", "fallback", ""},
        {"NoEquals", "fallback", "fallback"},
        {"Missing", "fallback   ", "fallback"},
        {"Repeated", "", "first"},
        {"Inner", "", "a=b=c"},
        {";Comment", "none", "not a key"},  // left out of the section's lines, still read by name
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, once.ReadText("tricky", c.key, c.defaultValue)) << c.key;
    EXPECT_EQ("abcdefghij", once.ReadText("Tricky", "Long", "", 10));
    EXPECT_EQ(-7, once.ReadInt("Tricky", "Negative", 0));
    EXPECT_EQ(31, once.ReadInt("Tricky", "Hex", 0));
    EXPECT_EQ(12, once.ReadInt("Tricky", "Trailing", 0));
    EXPECT_EQ(33, once.ReadInt("Tricky", "QuotedNumber", 0));
    EXPECT_EQ(5, once.ReadInt("Tricky", "Missing", 5));
}

TEST_F(SectionCache, AValueWrittenIsReadBackAndTheFileStaysAsTheProfileFunctionsWriteIt) {
    WriteIni("[Setup]\r\nOriginZip=10001\r\nWeightCount=5\r\n");
    const SettingsFile once(IniPath(), Reading::SectionOnce);
    EXPECT_EQ("10001", once.ReadText("Setup", "OriginZip", ""));
    ASSERT_TRUE(once.WriteText("Setup", "OriginZip", "30301"));
    ASSERT_TRUE(once.WriteInt("SETUP", "WeightCount", 9));
    EXPECT_EQ("30301", once.ReadText("Setup", "OriginZip", ""));
    EXPECT_EQ(9, once.ReadInt("Setup", "WeightCount", 0));
    ASSERT_TRUE(once.DeleteKey("Setup", "OriginZip"));
    EXPECT_EQ("gone", once.ReadText("Setup", "OriginZip", "gone"));
    // A section the file did not hold when it was first read.
    EXPECT_EQ("", once.ReadText("New Section", "Key", ""));
    ASSERT_TRUE(once.WriteText("New Section", "Key", "made"));
    EXPECT_EQ("made", once.ReadText("new section", "Key", ""));

    const std::string written = IniText();
    WriteIni("[Setup]\r\nOriginZip=10001\r\nWeightCount=5\r\n");
    const SettingsFile direct(IniPath());
    direct.WriteText("Setup", "OriginZip", "30301");
    direct.WriteInt("SETUP", "WeightCount", 9);
    direct.DeleteKey("Setup", "OriginZip");
    direct.WriteText("New Section", "Key", "made");
    EXPECT_EQ(IniText(), written);
}

TEST_F(SectionCache, EachLoadSeesWhatAnotherWriterChangedBetweenLoads) {
    WriteIni("[Setup]\r\nOriginZip=10001\r\nAddressUsername=\"Quoted User\"\r\nWeightCount= 7 \r\n"
             "[Layouts]\r\nPriorityMail=1,2,3\r\n");
    CSettings first;
    ASSERT_EQ(1, first.Load());
    EXPECT_EQ("10001", first.GetOriginZip());
    EXPECT_EQ("Quoted User", first.GetAddressUsername());
    EXPECT_EQ(7, first.GetWeightCount());

    // Another program's write, of the same length, right after the load.
    ASSERT_TRUE(WritePrivateProfileStringA("Setup", "OriginZip", "30301", IniPath().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Setup", "WeightCount", "8", IniPath().c_str()));
    CSettings second;
    ASSERT_EQ(1, second.Load());
    EXPECT_EQ("30301", second.GetOriginZip());
    EXPECT_EQ(8, second.GetWeightCount());
    EXPECT_EQ("Quoted User", second.GetAddressUsername());
}

// The screen asks these at every event; they are kept between events only
// while the file is unchanged.
TEST_F(SectionCache, LiveValuesFollowEveryWriterOfAnOldFile) {
    WriteIni("[Setup]\r\nDebugLog=0\r\nEnableConsolidator=0\r\n[DisplayDomestic]\r\nPriority Mail=1\r\n");
    WaitUntilSettled();
    CSettings settings;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(0, settings.IsDebugLogEnabled());
        EXPECT_EQ(0, settings.IsConsolidatorEnabled());
        EXPECT_EQ(1, settings.ReadDomesticClassDisplay().Get("Priority Mail"));
    }

    // Another program's writes, each of the same length.
    ASSERT_TRUE(WritePrivateProfileStringA("Setup", "DebugLog", "1", IniPath().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Setup", "EnableConsolidator", "1", IniPath().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("DisplayDomestic", "Priority Mail", "0", IniPath().c_str()));
    EXPECT_EQ(1, settings.IsDebugLogEnabled());
    EXPECT_EQ(1, settings.IsConsolidatorEnabled());
    EXPECT_EQ(0, settings.ReadDomesticClassDisplay().Get("Priority Mail"));

    // This program's own write, seen by another settings object at once.
    WaitUntilSettled();
    EXPECT_EQ(1, CSettings().IsConsolidatorEnabled());
    ASSERT_TRUE(settings.SetConsolidatorEnabled(0));
    EXPECT_EQ(0, CSettings().IsConsolidatorEnabled());
}

// A copy laid over the file that kept its source's write time and size
// (a restore from a backup, a copy tool that keeps times) shows in nothing
// the write time or size could tell: only the change time does. (Under Wine
// the profile functions keep their own copy of a file while its write time
// stands, so the values read back are not checked here.)
TEST_F(SectionCache, ACopyKeepingTheWriteTimeAndSizeIsReadAgainOnceSettled) {
    WriteIni("[Setup]\r\nDebugLog=0\r\nEnableConsolidator=0\r\n");
    WaitUntilSettled();
    const auto kept = StampedSections::Read(IniPath(), "Setup");
    ASSERT_EQ(kept.get(), StampedSections::Read(IniPath(), "Setup").get()) << "not kept while unchanged";
    SettledFileStamp before;
    ASSERT_TRUE(before.Take(IniPath()));

    // The other content, byte for byte as long.
    std::string restored = IniText();
    for (size_t at = restored.find("=0"); at != std::string::npos; at = restored.find("=0", at)) restored[++at] = '1';
    const std::string copy = Root() + "restored.ini";
    ASSERT_TRUE(WriteFileText(copy, restored));
    ASSERT_TRUE(CopyFileA(copy.c_str(), IniPath().c_str(), FALSE));
    // The source's write time, as a copy tool that keeps times leaves it.
    HANDLE file =
        CreateFileA(IniPath().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME writeTime;
    writeTime.dwLowDateTime = static_cast<DWORD>(before.writeTime);
    writeTime.dwHighDateTime = static_cast<DWORD>(before.writeTime >> 32);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &writeTime));
    CloseHandle(file);

    WaitUntilSettled();
    SettledFileStamp after;
    ASSERT_TRUE(after.Take(IniPath()));
    ASSERT_EQ(before.writeTime, after.writeTime) << "the copy did not keep the write time";
    ASSERT_EQ(before.size, after.size);
    EXPECT_FALSE(after == before);
    const auto read = StampedSections::Read(IniPath(), "Setup");
    EXPECT_NE(kept.get(), read.get()) << "the kept section was answered";
    EXPECT_EQ("1", read->values.Text("EnableConsolidator", "", 16)) << "the profile functions' own copy was answered";
}

}  // namespace
