// "Setup Weight": scale kind, model and port, the port's system dialog and
// the default weight.
#include "setup/CSetupWeight.h"

#include "resources/ScaleAndDisplayDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

class Weight : public SetupDialogTest {
protected:
    void Open() {
        dialog = std::make_unique<CSetupWeight>(&m_settings);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->Handle();
    }
    bool IsOpen() const { return IsWindow(hwnd) != FALSE; }
    void TearDown() override {
        CSetupWeight::SetConfigurePortHook(nullptr);
        dialog.reset();
        SetupDialogTest::TearDown();
    }
    std::unique_ptr<CSetupWeight> dialog;
    HWND hwnd = nullptr;
};

const char kIni[] =
    "[Setup]\nOriginZip=98101\nDefaultPounds=80\nDefaultOunces=20\n"
    "[ScaleSetup]\nName=Toledo PS60\nPort=COM2\n";

}  // namespace

TEST_F(Weight, ShowsTheStoredScaleAndCapsTheDefaultWeight) {
    UseIni(kIni);
    Open();
    EXPECT_EQ("Setup Weight", dialog->GetText());
    EXPECT_TRUE(IsChecked(hwnd, IDC_WEIGHT_SERIAL));
    EXPECT_EQ("(none)", ListItems(hwnd, IDC_WEIGHT_SCALE).front());
    EXPECT_EQ("Toledo PS60", ChosenText(hwnd, IDC_WEIGHT_SCALE));
    EXPECT_EQ((std::vector<std::string>{"COM1", "COM2", "COM3", "COM4"}), ListItems(hwnd, IDC_WEIGHT_PORT));
    EXPECT_EQ("COM2", ChosenText(hwnd, IDC_WEIGHT_PORT));
    EXPECT_EQ("70", ItemText(hwnd, IDC_WEIGHT_POUNDS));
    EXPECT_EQ("15", ItemText(hwnd, IDC_WEIGHT_OUNCES));
    Click(hwnd, IDC_WEIGHT_USB);
    EXPECT_EQ((std::vector<std::string>{"USB"}), ListItems(hwnd, IDC_WEIGHT_PORT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_WEIGHT_PORT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_WEIGHT_CONFIGURE));
    EXPECT_EQ("(none)", ChosenText(hwnd, IDC_WEIGHT_SCALE));
    Click(hwnd, IDC_WEIGHT_SERIAL);
    EXPECT_EQ("COM1", ChosenText(hwnd, IDC_WEIGHT_PORT));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_WEIGHT_CONFIGURE));
}

TEST_F(Weight, SaveCarriesOuncesAndWritesExactly) {
    UseIni(kIni);
    const IniContent base = SavedAsIs();
    Open();
    Paste(hwnd, IDC_WEIGHT_POUNDS, "69");
    Paste(hwnd, IDC_WEIGHT_OUNCES, "16");
    ASSERT_TRUE(Choose(hwnd, IDC_WEIGHT_PORT, "COM3"));
    Click(hwnd, IDOK);
    ASSERT_FALSE(IsOpen());
    EXPECT_TRUE(m_messages.empty());
    ExpectIni(base, {{"Setup", {{"DefaultPounds", "70"}, {"DefaultOunces", "0"}}}, {"ScaleSetup", {{"Port", "COM3"}}}});
}

TEST_F(Weight, NoneStoresAnEmptyNameAndTheNoScaleFlag) {
    UseIni(kIni);
    const IniContent base = SavedAsIs();
    Open();
    ASSERT_TRUE(Choose(hwnd, IDC_WEIGHT_SCALE, "(none)"));
    Paste(hwnd, IDC_WEIGHT_POUNDS, "0");
    Paste(hwnd, IDC_WEIGHT_OUNCES, "20");
    Click(hwnd, IDOK);
    ASSERT_FALSE(IsOpen());
    ExpectIni(base, {{"Setup", {{"DefaultPounds", "1"}, {"DefaultOunces", "4"}}}, {"ScaleSetup", {{"Name", ""}}}});
    EXPECT_EQ(1, m_settings.IsNoScale());
}

TEST_F(Weight, OverSeventyPoundsIsRefused) {
    for (const auto& entry : {std::make_pair("70", "1"), std::make_pair("68", "40")}) {
        UseIni(kIni);
        const std::string before = IniText();
        Open();
        Paste(hwnd, IDC_WEIGHT_POUNDS, entry.first);
        Paste(hwnd, IDC_WEIGHT_OUNCES, entry.second);
        m_messages.clear();
        Click(hwnd, IDOK);
        EXPECT_TRUE(IsOpen());
        EXPECT_EQ("Default weight cannot exceed 70 pounds.", LastMessage());
        EXPECT_EQ("Setup Weight", m_messages.back().caption);
        EXPECT_EQ(before, IniText());
        dialog.reset();
    }
}

TEST_F(Weight, AStoredModelOrPortTheListLacksIsKeptOnSave) {
    UseIni("[Setup]\nOriginZip=98101\n[ScaleSetup]\nName=Ohaus Adventurer Pro\nPort=COM7\n");
    const IniContent base = SavedAsIs();
    Open();
    EXPECT_EQ("Ohaus Adventurer Pro", ChosenText(hwnd, IDC_WEIGHT_SCALE));
    EXPECT_EQ("COM7", ChosenText(hwnd, IDC_WEIGHT_PORT));
    Click(hwnd, IDOK);
    ASSERT_FALSE(IsOpen());
    ExpectIni(base, {});
}

TEST_F(Weight, AStoredUsbPortOpensOnTheUsbKind) {
    UseIni("[Setup]\nOriginZip=98101\n[ScaleSetup]\nName=\nPort=USB\n");
    Open();
    EXPECT_TRUE(IsChecked(hwnd, IDC_WEIGHT_USB));
    EXPECT_EQ((std::vector<std::string>{"USB"}), ListItems(hwnd, IDC_WEIGHT_PORT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_WEIGHT_CONFIGURE));
}

TEST_F(Weight, ConfigureOpensThePortDialogAndStoresNothing) {
    UseIni(kIni);
    const std::string before = IniText();
    std::vector<std::pair<HWND, std::string>> calls;
    CSetupWeight::SetConfigurePortHook([&calls](HWND owner, const std::string& port) { calls.emplace_back(owner, port); });
    Open();
    ASSERT_TRUE(Choose(hwnd, IDC_WEIGHT_PORT, "COM3"));
    Click(hwnd, IDC_WEIGHT_CONFIGURE);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(hwnd, calls[0].first);
    EXPECT_EQ("COM3:", calls[0].second);
    Click(hwnd, IDCANCEL);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(before, IniText());
}

TEST_F(Weight, AFailedSaveIsToldAndTheDialogStaysOpen) {
    UseIni(kIni);
    Open();
    ASSERT_TRUE(Choose(hwnd, IDC_WEIGHT_PORT, "COM4"));
    LockIni(true);
    Click(hwnd, IDOK);
    LockIni(false);
    EXPECT_TRUE(IsOpen());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ("Setup Weight", m_messages.back().caption);
    EXPECT_EQ("COM2", m_settings.GetScalePort());
}
