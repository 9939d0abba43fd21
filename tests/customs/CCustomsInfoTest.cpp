/*
 * Tests the customs declaration object, whose defaults live in one section of the settings INI and
 * whose country list comes from a file in the label program's data folder. The constructor loads
 * both, so a test first plants keys or a country file, then builds the object and reads its
 * getters. Saving is checked from outside, by reading the INI through the Windows profile
 * functions or by building a second object. The fixture points the settings folder and the
 * registry entry at a temporary folder, and that has to happen before any object is built.
 */
#include "labelbridge/CCustomsInfo.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVregistry.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testsupport::kZarvelUser;
using testsupport::ReadFileText;
using testsupport::RemoveFolder;
using testsupport::WriteFileText;

const char kSection[] = "CustomsInformation";

// A private settings folder and label-program data folder for each test.
class CustomsInfo : public ::testing::Test {
protected:
    // The folder override must be in place before GetIniPath is asked, since the path is expected
    // below root_. If it is not, the assertion ends SetUp and the test body does not run, so no
    // test writes to another INI.
    void SetUp() override {
        root_ = testsupport::MakeTempFolder("customs-test");
        data_ = root_ + "zarvel\\";
        CreateDirectoryA(data_.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::CommonAppData, root_);
        testsupport::RemoveTolvaneKeys();
        testsupport::SetZarvel("ZarvelDirectory", root_ + "zarvel");
        ini_ = CSettings().GetIniPath();
        ASSERT_EQ(root_ + "Corvana\\QuenloftShipper.ini", ini_);
    }
    // The override and the registry keys are undone before the folder they point to is deleted.
    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        testsupport::RemoveTolvaneKeys();
        RemoveFolder(root_);
    }

    // Writes straight through Windows and not through the class, so a matching mistake in its
    // loading and saving cannot cancel out.
    void Put(const std::string& key, const std::string& value) {
        WritePrivateProfileStringA(kSection, key.c_str(), value.c_str(), ini_.c_str());
    }
    // The default text tells a key that is missing from one that is present but empty, which
    // SaveWritesTheFieldsAndKeepsReadOnlyKeys depends on.
    std::string Get(const std::string& key) {
        char buffer[1024] = {};
        GetPrivateProfileStringA(kSection, key.c_str(), "<absent>", buffer, sizeof buffer, ini_.c_str());
        return buffer;
    }

    // root_ and data_ end in a backslash, so file names are appended directly.
    std::string root_, data_, ini_;
};

}  // namespace

// With no section in the INI the built-in defaults apply. AutoPrint and HidePostage start as true
// and the other two flags as false, so a missing key cannot simply be read as false.
TEST_F(CustomsInfo, DefaultsWithoutTheSection) {
    CCustomsInfo info;
    EXPECT_EQ("CN22", info.GetForm());
    EXPECT_EQ("SAMPLE", info.GetContents());
    EXPECT_TRUE(info.GetAutoPrint());
    EXPECT_TRUE(info.GetHidePostage());
    EXPECT_FALSE(info.GetCertify());
    EXPECT_FALSE(info.GetPrintSendersCopy());
    EXPECT_FALSE(info.IsModified());
    EXPECT_EQ("", info.GetPackageWeight());
    EXPECT_EQ("", info.GetSigner());
    EXPECT_EQ("", info.GetDDPSelection());
    // Items count from 1 to 30, in the getters as in the key names.
    for (int item = 1; item <= 30; ++item) {
        EXPECT_EQ("", info.GetQuantity(item));
        EXPECT_EQ("", info.GetDescription(item));
        EXPECT_EQ("", info.GetWeight(item));
        EXPECT_EQ("", info.GetValue(item));
        EXPECT_EQ("", info.GetCountry(item));
        EXPECT_EQ("", info.GetCountryCode(item));
    }
}

