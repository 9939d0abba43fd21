// The single-package job file: golden jobs for the three kinds of
// destination, escaping, and the cases in which no job is handed over.
#include "JobTestSupport.h"

#include "foundation/CShipToAddress.h"
#include "foundation/CWYVxml.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CZarvel.h"

#include <utility>
#include <vector>

namespace {

using jobtest::JobTest;

// Sets up one parcel, an address and a customs form, has the job printed, and then examines the
// XML that Print leaves at JobPath(). The larger jobs are compared with golden files; the others
// are parsed again and asked for single elements, attributes or node counts. A test calls
// FillParcel first and its own setters after it, because FillParcel also blanks some fields. Print
// then takes address, customs and settings together, and LoadJob must follow at once when the next
// Print would write the same file. The last tests turn to the files around the job: old output
// files, an unwritable folder and a leftover job file.
class SinglePackageJob : public JobTest {
protected:
    // The base SetUp supplies the output folder, test mode and the customs-form switch that the
    // jobs depend on. The layouts have to be in the settings before FillParcel, since SetMailClass
    // picks the layout from them. The DDP selection and VAT number are blanked after LoadDefaults,
    // so a job carries them just where a test sets them.
    void SetUp() override {
        JobTest::SetUp();
        m_settings.SetLayoutPriorityMail("C:\\Layouts\\priority.lyt");
        m_settings.SetLayoutGlobalFirstClass("C:\\Layouts\\first intl.lyt");
        m_settings.SetLayoutAPOFPO("C:\\Layouts\\apo fpo.lyt");
        m_customs.LoadDefaults();
        m_customs.SetDDPSelection("");
        m_customs.SetVATNo("");
    }

    // A parcel of 2 lb 3.2 oz, 10 x 8 x 4, posted tomorrow.
    void FillParcel(const char* mailClass) {
        // The mail class settles code, package type and layout from the settings passed here, so a
        // layout changed in the settings afterwards does not reach the job by this call. The 0
        // says the parcel is not non-rectangular.
        m_job.SetMailClass(mailClass, m_settings, 0);
        // Pounds and ounces are added up to one weight in ounces: 2 x 16 + 3.2 = 35.2.
        m_job.SetWeight(2, 3.2);
        m_job.SetLength("10");
        m_job.SetWidth("8");
        m_job.SetDepth("4");
        m_job.SetDateAdvance(1);
        m_job.SetSpecialContents("");
        m_job.SetPriorityMailExpress1030("");
    }

    // Loads the job back; the job must be well-formed XML.
    CWYVxml LoadJob() {
        // The expectation does not stop the test: gtest's ASSERT macros need a function returning
        // void, and this one returns the document. After a failed load the parser's error text is
        // reported and the caller's own checks still run.
        CWYVxml xml;
        EXPECT_TRUE(xml.Load(JobText())) << xml.GetErrorText();
        return xml;
    }

