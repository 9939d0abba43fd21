// The window automation's own rules, apart from windows: control names,
// title matching and the search modes, and the device's settings text.
#include "connectors/CWYVdevice.h"
#include "connectors/ControlName.h"
#include "connectors/TitleMatch.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlNameTest, KindWordAndIdentifierOrPath) {
    // The kind word is matched without regard to case. A bare number or an unknown word such as
    // "Lst" falls back to Text. A # after the word makes the rest a path instead of an identifier,
    // and a name with neither is not valid.
    const struct {
        const char* name;
        bool valid;
        ControlKind kind;
        bool byPath;
        int id;
        const char* path;
    } cases[] = {
        {"Edit501", true, ControlKind::Text, false, 501, ""},
        {"Text65535", true, ControlKind::Text, false, 65535, ""},
        {"13112", true, ControlKind::Text, false, 13112, ""},
        {"Button701", true, ControlKind::Button, false, 701, ""},
        {"button701", true, ControlKind::Button, false, 701, ""},
        {"Check13083", true, ControlKind::Check, false, 13083, ""},
        {"CheckBox5", true, ControlKind::Check, false, 5, ""},
        {"Combo13066", true, ControlKind::Combo, false, 13066, ""},
        {"ListBox3", true, ControlKind::List, false, 3, ""},
        {"Lst3", true, ControlKind::Text, false, 3, ""},
        {"Edit#1;1;1;29;1;22", true, ControlKind::Text, true, 0, "1;1;1;29;1;22"},
        {"Check#2;1", true, ControlKind::Check, true, 0, "2;1"},
        {"Edit", false, ControlKind::Text, false, 0, ""},
        {"", false, ControlKind::Text, false, 0, ""},
    };
    for (const auto& c : cases) {
        const ControlName name = ParseControlName(c.name);
        EXPECT_EQ(c.valid, name.valid) << c.name;
        // For a name that is not valid the other columns are only fillers and are not compared.
        if (!c.valid) continue;
        EXPECT_EQ(c.kind, name.kind) << c.name;
        EXPECT_EQ(c.byPath, name.byPath) << c.name;
        if (c.byPath) EXPECT_EQ(c.path, name.path) << c.name;
        else EXPECT_EQ(c.id, name.id) << c.name;
    }
}

TEST(TitleMatchTest, ExactPartOrNone) {
    // A part match needs the wanted text at the start or the end of the title. In the middle, as
    // in "My Clippership Notes", it does not count, nor does a title shorter than the wanted text.
    const struct {
        const char* title;
        const char* wanted;
        bool caseSensitive;
        TitleMatch match;
    } cases[] = {
        {"Clippership", "Clippership", false, TitleMatch::Exact},
        {"CLIPPERSHIP", "Clippership", false, TitleMatch::Exact},
        {"CLIPPERSHIP", "Clippership", true, TitleMatch::None},
        {"Clippership - Order 12", "Clippership", false, TitleMatch::Part},
        {"FEDEX SHIP MANAGER - Shipment", "Fedex Ship Manager", false, TitleMatch::Part},
        {"Shipment - Fedex Ship Manager", "Fedex Ship Manager", false, TitleMatch::Part},
        {"My Clippership Notes", "Clippership", false, TitleMatch::None},
        {"Clipper", "Clippership", false, TitleMatch::None},
    };
    for (const auto& c : cases) EXPECT_EQ(c.match, MatchTitle(c.title, c.wanted, c.caseSensitive)) << c.title;
}

TEST(TitleMatchTest, SearchModes) {
    // The picks need only distinct, non-null handles, so the addresses of four locals stand in for
    // windows and their values are never used.
    int a, b, c, thumb;
    void* const A = &a;
    void* const B = &b;
    void* const C = &c;
    void* const T = &thumb;
    {
        // Offer answers whether the search should go on: true asks for the next window, false ends
        // it. Mode 0 is content with the first part match.
        TopLevelPick pick(0);
        EXPECT_TRUE(pick.Offer(A, TitleMatch::None, false));
        EXPECT_FALSE(pick.Offer(B, TitleMatch::Part, false));
        EXPECT_EQ(B, pick.Result());
    }
    {
        TopLevelPick pick(0);  // a thumbnail taken does not end the search
        // The third argument marks the thumbnail. It is kept only as a fallback: B replaces it,
        // although B matches just in part.
        EXPECT_TRUE(pick.Offer(T, TitleMatch::Exact, true));
        EXPECT_EQ(T, pick.Result());
        EXPECT_FALSE(pick.Offer(B, TitleMatch::Part, false));
        EXPECT_EQ(B, pick.Result());
    }
    {
        TopLevelPick pick(1);
        // In mode 1 a part match does not end the search; the exact match after it does.
        EXPECT_TRUE(pick.Offer(A, TitleMatch::Part, false));
        EXPECT_FALSE(pick.Offer(B, TitleMatch::Exact, false));
        EXPECT_EQ(B, pick.Result());
    }
    {
        TopLevelPick pick(2);  // two part matches: none, until an exact one comes
        pick.Offer(A, TitleMatch::Part, false);
        EXPECT_EQ(A, pick.Result());
        pick.Offer(B, TitleMatch::Part, false);
        EXPECT_EQ(nullptr, pick.Result());
        pick.Offer(C, TitleMatch::Exact, false);
        EXPECT_EQ(C, pick.Result());
        // Once an exact match is held, a further part match does not disturb it. A second exact
        // one makes the choice ambiguous, which leaves no result and ends the search at once.
        pick.Offer(A, TitleMatch::Part, false);
        EXPECT_EQ(C, pick.Result());
        EXPECT_FALSE(pick.Offer(B, TitleMatch::Exact, false));
        EXPECT_EQ(nullptr, pick.Result());
    }
}

// Opens the settings that CWYVdevice keeps for its subclasses, so the test can read what Configure
// stored.
class SettingsDevice : public CWYVdevice {
public:
    std::string Title() const { return m_WindowTitle; }
    int MatchType() const { return m_TitleMatchType; }
    int Delay() const { return m_KeyDelay; }
    int Wait() const { return m_StartWait; }
    bool AutoStop() const { return m_AutoStop; }
    bool ShowErrors() const { return m_ShowErrors; }
    std::string CommandLine() const { return m_CommandLine; }
};

TEST(DeviceSettingsTest, ParseSettingsReadsEndedLines) {
    SettingsDevice device;
    // Keys come in mixed case on purpose. The final StartWait=9 has no line end, so the 3 from the
    // earlier line must survive. The unknown key must not make Configure fail.
    const std::string settings =
        "windowtitle=Clippership - Ship\r\nTitleMatchType=7\r\nKEYDELAY=25\r\nAutoStop=true\r\nStartWait=3\r\n"
        "ShowErrors=no\r\nCommandLine=%WINDIR%\\x.exe %windir%\r\nUnknown=1\r\nStartWait=9";
    ASSERT_TRUE(device.Configure("scale", settings));
    EXPECT_EQ("Clippership - Ship", device.Title());
    EXPECT_EQ(0, device.MatchType());  // neither 0 nor 1
    EXPECT_EQ(25, device.Delay());
    EXPECT_EQ(3, device.Wait());  // a last line without its end is not read
    EXPECT_TRUE(device.AutoStop());
    EXPECT_FALSE(device.ShowErrors());
    // The expected path is built from this machine's own Windows folder, so the test does not
    // depend on where Windows is installed. %WINDIR% must be replaced in either case and at both
    // places.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(std::string(windows) + "\\x.exe " + windows, device.CommandLine());
}

}  // namespace