// Item 30 is used because it is the last one: a loop that stops early would miss it. The flags are
// given in mixed case, and HidePostage gets a word other than true to overrule its default.
TEST_F(CustomsInfo, LoadsEveryKeyOfTheSection) {
    Put("Quantity30", "2");
    Put("Description30", "Books");
    Put("Weight30", "12.5");
    Put("Value30", "20.00");
    Put("Country30", "Germany");
    Put("CountryCode30", "DE");
    Put("Form", "CP72");
    Put("Contents", "GIFT,OTHER:BOOKS");
    Put("Signer", "A. Sender");
    Put("Certify", "True");
    Put("AutoPrint", "false");
    Put("PrintSendersCopy", "TRUE");
    Put("HidePostage", "no");
    Put("LicenseNumber", "L1");
    Put("CertificateNumber", "C2");
    Put("InvoiceNumber", "I3");
    Put("SendersReference", "S4");
    Put("ImportersReference", "M5");
    Put("Comments", "handle with care");
    Put("Exemption", "NOEEI 30.37(a)");
    Put("DDPSelection", "Prepay Duties and Taxes");
    Put("VATNo", "GB123");
    CCustomsInfo info;
    EXPECT_EQ("2", info.GetQuantity(30));
    EXPECT_EQ("Books", info.GetDescription(30));
    EXPECT_EQ("12.5", info.GetWeight(30));
    EXPECT_EQ("20.00", info.GetValue(30));
    EXPECT_EQ("Germany", info.GetCountry(30));
    EXPECT_EQ("DE", info.GetCountryCode(30));
    EXPECT_EQ("CP72", info.GetForm());
    EXPECT_EQ("GIFT,OTHER:BOOKS", info.GetContents());
    EXPECT_EQ("A. Sender", info.GetSigner());
    EXPECT_TRUE(info.GetCertify());
    EXPECT_FALSE(info.GetAutoPrint());
    EXPECT_TRUE(info.GetPrintSendersCopy());
    EXPECT_FALSE(info.GetHidePostage());
    EXPECT_EQ("L1", info.GetLicenseNumber());
    EXPECT_EQ("C2", info.GetCertificateNumber());
    EXPECT_EQ("I3", info.GetInvoiceNumber());
    EXPECT_EQ("S4", info.GetSendersReference());
    EXPECT_EQ("M5", info.GetImportersReference());
    EXPECT_EQ("handle with care", info.GetComments());
    EXPECT_EQ("NOEEI 30.37(a)", info.GetExemption());
    EXPECT_EQ("Prepay Duties and Taxes", info.GetDDPSelection());
    EXPECT_EQ("GB123", info.GetVATNo());
    // Filling the fields from the INI is not a change by the user.
    EXPECT_FALSE(info.IsModified());
}

TEST_F(CustomsInfo, FlagsAreTrueOnlyForTrueInAnyCase) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"TRUE", true}, {"true", true}, {"True", true}, {"1", false}, {"YES", false}, {"", false}};
    for (const Case& c : cases) {
        // Each text needs a new object, because the constructor does the loading.
        Put("Certify", c.text);
        CCustomsInfo info;
        EXPECT_EQ(c.expected, info.GetCertify()) << c.text;
    }
}

// Of the 300 characters the first 259 come back; the other 41 are dropped without an error.
TEST_F(CustomsInfo, LongValuesAreCutTo259Characters) {
    Put("Comments", std::string(300, 'c'));
    CCustomsInfo info;
    EXPECT_EQ(std::string(259, 'c'), info.GetComments());
}