    // The base class, with its redirected folders, is complete before this member is built. That
    // order matters because a CZarvel fixes its job path, and deletes an old job file there, in
    // its constructor.
    CZarvel m_job;
    CCustomsInfo m_customs;
    CShipToAddress m_to;
};

// Fills nearly every domestic field at once, so the golden file pins the order and spelling of the
// whole job. Changing any text here means the golden copy must change with it.
TEST_F(SinglePackageJob, DomesticParcel) {
    FillParcel("Priority Mail");
    m_job.SetUSPSTracking(1);
    m_job.SetReturnReceipt(1);
    m_job.SetInsuranceType("USPS");
    m_job.SetValue("25.00");
    m_job.SetInsuranceFee("2.45");
    m_job.SetSignatureRequired("true");
    // Neither "true" nor "false" on purpose: the golden file records what becomes of a text that
    // is no flag.
    m_job.SetSaturdayDelivery("maybe");
    m_job.SetSpecialContents("Fragile");
    // The second argument is the number of the stamp and ends up in the element name, so 4 would
    // give RubberStamp4. Stamps 3 and 7 leave gaps, which shows that the numbers need not be
    // consecutive.
    m_job.SetRubberStamp("Order 1001", 3);
    m_job.SetRubberStamp("Gift & more", 7);
    m_job.SetReferenceID("ORD-1001");
    m_job.SetCostCenter("Sales");
    m_job.SetReturnAddress1("Quenloft Test Shipper");
    m_job.SetReturnAddress3("Springfield");
    m_to.SetName("Pat Smith");
    m_to.SetCompany("Smith & Sons <West>");
    m_to.SetAddress1("12 Main St");
    m_to.SetCity("Springfield");
    m_to.SetState("IL");
    m_to.SetPostalCode("62701");
    m_to.SetZip4("1234");
    m_to.SetCountry("");
    m_to.SetPhone("217-555-0100");

    EXPECT_FALSE(m_job.Print(m_to, m_customs, m_settings));  // written, but no label program to start
    std::string job = JobText();
    jobtest::ExpectMatchesGolden(job, "domestic.xml");

    // The golden file holds the escaped text; parsing undoes the escaping, so the company must
    // come back with its plain ampersand and angle brackets.
    CWYVxml xml = LoadJob();
    EXPECT_EQ("Smith & Sons <West>", xml.GetTagText("ToCompany", 1));
    EXPECT_EQ("PRIORITY", xml.GetTagText("MailClass", 1));
    EXPECT_EQ(1, xml.CountNodes("//Package"));
}

// Covers customs, UPIC insurance and a foreign address in one golden job. The result of Print is
// not looked at, as the job file is what counts here.
TEST_F(SinglePackageJob, InternationalParcelWithCustoms) {
    FillParcel("First Class Mail Intl");
    m_job.SetInsuranceType("UPIC");
    m_job.SetValue("20");
    m_job.SetInsuranceFee("1.10");
    m_job.SetSignatureConfirmation(1);
    m_to.SetName("Jean Tremblay");
    m_to.SetAddress1("24 Sussex Dr");
    m_to.SetCity("Ottawa");
    m_to.SetState("ON");
    // Lower case, a blank and a hyphen are mixed in so that the clean-up shows: "k1a 0-b1" must
    // reach the job as "K1A0B1".
    m_to.SetPostalCode("k1a 0-b1");
    m_to.SetCountry("Canada");
    m_to.SetEmail("jean@example.ca");
    m_customs.SetQuantity(1, "2");
    m_customs.SetDescription(1, "Books & maps");
    m_customs.SetWeight(1, "12");
    m_customs.SetValue(1, "$20.00");
    m_customs.SetCountryCode(1, "US");
    m_customs.SetDescription(2, "Postcards");
    m_customs.SetContents("GIFT,OTHER:BOOKS");
    m_customs.SetCertify(true);
    m_customs.SetSigner("Pat Smith");
    m_customs.SetPrintSendersCopy(true);
    m_customs.SetInvoiceNumber("INV-9");
    m_customs.SetExemption("NOEEI 30.37(a)");
    m_customs.SetDDPSelection("Prepay Duties and Taxes");
    m_customs.SetVATNo("GB123");

    m_job.Print(m_to, m_customs, m_settings);
    jobtest::ExpectMatchesGolden(JobText(), "international.xml");
    CWYVxml xml = LoadJob();
    EXPECT_EQ("K1A0B1", xml.GetTagText("ToPostalCode", 1));
    EXPECT_EQ("", xml.GetTagText("CustomsValue2", 1));
    EXPECT_EQ("Postcards", xml.GetTagText("CustomsDescription2", 1));
}

// The address is military by its city and state alone, the country being blank, and the state is
// given in lower case. FillParcel has chosen priority.lyt; Print replaces it with the APO/FPO
// layout because the class allows that and the fixture has customs forms switched on.
TEST_F(SinglePackageJob, MilitaryParcelTakesTheApoFpoLayoutAndCustoms) {
    FillParcel("Priority Mail");
    m_job.SetValue("40");
    m_to.SetName("Sgt Lee");
    m_to.SetAddress1("Unit 2050 Box 4190");
    m_to.SetCity("APO");
    m_to.SetState("ae");
    m_to.SetPostalCode("09096");
    m_to.SetCountry("");
    m_customs.SetQuantity(1, "1");
    m_customs.SetDescription(1, "Clothing");
    m_customs.SetWeight(1, "35");
    m_customs.SetValue(1, "40.5");
    m_customs.SetValue(2, "9.25");

    m_job.Print(m_to, m_customs, m_settings);
    jobtest::ExpectMatchesGolden(JobText(), "military.xml");
    EXPECT_EQ("C:\\Layouts\\apo fpo.lyt", m_job.GetLayout());  // the override stays in the job
    // The returned document is not needed; the call is there for its check that the job parses.
    LoadJob();
}

// The counterpart of the military job above: with the customs-form setting at 0, Print neither
// swaps the layout nor writes customs elements, and the parcel's value goes out as the text it was
// given, "40".
TEST_F(SinglePackageJob, MilitaryWithoutCustomsFormsKeepsTheClassLayout) {
    m_settings.SetPrintAPOFPOCustomsForms(0);
    FillParcel("Priority Mail");
    m_job.SetValue("40");
    m_to.SetCity("FPO");
    m_to.SetState("AP");
    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml xml = LoadJob();
    EXPECT_EQ("C:\\Layouts\\priority.lyt", xml.GetAttribute("Zarvel", "Layout", 1));
    EXPECT_EQ("40", xml.GetTagText("Value", 1));
    EXPECT_EQ(0, xml.CountNodes("//ContentsType"));
}

// Guam arrives as a country but is posted like a state: the job gets ToState "GU" and no
// ToCountry. It still takes the customs elements and the APO/FPO layout. The test fills in no
// customs field, so "SAMPLE" is the contents type of an untouched form.
TEST_F(SinglePackageJob, GuamGetsStateCodeCustomsAndRawValue) {
    FillParcel("Priority Mail");
    m_job.SetValue("15");
    m_to.SetCity("Hagatna");
    m_to.SetState("");
    m_to.SetCountry("Guam");
    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml xml = LoadJob();
    EXPECT_EQ("GU", xml.GetTagText("ToState", 1));
    EXPECT_EQ(0, xml.CountNodes("//ToCountry"));
    EXPECT_EQ("15", xml.GetTagText("Value", 1));
    EXPECT_EQ("SAMPLE", xml.GetTagText("ContentsType", 1));
    EXPECT_EQ("C:\\Layouts\\apo fpo.lyt", xml.GetAttribute("Zarvel", "Layout", 1));
}

// Undoes the test mode and the closing of the label program that the base SetUp turns on.
TEST_F(SinglePackageJob, LiveModeHasNoTestAttribute) {
    m_settings.SetTestMode(0);
    m_settings.SetCloseZarvel(0);
    FillParcel("Priority Mail");
    m_job.Print(m_to, m_customs, m_settings);
    std::string job = JobText();
    // Searches the raw text because the order of attributes matters here: Layout has to follow
    // PartnerID directly, with nothing between them. The next check then rules out a Test
    // attribute anywhere else in the job.
    EXPECT_NE(std::string::npos, job.find("<Zarvel Prompt=\"NO\" AbortOnError=\"NO\" PartnerID=\"qjux\" Layout="));
    EXPECT_EQ(std::string::npos, job.find("Test="));
    EXPECT_NE(std::string::npos, job.find("AutoClose=\"NO\""));
}

// For plain Priority Mail a return receipt turns on both attributes, as the table of setters below
// shows; for the Express class the endorsement alone stays OFF. The flag text "TRUE" counts in
// capitals too.
TEST_F(SinglePackageJob, ReturnReceiptEndorsementIsOffForPriorityMailExpress) {
    FillParcel("Priority Mail Express");
    m_job.SetReturnReceipt(1);
    m_job.SetAdultSignatureRestricted("TRUE");
    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml xml = LoadJob();
    EXPECT_EQ("ON", xml.GetAttribute("Services", "ReturnReceipt", 1));
    EXPECT_EQ("OFF", xml.GetAttribute("Services", "ReturnReceiptEndorsement", 1));
    EXPECT_EQ("ON", xml.GetAttribute("Services", "AdultSignatureRestricted", 1));
}

// Choosing USPS is not enough to be insured: with a value of 0.00 the service is OFF and the fee
// element is left out. The parcel therefore also loses the exemption from hidden postage that USPS
// insurance gives.
TEST_F(SinglePackageJob, UspsInsuranceOnNoValueIsNotInsured) {
    FillParcel("Priority Mail Intl");
    m_job.SetInsuranceType("USPS");
    m_job.SetValue("0.00");
    m_to.SetCountry("France");
    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml xml = LoadJob();
    EXPECT_EQ("OFF", xml.GetAttribute("Services", "InsuredMail", 1));
    EXPECT_EQ(0, xml.CountNodes("//InsuranceFee"));
    EXPECT_EQ("TRUE", xml.GetTagText("Stealth", 1));
}

// The label hides its postage for international mail at an international
// rate class other than 0, unless it is insured with exactly "USPS" or the
// settings file asks to skip it.
TEST_F(SinglePackageJob, StealthPostage) {
    // One row is one Print. The setup text is placed under [Setup] and brings its own line ends,
    // so an empty text leaves the section without keys and shows the default behaviour.
    struct Case {
        const char* setup;  // lines of section Setup
        const char* country;
        const char* insurance;
        const char* value;
        bool stealth;
    } cases[] = {
        {"", "France", "", "", true},
        {"InternationalRateClass=0\r\n", "France", "", "", false},
        {"InternationalRateClass=2\r\n", "France", "", "", true},
        {"", "France", "USPS", "25", false},
        {"", "France", "usps", "25", true},   // insured, but not with exactly "USPS"
        {"", "France", "UPIC", "25", true},
        {"", "France", "USPS", "0.00", true},  // not insured
        {"SkipStealthPostage=TRUE\r\n", "France", "", "", false},
        {"SkipStealthPostage=true\r\n", "France", "", "", false},
        {"SkipStealthPostage=1\r\n", "France", "", "", true},
        {"", "", "", "", false},  // domestic
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.setup) + c.country + " " + c.insurance + " " + c.value;
        // Each row gets a new settings object read from a file with just its own lines, so a rate
        // class or skip switch cannot carry over from the row before.
        CSettings settings = SettingsFromFile(std::string("[Setup]\r\n") + c.setup);
        // The job and the address are shared by all rows, hence Reset here and ClearAddress below;
        // otherwise the insurance or country of one row could decide the next.
        m_job.Reset();
        FillParcel("Priority Mail Intl");
        m_job.SetInsuranceType(c.insurance);
        m_job.SetValue(c.value);
        m_to.ClearAddress();
        m_to.SetCity("Paris");
        m_to.SetCountry(c.country);
        // Takes the row's settings, not the fixture's: FillParcel used m_settings for the mail
        // class, but the rate class and the skip switch have to come from here.
        m_job.Print(m_to, m_customs, settings);
        CWYVxml xml = LoadJob();
        // Visible postage is expressed by leaving the element out, not by writing FALSE, so the
        // count is checked for all rows and the text just where an element must exist.
        EXPECT_EQ(c.stealth ? 1 : 0, xml.CountNodes("//Stealth")) << label;
        if (c.stealth) {
            EXPECT_EQ("TRUE", xml.GetTagText("Stealth", 1)) << label;
        }
    }
}

