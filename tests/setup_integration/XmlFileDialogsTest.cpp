// "Configure XML Lookup" and "Configure XML Post Back": the paths shown,
// "View" only for a file that exists, and the sample exchange file.
#include "setup/CConfigureXmlLookup.h"
#include "setup/CConfigureXmlPostBack.h"

#include "framework/Seams.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"
#include "tests/support/TestFiles.h"

#include <objbase.h>

namespace {

// Compared with the whole written file, so the order of the elements, the escaped ampersand and
// the absence of line breaks all count.
const char kSample[] =
    "<QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>"
    "<TOCOMPANY>Harbor &amp; Pine Outfitters</TOCOMPANY><TONAME>Jordan Ellis</TONAME>"
    "<TOADDRESS1>1600 Pennsylvania Ave NW</TOADDRESS1><TOCITY>Washington</TOCITY><TOSTATE>DC</TOSTATE>"
    "<TOPOSTALCODE>20500</TOPOSTALCODE><TOZIP4>0003</TOZIP4><TOPHONE>202-456-1111</TOPHONE>"
    "<TOEMAIL>jordan.ellis@example.com</TOEMAIL></QUENLOFTSHIPPERDATA>";

// Adds COM and a record of opened files to the dialog fixture.
class XmlFileDialogs : public SetupDialogTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the folders and settings that UseIni writes to.
        SetupDialogTest::SetUp();
        CoInitialize(nullptr);
        fw::SetShellOpenHook([this](const std::string& target) {
            m_opened.push_back(target);
            return true;
        });
        UseIni("[Setup]\nOriginZip=98101\n");
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the object is. The
        // steps undo SetUp in reverse order.
        fw::SetShellOpenHook(nullptr);
        CoUninitialize();
        SetupDialogTest::TearDown();
    }
    // The targets handed to the shell, in order, repeats included.
    std::vector<std::string> m_opened;
};

}  // namespace

TEST_F(XmlFileDialogs, LookupShowsBothPathsAndViewsOnlyAnExistingRequest) {
    const std::string request = m_settings.GetLookupXmlPath();
    // The missing file comes first, as the second pass creates it.
    for (bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        if (exists) {
            ASSERT_TRUE(testsupport::WriteFileText(request, "<LOOKUP/>"));
        }
        // A new dialog on each pass, made after the file is in place, so the state of "View" is
        // the one set at opening.
        CConfigureXmlLookup dialog(&m_settings);
        ASSERT_TRUE(dialog.Create());
        HWND hwnd = dialog.Handle();
        EXPECT_EQ("Configure XML Lookup", dialog.GetText());
        EXPECT_EQ(request, ItemText(hwnd, IDC_XML_FIRST_PATH));
        EXPECT_EQ(m_settings.GetInputXmlPath(), ItemText(hwnd, IDC_XML_INPUT_PATH));
        EXPECT_EQ(exists, IsEnabled(hwnd, IDC_XML_VIEW));
        if (exists) Click(hwnd, IDC_XML_VIEW);
        Click(hwnd, IDOK);
        EXPECT_EQ(IDOK, dialog.GetResult());
    }
    // Two passes but one entry: "View" was clicked only when the file existed.
    EXPECT_EQ(std::vector<std::string>{request}, m_opened);
    DeleteFileA(request.c_str());
}

TEST_F(XmlFileDialogs, PostBackViewsOnlyAnExistingOutputFile) {
    const std::string output = m_settings.GetOutputXmlPath();
    for (bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        if (exists) {
            ASSERT_TRUE(testsupport::WriteFileText(output, "<OUT/>"));
        }
        CConfigureXmlPostBack dialog(&m_settings);
        ASSERT_TRUE(dialog.Create());
        HWND hwnd = dialog.Handle();
        EXPECT_EQ("Configure XML Post Back", dialog.GetText());
        EXPECT_EQ(output, ItemText(hwnd, IDC_XML_FIRST_PATH));
        EXPECT_EQ(exists, IsEnabled(hwnd, IDC_XML_VIEW));
        if (exists) Click(hwnd, IDC_XML_VIEW);
        // Sent directly because no dialog message loop runs here to turn the Esc key into this
        // command.
        SendMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);  // Esc
        EXPECT_EQ(IDCANCEL, dialog.GetResult());
    }
    EXPECT_EQ(std::vector<std::string>{output}, m_opened);
    DeleteFileA(output.c_str());
}

TEST_F(XmlFileDialogs, SampleWritesTheExchangeFileOnlyWhenNoneWaits) {
    const std::string input = m_settings.GetInputXmlPath();
    const std::string iniBefore = IniText();
    // The first click needs the file to be absent.
    DeleteFileA(input.c_str());
    CConfigureXmlLookup dialog(&m_settings);
    ASSERT_TRUE(dialog.Create());
    Click(dialog.Handle(), IDC_XML_SAMPLE);
    EXPECT_EQ(kSample, testsupport::ReadFileText(input));

    ASSERT_TRUE(testsupport::WriteFileText(input, "<WAITING/>"));
    // The waiting file is left as it is but still opened, which is why the path appears twice in
    // m_opened.
    Click(dialog.Handle(), IDC_XML_SAMPLE);
    EXPECT_EQ("<WAITING/>", testsupport::ReadFileText(input));
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ((std::vector<std::string>{input, input}), m_opened);
    Click(dialog.Handle(), IDOK);
    EXPECT_EQ(iniBefore, IniText());
    DeleteFileA(input.c_str());
}