TEST_F(CustomsInfo, SaveWritesTheFieldsAndKeepsReadOnlyKeys) {
    Put("DDPSelection", "Recipient Pays on Delivery");
    Put("VATNo", "FR999");
    CCustomsInfo info;
    // These two keys are loaded but not saved. The setters change the object only, and the INI
    // must keep the texts planted above.
    info.SetDDPSelection("None Selected");
    info.SetVATNo("changed");
    info.SetQuantity(1, "3");
    info.SetDescription(1, "Tea");
    info.SetWeight(1, "4");
    // The setter drops the dollar sign and the comma, so 1234.50 is what reaches the INI.
    info.SetValue(1, "$1,234.50");
    info.SetCountry(1, "India");
    info.SetCountryCode(1, "IN");
    info.SetDescription(30, "Last");
    info.SetSigner("Signer");
    info.SetCertify(true);
    info.SetAutoPrint(false);
    info.SetHidePostage(false);
    info.SetPrintSendersCopy(true);
    info.SetExemption("NOEEI 30.37(h)");
    info.SaveDefaults();

    EXPECT_EQ("Recipient Pays on Delivery", Get("DDPSelection"));
    EXPECT_EQ("FR999", Get("VATNo"));
    EXPECT_EQ("3", Get("Quantity1"));
    EXPECT_EQ("1234.50", Get("Value1"));
    EXPECT_EQ("IN", Get("CountryCode1"));
    EXPECT_EQ("Last", Get("Description30"));
    // Item 30 got only a description, yet its other keys are written too. An omitted key would
    // read as "<absent>" here.
    EXPECT_EQ("", Get("Quantity30"));  // written, empty
    EXPECT_EQ("TRUE", Get("Certify"));
    EXPECT_EQ("FALSE", Get("AutoPrint"));
    EXPECT_EQ("FALSE", Get("HidePostage"));
    EXPECT_EQ("TRUE", Get("PrintSendersCopy"));
    EXPECT_EQ("CN22", Get("Form"));
    EXPECT_EQ("SAMPLE", Get("Contents"));

    CCustomsInfo reloaded;
    EXPECT_EQ("Tea", reloaded.GetDescription(1));
    EXPECT_EQ("India", reloaded.GetCountry(1));
    EXPECT_EQ("Signer", reloaded.GetSigner());
    EXPECT_TRUE(reloaded.GetCertify());
    EXPECT_FALSE(reloaded.GetAutoPrint());
    EXPECT_EQ("NOEEI 30.37(h)", reloaded.GetExemption());
    // The text planted at the start returns, not "None Selected", because the save passed this key
    // over.
    EXPECT_EQ("Recipient Pays on Delivery", reloaded.GetDDPSelection());
}

// A save writes 30 items of 6 keys and then 14 single keys, 194 in all, even when every item is
// empty. The whole list is compared, so an extra key, a missing one or a swapped pair fails;
// DDPSelection and VATNo must not appear.
TEST_F(CustomsInfo, SaveWritesKeysInTableOrder) {
    CCustomsInfo info;
    info.SaveDefaults();
    std::vector<std::string> expected;
    for (int item = 1; item <= 30; ++item)
        for (const char* name : {"Quantity", "Description", "Weight", "Value", "Country", "CountryCode"})
            expected.push_back(fw::Format("%s%d", name, item));
    for (const char* key : {"Form", "Contents", "Signer", "Certify", "AutoPrint", "PrintSendersCopy", "HidePostage",
                            "LicenseNumber", "CertificateNumber", "InvoiceNumber", "SendersReference",
                            "ImportersReference", "Comments", "Exemption"})
        expected.push_back(key);

    std::vector<std::string> written;
    std::istringstream lines(ReadFileText(ini_));
    std::string line;
    while (std::getline(lines, line)) {
        // The section header has no equals sign and is skipped. Only the part before the sign is
        // kept, so values and line ends do not matter.
        size_t equals = line.find('=');
        if (equals != std::string::npos) written.push_back(line.substr(0, equals));
    }
    EXPECT_EQ(expected, written);
}

TEST_F(CustomsInfo, LoadDefaultsResetsModifiedAndPackageWeight) {
    CCustomsInfo info;
    info.SetDescription(2, "Pens");
    // Set as a number and read back as text. It has no key in the INI, so a reload empties it.
    info.SetPackageWeight(17);
    EXPECT_TRUE(info.IsModified());
    EXPECT_EQ("17", info.GetPackageWeight());
    info.LoadDefaults();
    EXPECT_FALSE(info.IsModified());
    EXPECT_EQ("", info.GetPackageWeight());
    EXPECT_EQ("", info.GetDescription(2));
}