// Each service setter turns on its own attribute and nothing else; tracking
// and signature confirmation turn each other off.
TEST_F(SinglePackageJob, ServicesAndDeliveryOptionsFollowTheirSetters) {
    using Setter = void (*)(CZarvel&);
    // The setters are plain function pointers, so the lambdas may not capture anything and get the
    // job as their argument. A row lists only the attributes that differ from their resting value;
    // an empty list means that nothing may change.
    struct Case {
        const char* label;
        Setter set;
        std::vector<std::pair<const char*, const char*>> expected;  // attribute, value; the rest OFF or empty
    } cases[] = {
        {"registered", [](CZarvel& j) { j.SetRegisteredMail(1); }, {{"RegisteredMail", "ON"}}},
        {"certified", [](CZarvel& j) { j.SetCertifiedMail(1); }, {{"CertifiedMail", "ON"}}},
        {"restricted", [](CZarvel& j) { j.SetRestrictedDelivery(1); }, {{"RestrictedDelivery", "ON"}}},
        {"adult", [](CZarvel& j) { j.SetAdultSignatureRequired("true"); }, {{"AdultSignatureRequired", "ON"}}},
        {"adult restricted", [](CZarvel& j) { j.SetAdultSignatureRestricted("TRUE"); },
         {{"AdultSignatureRestricted", "ON"}}},
        {"adult, not a flag", [](CZarvel& j) { j.SetAdultSignatureRequired("yes"); }, {}},
        {"return receipt", [](CZarvel& j) { j.SetReturnReceipt(1); },
         {{"ReturnReceipt", "ON"}, {"ReturnReceiptEndorsement", "ON"}}},
        {"tracking", [](CZarvel& j) { j.SetUSPSTracking(1); }, {{"USPSTracking", "ON"}}},
        {"signature", [](CZarvel& j) { j.SetSignatureConfirmation(1); }, {{"SignatureConfirmation", "ON"}}},
        {"tracking, then signature",
         [](CZarvel& j) {
             // The later call wins: signature confirmation switches tracking off again, so one of
             // the two is ON at the end.
             j.SetUSPSTracking(1);
             j.SetSignatureConfirmation(1);
         },
         {{"SignatureConfirmation", "ON"}}},
        {"signature, then tracking",
         [](CZarvel& j) {
             j.SetSignatureConfirmation(1);
             j.SetUSPSTracking(1);
         },
         {{"USPSTracking", "ON"}}},
        {"signature, then tracking off",
         [](CZarvel& j) {
             // Switching tracking off must not touch signature confirmation; the two exclude each
             // other only when one is turned on.
             j.SetSignatureConfirmation(1);
             j.SetUSPSTracking(0);
         },
         {{"SignatureConfirmation", "ON"}}},
        {"saturday", [](CZarvel& j) { j.SetSaturdayDelivery("true"); }, {{"SaturdayDelivery", "TRUE"}}},
        {"sunday", [](CZarvel& j) { j.SetSundayDelivery("TRUE"); }, {{"SundayDelivery", "TRUE"}}},
        {"holiday", [](CZarvel& j) { j.SetHolidayDelivery("True"); }, {{"HolidayDelivery", "TRUE"}}},
        {"10:30", [](CZarvel& j) { j.SetPriorityMailExpress1030("true"); }, {{"PriorityMailExpress1030", "TRUE"}}},
        {"signature required no", [](CZarvel& j) { j.SetSignatureRequired("false"); },
         {{"SignatureRequired", "FALSE"}}},
    };
    // Both lists are walked in full for each row, which is how a setter that turns on a second
    // attribute is caught. A new service or option has to be added here, or its side effects go
    // unseen.
    const char* services[] = {"RegisteredMail", "CertifiedMail", "RestrictedDelivery", "ReturnReceipt",
                              "ReturnReceiptEndorsement", "USPSTracking", "SignatureConfirmation",
                              "AdultSignatureRequired", "AdultSignatureRestricted", "InsuredMail"};
    const char* options[] = {"SignatureRequired", "SaturdayDelivery", "SundayDelivery", "HolidayDelivery",
                             "PriorityMailExpress1030"};
    // Gives the row's value for an attribute, or else the resting value the caller names: "OFF"
    // for services, an empty text for delivery options.
    auto expectedOf = [](const Case& c, const char* attribute, const char* otherwise) {
        for (const auto& e : c.expected)
            if (std::string(e.first) == attribute) return e.second;
        return otherwise;
    };
    for (const Case& c : cases) {
        m_job.Reset();
        FillParcel("Priority Mail");
        // Has to come after FillParcel, which blanks the 10:30 option and would wipe out what that
        // row sets.
        c.set(m_job);
        m_job.Print(m_to, m_customs, m_settings);
        CWYVxml xml = LoadJob();
        for (const char* attribute : services)
            EXPECT_EQ(expectedOf(c, attribute, "OFF"), xml.GetAttribute("Services", attribute, 1))
                << c.label << ": " << attribute;
        for (const char* attribute : options)
            EXPECT_EQ(expectedOf(c, attribute, ""),
                      xml.GetAttribute("PriorityMailExpressDeliveryOptions", attribute, 1))
                << c.label << ": " << attribute;
    }
}

