/*
 * Checks when the debug log is written, where it goes and what its lines contain. The fixture
 * moves the current directory to the program folder and fixes the clock, so the tests can compare
 * the whole log text with lines built from Stamp. Each test writes the settings file, calls
 * WriteDebugLog or loads and saves settings, and then reads the log back.
 */
#include "SettingsTestSupport.h"

#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "framework/Seams.h"

#include <ctime>

namespace {

class DebugLog : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Start-up makes the program folder the current directory; the log
        // is not written there but beside the settings file.
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        m_previousDirectory = current;
        SetCurrentDirectoryA(ProgramFolder().c_str());
        // The same instant as in Stamp, so a time stamp cannot differ between the log and the
        // expected text.
        fw::SetClockHook([] { return static_cast<std::time_t>(1700000000); });
    }
    void TearDown() override {
        fw::SetClockHook(nullptr);
        // Restored before the base class cleans up, so the process no longer stands in the program
        // folder by then.
        SetCurrentDirectoryA(m_previousDirectory.c_str());
        SettingsTest::TearDown();
    }
    std::string LogPath() const { return CSettings::SharedFolder() + "\\juxdebug.log"; }
    bool InCurrentDirectory() const {
        return GetFileAttributesA((ProgramFolder() + "juxdebug.log").c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool LogExists() const { return GetFileAttributesA(LogPath().c_str()) != INVALID_FILE_ATTRIBUTES; }
    static std::string Stamp() {
        std::time_t when = 1700000000;
        char text[16];
        // Local time is used here, so the expected stamp follows the time zone of the machine. The
        // text takes 8 characters and its terminator.
        std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&when));
        return text;
    }

    std::string m_previousDirectory;
};

}  // namespace

TEST_F(DebugLog, NothingIsWrittenWhileTheSwitchIsOff) {
    WriteDebugLog("CTest::Run no file yet");
    EXPECT_FALSE(LogExists());
    WriteIni("[Setup]\nDebugLog=0\n");
    WriteDebugLog("CTest::Run still off");
    EXPECT_FALSE(LogExists());
}

TEST_F(DebugLog, LinesAreTimeStampedAndTextIsNeverAFormat) {
    WriteIni("[Setup]\nDebugLog=1\n");
    WriteDebugLog("CTest::Run first");
    // Used as a format, this text would read arguments that were never passed; it must arrive
    // character for character.
    WriteDebugLog("CTest::Run 100% of %d and %s%s%n");
    EXPECT_EQ("[" + Stamp() + "] CTest::Run first\r\n[" + Stamp() + "] CTest::Run 100% of %d and %s%s%n\r\n",
              ReadFileText(LogPath()));
    EXPECT_FALSE(InCurrentDirectory());
}

TEST_F(DebugLog, TheSwitchTakesEffectAtTheNextLine) {
    // 2 switches the log on just as 1 does, and so does 3 in the last test.
    WriteIni("[Setup]\nDebugLog=2\n");
    WriteDebugLog("one");
    CSettings settings;
    // Written past the settings object, as another program would do it; "two" must already be
    // missing.
    WritePrivateProfileStringA("Setup", "DebugLog", "0", settings.GetIniPath().c_str());
    WriteDebugLog("two");
    EXPECT_EQ("[" + Stamp() + "] one\r\n", ReadFileText(LogPath()));
}

TEST_F(DebugLog, LoadAndSaveLogNoSecret) {
    WriteIni("[Setup]\nDebugLog=1\nAddressPassphrase=Hush Hush 12\nAddressSerialNumber=SN-42\n");
    CSettings settings;
    settings.Load();
    settings.Save();
    CSettings again;
    again.Load();
    // The passphrase survives a save and a load, yet its plain text may appear neither in the log
    // nor in the settings file.
    EXPECT_EQ("Hush Hush 12", again.GetAddressPassphrase());
    std::string log = ReadFileText(LogPath());
    EXPECT_NE(std::string::npos, log.find("] Address serial # from zarvel: SN-42\r\n"));
    EXPECT_EQ(std::string::npos, log.find("Hush"));
    EXPECT_EQ(std::string::npos, IniText().find("Hush"));
}

// The switch is not read again for each line while the file stays as it was,
// yet a rewrite of the same size dated back in time is still followed.
TEST_F(DebugLog, ARewriteOfTheSameSizeIsFollowed) {
    CSettings settings;
    auto writeWrittenAgo = [&](const char* text, int minutesAgo) {
        WriteIni(text);
        ASSERT_TRUE(testsupport::SetWrittenMinutesAgo(settings.GetIniPath(), minutesAgo));
    };
    // The three texts have the same length and differ in one digit, so size cannot reveal a
    // change. The write times of 60, 30 and 20 minutes ago all lie in the past but differ from
    // each other.
    writeWrittenAgo("[Setup]\nDebugLog=1\n", 60);
    WriteDebugLog("one");
    WriteDebugLog("two");
    writeWrittenAgo("[Setup]\nDebugLog=0\n", 30);
    WriteDebugLog("three");
    writeWrittenAgo("[Setup]\nDebugLog=3\n", 20);
    WriteDebugLog("four");
    EXPECT_EQ("[" + Stamp() + "] one\r\n[" + Stamp() + "] two\r\n[" + Stamp() + "] four\r\n", ReadFileText(LogPath()));
}