// Ten setters mark the declaration as modified: the six item fields, signer, form, contents and
// certification. The other thirteen do not. What counts is the call and not a difference:
// certification is set to false, its default, and still marks the object.
TEST_F(CustomsInfo, WhichSettersCountAsAChange) {
    using Setter = void (*)(CCustomsInfo&);
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        Setter set;
        bool modifies;
    } cases[] = {
        {"Quantity", [](CCustomsInfo& c) { c.SetQuantity(1, "1"); }, true},
        {"Description", [](CCustomsInfo& c) { c.SetDescription(1, "x"); }, true},
        {"Weight", [](CCustomsInfo& c) { c.SetWeight(1, "1"); }, true},
        {"Value", [](CCustomsInfo& c) { c.SetValue(1, "1"); }, true},
        {"Country", [](CCustomsInfo& c) { c.SetCountry(1, "x"); }, true},
        {"CountryCode", [](CCustomsInfo& c) { c.SetCountryCode(1, "x"); }, true},
        {"Signer", [](CCustomsInfo& c) { c.SetSigner("x"); }, true},
        {"Form", [](CCustomsInfo& c) { c.SetForm("CP72"); }, true},
        {"Contents", [](CCustomsInfo& c) { c.SetContents("GIFT"); }, true},
        {"Certify", [](CCustomsInfo& c) { c.SetCertify(false); }, true},
        {"LicenseNumber", [](CCustomsInfo& c) { c.SetLicenseNumber("x"); }, false},
        {"CertificateNumber", [](CCustomsInfo& c) { c.SetCertificateNumber("x"); }, false},
        {"InvoiceNumber", [](CCustomsInfo& c) { c.SetInvoiceNumber("x"); }, false},
        {"SendersReference", [](CCustomsInfo& c) { c.SetSendersReference("x"); }, false},
        {"ImportersReference", [](CCustomsInfo& c) { c.SetImportersReference("x"); }, false},
        {"Comments", [](CCustomsInfo& c) { c.SetComments("x"); }, false},
        {"Exemption", [](CCustomsInfo& c) { c.SetExemption("x"); }, false},
        {"AutoPrint", [](CCustomsInfo& c) { c.SetAutoPrint(false); }, false},
        {"HidePostage", [](CCustomsInfo& c) { c.SetHidePostage(false); }, false},
        {"PrintSendersCopy", [](CCustomsInfo& c) { c.SetPrintSendersCopy(true); }, false},
        {"DDPSelection", [](CCustomsInfo& c) { c.SetDDPSelection("x"); }, false},
        {"VATNo", [](CCustomsInfo& c) { c.SetVATNo("x"); }, false},
        {"PackageWeight", [](CCustomsInfo& c) { c.SetPackageWeight(3); }, false},
    };
    CCustomsInfo info;
    for (const Case& c : cases) {
        // Clears the mark left by the row before; otherwise one modifying setter would make all
        // later rows look modified.
        info.LoadDefaults();
        c.set(info);
        EXPECT_EQ(c.modifies, info.IsModified()) << c.name;
    }
}

// 0 and 31 lie just outside the valid range of 1 to 30. Setters ignore such an index without
// marking the object as modified, and getters answer with an empty text.
TEST_F(CustomsInfo, ItemIndexesOutsideTheTableAreRefused) {
    CCustomsInfo info;
    for (int bad : {0, 31, -1, 1000}) {
        info.SetQuantity(bad, "9");
        info.SetDescription(bad, "x");
        info.SetWeight(bad, "1");
        info.SetValue(bad, "1");
        info.SetCountry(bad, "x");
        info.SetCountryCode(bad, "Germany");
        EXPECT_EQ("", info.GetQuantity(bad));
        EXPECT_EQ("", info.GetCountryCode(bad));
    }
    EXPECT_FALSE(info.IsModified());
    // Makes sure that no refused quantity ended up in a valid item instead.
    for (int item = 1; item <= 30; ++item) EXPECT_EQ("", info.GetQuantity(item));
}