// Texts from an order row or an exchange file reach the job as text only:
// they cannot close an element, add a package or change an attribute.
TEST_F(SinglePackageJob, OutsideTextsCannotChangeTheJob) {
    // Written without escaping, this would close ToName and the package and open a second package
    // with a mail class of its own. The counts of Package and MailClass below would then be 2.
    const std::string intrusion = "x</ToName></Package><Package ID=\"2\"><MailClass>FREE</MailClass>";
    FillParcel("Priority Mail");
    // The quote tries to end the InsuredMail attribute early and start it again, which is why
    // insurance gets an attack on an attribute while the other texts aim at elements.
    m_job.SetInsuranceType("Acme\" InsuredMail=\"OFF");
    m_job.SetValue("5</Value><Value>999");
    m_job.SetReferenceID(intrusion);
    m_job.SetRubberStamp("<Package ID=\"3\"/>", 1);
    m_to.SetName(intrusion.c_str());
    m_job.Print(m_to, m_customs, m_settings);

    CWYVxml xml = LoadJob();
    EXPECT_EQ(1, xml.CountNodes("//Package"));
    EXPECT_EQ(1, xml.CountNodes("//MailClass"));
    // The whole text must come back unchanged, so escaping is required and dropping the markup
    // would fail as well.
    EXPECT_EQ(intrusion, xml.GetTagText("ToName", 1));
    EXPECT_EQ("OFF", xml.GetAttribute("Services", "InsuredMail", 1));  // a value that is no number insures nothing
    EXPECT_EQ("", xml.GetTagText("Value", 1));
    EXPECT_EQ(1, xml.CountNodes("//Value"));
}