// The setter filters characters and does not check that a number results: "1.2.3" stays as it is,
// and "abc" becomes empty. Telling real amounts from other text is left to ParseAmount.
TEST_F(CustomsInfo, ValueKeepsDigitsAndPointsOnly) {
    CCustomsInfo info;
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {{"12.50 USD", "12.50"}, {"$1,234.50", "1234.50"}, {"1.2.3", "1.2.3"}, {"abc", ""}, {"", ""}};
    for (const Case& c : cases) {
        // The same item is set each time, so the empty results also show that an earlier value is
        // replaced.
        info.SetValue(5, c.text);
        EXPECT_EQ(c.stored, info.GetValue(5)) << c.text;
    }
}

// The match is exact, including case, and any other text gives "0". A selection must therefore be
// stored in exactly the spelling that the dialog's list uses.
TEST_F(CustomsInfo, DDPCodes) {
    struct Case {
        const char* selection;
        const char* code;
    } cases[] = {{"Recipient Pays on Delivery", "2"},
                 {"Prepay Duties and Taxes", "1"},
                 {"None Selected", "0"},
                 {"", "0"},
                 {"Recipient pays on delivery", "0"},
                 {"prepay duties and taxes", "0"}};
    for (const Case& c : cases) EXPECT_EQ(c.code, CCustomsInfo::GetDDPCode(c.selection)) << c.selection;
}

// Lines starting with a percent sign and lines without a tab are skipped, and codes and names are
// put in capitals. A line is a duplicate only when code and name both repeat: the second DE goes
// although its third column differs, while GB and UK both stay for Britain. The United States are
// added at the end.
TEST_F(CustomsInfo, CountryListFromTheDataFolder) {
    WriteFileText(data_ + "country.dat",
              "%Code\t\t\r\n"
              "DE\tGermany\tEU\r\n"
              "DE\tGermany\tduplicate\r\n"
              "no tab on this line\r\n"
              "\r\n"
              "fr\tFrance\r\n"
              "GB\tbritain\r\n"
              "UK\tBritain\r\n"
              "DD\tGermany\r\n"
              "%comment\tline\r\n"
              "ci\tC\xF4te d'Ivoire\r\n");
    CCustomsInfo info;
    // Names and codes are parallel lists: the entry at one index in each belongs to the same
    // country. The accented letter is a single byte, F4 in the file, and its capital is D4.
    std::vector<std::string> names = {"GERMANY", "FRANCE",  "BRITAIN", "BRITAIN",
                                      "GERMANY", "C\xD4TE D'IVOIRE", "UNITED STATES"};
    std::vector<std::string> codes = {"DE", "FR", "GB", "UK", "DD", "CI", "US"};
    EXPECT_EQ(names, info.GetCountryNames());
    EXPECT_EQ(codes, info.GetCountryCodes());
}

TEST_F(CustomsInfo, OlderCountryFileWhenTheCurrentOneIsMissing) {
    WriteFileText(data_ + "country2013.dat", "AT\tAustria\r\n");
    {
        CCustomsInfo info;
        // The first object is built while only the older file exists.
        EXPECT_EQ((std::vector<std::string>{"AUSTRIA", "UNITED STATES"}), info.GetCountryNames());
    }
    // Now both files exist and only the current one is read: Austria is gone from the list, not
    // merged into it.
    WriteFileText(data_ + "country.dat", "BE\tBelgium\r\n");
    CCustomsInfo info;
    EXPECT_EQ((std::vector<std::string>{"BELGIUM", "UNITED STATES"}), info.GetCountryNames());
}

TEST_F(CustomsInfo, WithoutCountryFileOnlyTheUnitedStates) {
    CCustomsInfo info;
    EXPECT_EQ((std::vector<std::string>{"UNITED STATES"}), info.GetCountryNames());
    EXPECT_EQ((std::vector<std::string>{"US"}), info.GetCountryCodes());
    // Without this key the object can no longer find the data folder.
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kZarvelUser);  // no label program at all
    // With no data folder the file name is taken as it stands, from the
    // current folder: make that one without country files.
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(root_.c_str());
    // Still one entry afterwards, so LoadCountries starts the list again and does not add to it.
    info.LoadCountries();
    // Restored before the checks, because Windows does not remove a folder that is a process's
    // current one and TearDown deletes root_.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ((std::vector<std::string>{"US"}), info.GetCountryCodes());
}