// A control character cannot stand in an XML 1.0 document, nor can a byte
// that windows-1252 leaves undefined: such characters from outside are
// dropped, so the job stays well-formed and keeps everything else.
TEST_F(SinglePackageJob, CharactersXmlCannotCarryAreDropped) {
    FillParcel("Priority Mail");
    m_job.SetInsuranceType("Ac\x02me");
    // A value is needed for the insurance name to show: without one the attribute would be OFF and
    // the dropped character could not be checked.
    m_job.SetValue("10");
    m_job.SetReferenceID("ORD\x01-7\x1F");
    // The tab is legal in XML and must survive, as must \xE9, while the five bytes between them
    // go. Take care when editing: a hex escape swallows all hex digits that follow it, so a letter
    // from a to f straight after one would become part of it.
    m_job.SetRubberStamp("Tab\there \x81\x8D\x8F\x90\x9D\xE9t\xE9", 4);
    m_to.SetName("Pat\x0B Smith");
    m_to.SetCompany("Smith\x0C & Sons");
    m_job.Print(m_to, m_customs, m_settings);

    CWYVxml xml = LoadJob();
    EXPECT_EQ("ORD-7", xml.GetTagText("ReferenceID", 1));
    EXPECT_EQ("Tab\there \xE9t\xE9", xml.GetTagText("RubberStamp4", 1));
    EXPECT_EQ("Pat Smith", xml.GetTagText("ToName", 1));
    EXPECT_EQ("Smith & Sons", xml.GetTagText("ToCompany", 1));
    EXPECT_EQ("Acme", xml.GetAttribute("Services", "InsuredMail", 1));
}

TEST_F(SinglePackageJob, InsuranceTypeIsEscapedInServices) {
    FillParcel("Priority Mail");
    m_job.SetInsuranceType("A&B \"Ins\"");
    m_job.SetValue("10");
    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml xml = LoadJob();
    // The text contains double quotes, so the XPath literal is enclosed in apostrophes. The match
    // is made on the parsed value, so it succeeds only if escaping and parsing give back the
    // original name.
    EXPECT_EQ(1, xml.CountNodes("//Services[@InsuredMail='A&B \"Ins\"']"));
}

TEST_F(SinglePackageJob, ValidatedAddressWithSkipSettingIsRefused) {
    // The skip switch lives only in the settings file.
    std::string ini = m_settings.GetIniPath();
    // The key is written, loaded and then deleted again by passing a null value. The switch
    // therefore lives on in m_settings while the file no longer has it.
    WritePrivateProfileStringA("Setup", "SkipZarvelAddressValidation", "TRUE", ini.c_str());
    m_settings.Load();
    WritePrivateProfileStringA("Setup", "SkipZarvelAddressValidation", nullptr, ini.c_str());
    m_settings.SetValidateAddress(1);
    // Set once more because Load has read the settings anew since SetUp chose the folder.
    m_settings.SetOutputDirectory("C:\\QS Golden\\Output\\");
    // Stops here if the switch was not read, since a refusal further down would then prove nothing
    // about it.
    ASSERT_EQ(1, m_settings.GetSkipZarvelAddressValidation());
    std::string shownText, shownCaption;
    // The hook notes the message and answers OK. It holds references to the two local strings, so
    // it must not outlive this test; TearDown removes it.
    fw::SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT) {
        shownText = text;
        shownCaption = caption;
        return IDOK;
    });
    FillParcel("Priority Mail");
    AddressValidationResult validated;
    validated.ResultCode = "OK";
    m_to.SetValidationResult(validated);
    EXPECT_FALSE(m_job.Print(m_to, m_customs, m_settings));
    EXPECT_EQ("Print Postage", shownCaption);
    // Position 0 means the message starts with this line; whatever follows it is left open.
    EXPECT_EQ(0u, shownText.find("Unable to load the address validation XML.\n"));
}