// Names are compared without regard to case, but as a whole: "Can" finds nothing. A text that
// matches no name comes back unchanged, which is how a code such as "DE" passes through.
TEST_F(CustomsInfo, LookupCountryCode) {
    WriteFileText(data_ + "country.dat", "DE\tGermany\r\nDD\tGermany East\r\nXG\tGERMANY\r\n");
    CCustomsInfo info;
    EXPECT_EQ("DE", info.LookupCountryCode("Germany"));
    EXPECT_EQ("DE", info.LookupCountryCode("GERMANY"));  // first equal name wins
    EXPECT_EQ("DD", info.LookupCountryCode("germany east"));
    EXPECT_EQ("DE", info.LookupCountryCode("DE"));
    EXPECT_EQ("Can", info.LookupCountryCode("Can"));
    EXPECT_EQ("Atlantis", info.LookupCountryCode("Atlantis"));
    EXPECT_EQ("US", info.LookupCountryCode("United States"));
    // The setter runs the same lookup, so a name given as the code is stored as its code.
    info.SetCountryCode(4, "germany");
    EXPECT_EQ("DE", info.GetCountryCode(4));
}

TEST_F(CustomsInfo, LoadDefaultsLeavesTheCountryListAlone) {
    WriteFileText(data_ + "country.dat", "DE\tGermany\r\n");
    CCustomsInfo info;
    // The file is gone, so a LoadDefaults that read the countries again would lose Germany.
    DeleteFileA((data_ + "country.dat").c_str());
    info.LoadDefaults();
    EXPECT_EQ("DE", info.LookupCountryCode("Germany"));
}

// Resets read the defaults again only when the file changed; every change
// another program makes must show at the next reset, also one that keeps the
// file's size, and one made moments after the last write.
TEST_F(CustomsInfo, DefaultsFollowEveryChangeAnotherWriterMakes) {
    // Windows removes the quotes around a value and the blanks at its ends, so GIFT and Pat are
    // expected without them.
    WriteFileText(ini_, "[CustomsInformation]\r\nDescription1=Pens\r\nContents=\"GIFT\"\r\nSigner=  Pat  \r\n");
    // An hour-old write time makes the file look settled, so the next reset may reuse what was
    // already read.
    ASSERT_TRUE(testsupport::SetWrittenMinutesAgo(ini_, 60));
    CCustomsInfo info;
    info.LoadDefaults();
    EXPECT_EQ("Pens", info.GetDescription(1));
    EXPECT_EQ("GIFT", info.GetContents());
    EXPECT_EQ("Pat", info.GetSigner());
    EXPECT_EQ("CN22", info.GetForm());

    // Same size, an older write time than now but not the one read.
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, "Description1", "Cups", ini_.c_str()));
    ASSERT_TRUE(testsupport::SetWrittenMinutesAgo(ini_, 30));
    info.LoadDefaults();
    EXPECT_EQ("Cups", info.GetDescription(1));

    // Same size, written just now twice in a row.
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, "Description1", "Hats", ini_.c_str()));
    info.LoadDefaults();
    EXPECT_EQ("Hats", info.GetDescription(1));
    // Follows the previous write at once, so the two write times may be too close to tell apart.
    // The reset must still find the new text.
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, "Description1", "Mugs", ini_.c_str()));
    info.LoadDefaults();
    EXPECT_EQ("Mugs", info.GetDescription(1));

    // Saved by the dialog's own object, then read by another.
    info.SetDescription(1, "Bags");
    info.SaveDefaults();
    // Bags is again as long as the text before it, and the file is given an older time than its
    // real one.
    ASSERT_TRUE(testsupport::SetWrittenMinutesAgo(ini_, 10));
    CCustomsInfo other;
    EXPECT_EQ("Bags", other.GetDescription(1));

    // A deleted file counts as a change too: the built-in defaults return and not the texts last
    // read.
    DeleteFileA(ini_.c_str());
    other.LoadDefaults();
    EXPECT_EQ("", other.GetDescription(1));
    EXPECT_EQ("SAMPLE", other.GetContents());
}