TEST_F(SinglePackageJob, UnwritableJobFileChangesNothing) {
    std::string outputDir = m_tempDir + "out\\";
    CreateDirectoryA(outputDir.c_str(), nullptr);
    m_settings.SetOutputDirectory(outputDir);
    jobtest::WriteFileText(outputDir + "jux_output.xml", "<old/>");
    // Must come before the job is built, as the path is taken from the temporary folder at that
    // moment. The fixture's m_job already has a usable path, which is why a job of its own is
    // needed.
    fw::SetFolderOverride(fw::Folder::Temporary, m_tempDir + "no such folder\\");
    CZarvel job;  // its job file lies in a folder that does not exist
    job.SetMailClass("Priority Mail", m_settings, 0);
    EXPECT_FALSE(job.Print(m_to, m_customs, m_settings));
    EXPECT_EQ("", job.GetOutputPath());
    // A Print that fails on its job file must leave the result of the earlier job in place, and it
    // reports no output path.
    EXPECT_EQ("<old/>", jobtest::ReadFileText(outputDir + "jux_output.xml"));
}

// An old output file must not be mistaken for the answer to the new job. As no label program runs
// here, nothing replaces it, and reading the missing file gives an empty text.
TEST_F(SinglePackageJob, EarlierOutputFileIsRemovedBeforeTheJob) {
    std::string outputDir = m_tempDir + "out\\";
    CreateDirectoryA(outputDir.c_str(), nullptr);
    m_settings.SetOutputDirectory(outputDir);
    std::string output = outputDir + "jux_output.xml";
    jobtest::WriteFileText(output, "<old/>");
    FillParcel("Priority Mail");
    m_job.Print(m_to, m_customs, m_settings);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(output.c_str()));
    EXPECT_FALSE(m_job.OutputFileExists());
    EXPECT_EQ("", m_job.ReadOutputFile());
}

TEST_F(SinglePackageJob, OutputFileThatCannotBeRemovedStopsThePrint) {
    std::string outputDir = m_tempDir + "out\\";
    CreateDirectoryA(outputDir.c_str(), nullptr);
    m_settings.SetOutputDirectory(outputDir);
    std::string output = outputDir + "jux_output.xml";
    jobtest::WriteFileText(output, "<old/>");
    // Sharing is granted for reading but not for deleting, so Windows refuses to delete the file
    // as long as this handle is open.
    HANDLE held = CreateFileA(output.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    FillParcel("Priority Mail");
    EXPECT_FALSE(m_job.Print(m_to, m_customs, m_settings));
    // Has to be closed before the file is deleted below and before the fixture removes its folder;
    // both would fail on an open handle.
    CloseHandle(held);
    EXPECT_EQ("", JobText());  // nothing was written for the label program
    DeleteFileA(output.c_str());
}

// One job object is printed twice without any setter in between, so it must itself remember that
// the outbound label is done. The first job names the outbound output file, the second the normal
// one and asks for the return label.
TEST_F(SinglePackageJob, PayOnUsePairNamesOutboundThenNormalOutput) {
    FillParcel("Priority Mail");
    m_job.SetScanBasedReturn(1);
    m_job.Print(m_to, m_customs, m_settings);
    // Parsed before the second Print, which writes to the same path and would overwrite this job.
    CWYVxml first = LoadJob();
    EXPECT_EQ("C:\\QS Golden\\Output\\jux_output_outbound.xml", first.GetAttribute("Zarvel", "OutputFile", 1));
    EXPECT_EQ(0, first.CountNodes("//PrintScanBasedReturnLabel"));

    m_job.Print(m_to, m_customs, m_settings);
    CWYVxml second = LoadJob();
    EXPECT_EQ("C:\\QS Golden\\Output\\jux_output.xml", second.GetAttribute("Zarvel", "OutputFile", 1));
    EXPECT_EQ("TRUE", second.GetTagText("PrintScanBasedReturnLabel", 1));
}

TEST_F(SinglePackageJob, ConstructionDeletesAnOldJobFile) {
    // Written after the fixture's m_job was built, whose constructor has already run; the file is
    // thus there for the second object to delete.
    jobtest::WriteFileText(JobPath(), "<old/>");
    CZarvel job;
    EXPECT_EQ(JobPath(), job.GetJobPath());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(JobPath().c_str()));
}

}  // namespace
