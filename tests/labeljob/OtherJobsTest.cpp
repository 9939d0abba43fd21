// The multi-package job, the postage purchase and the demo output file.
#include "JobTestSupport.h"

#include "foundation/CShipToAddress.h"
#include "foundation/CWYVxml.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CZarvel.h"

#include <ctime>

namespace {

using jobtest::JobTest;

// SERVICE, COMMAND and PACKAGECOUNT stand once, outside the packages, and hold for the whole
// document. The packages differ in what they carry: the Boston one has no country and no customs
// lines, the Guam one has a customs value but no description, and the Berlin one has two customs
// lines, the second without quantity, weight or country. Flags come as true, TRUE and True, and
// the form type in lower case.
const char kThreePackages[] =
    "<QUENLOFTSHIPPERDATA VERSION=\"2\">"
    "<COMMAND>Rate</COMMAND>"
    "<SERVICE>Priority Mail International</SERVICE>"
    "<NONRECTANGULAR>true</NONRECTANGULAR>"
    "<PACKAGECOUNT>3</PACKAGECOUNT>"
    "<PACKAGE>"
    "<TONAME>Ann Domestic</TONAME><TOCOMPANY>A &amp; B Supply</TOCOMPANY><TOADDRESS1>1 First St</TOADDRESS1>"
    "<TOCITY>Boston</TOCITY><TOSTATE>MA</TOSTATE><TOPOSTALCODE>02101</TOPOSTALCODE><TOZIP4>0001</TOZIP4>"
    "<WEIGHT>0.5</WEIGHT><WIDTH>6</WIDTH><LENGTH>9</LENGTH><HEIGHT>2</HEIGHT><NONMACHINABLE>FALSE</NONMACHINABLE>"
    "<DATEADVANCE>0</DATEADVANCE><OPTION>USPS Tracking/eDelCon</OPTION><VALUE>12.50</VALUE>"
    "<REFERENCEID>PO-1</REFERENCEID><RUBBERSTAMP2>Fragile</RUBBERSTAMP2><RETURNADDRESS1>Dock 4</RETURNADDRESS1>"
    "</PACKAGE>"
    "<PACKAGE>"
    "<TONAME>Ben Guam</TONAME><TOADDRESS1>2 Marine Dr</TOADDRESS1><TOCITY>Hagatna</TOCITY>"
    "<TOPOSTALCODE>96910</TOPOSTALCODE><TOCOUNTRY>Guam</TOCOUNTRY><WEIGHT>1.25</WEIGHT>"
    "<REGISTEREDMAIL>true</REGISTEREDMAIL><OPTION>Signature Confirmation</OPTION><VALUE>30</VALUE>"
    "<CUSTOMSVALUE1>99</CUSTOMSVALUE1><REPLYPOSTAGE>TRUE</REPLYPOSTAGE>"
    "</PACKAGE>"
    "<PACKAGE>"
    "<TONAME>Carl Berlin</TONAME><TOTITLE>Dr.</TOTITLE><TOADDRESS1>Unter den Linden 5</TOADDRESS1>"
    "<TOCITY>Berlin</TOCITY><TOSTATE>BE</TOSTATE><TOPOSTALCODE>10117</TOPOSTALCODE><TOCOUNTRY>Germany</TOCOUNTRY>"
    "<WEIGHT>0.99</WEIGHT><RETURNRECEIPT>TRUE</RETURNRECEIPT><VALUE>0</VALUE>"
    "<CUSTOMSFORMTYPE>cn23</CUSTOMSFORMTYPE><CONTENTSTYPE>merchandise</CONTENTSTYPE>"
    "<CUSTOMSQUANTITY1>3</CUSTOMSQUANTITY1><CUSTOMSDESCRIPTION1>Mugs</CUSTOMSDESCRIPTION1>"
    "<CUSTOMSWEIGHT1>14</CUSTOMSWEIGHT1><CUSTOMSVALUE1>$18.00</CUSTOMSVALUE1>"
    "<CUSTOMSCOUNTRY1>United States</CUSTOMSCOUNTRY1>"
    "<CUSTOMSDESCRIPTION2>Spoons</CUSTOMSDESCRIPTION2><CUSTOMSVALUE2>4.5</CUSTOMSVALUE2>"
    "<CUSTOMSCERTIFY>True</CUSTOMSCERTIFY><CUSTOMSSIGNER>Pat Smith</CUSTOMSSIGNER>"
    "</PACKAGE>"
    "</QUENLOFTSHIPPERDATA>";

// m_job, m_customs and m_to are filled by PrintFromXml and not just read by it, so within one test
// they carry over from one job to the next. Each test gets a new fixture object, so nothing in
// them passes between tests.
class OtherJobs : public JobTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, so that the layout and insurance set below go on top
        // of the state it prepares.
        JobTest::SetUp();
        m_settings.SetLayoutGlobalPriorityVar("C:\\Layouts\\intl var.lyt");
        m_settings.SetInsuranceType("Corvana");
    }
    // The failure is an EXPECT because a fatal ASSERT returns without a value and cannot stand in
    // a function that returns one. A test given broken input therefore goes on, with the parser's
    // error in its output.
    CWYVxml LoadInput(const std::string& text) {
        CWYVxml input;
        EXPECT_TRUE(input.Load(text)) << input.GetErrorText();
        return input;
    }
    CZarvel m_job;
    CCustomsInfo m_customs;
    CShipToAddress m_to;
};

TEST_F(OtherJobs, ThreePackageDocumentBecomesOneJob) {
    CWYVxml input = LoadInput(kThreePackages);
    // False does not mean that the job is missing: its text is read and compared on the next line.
    EXPECT_FALSE(m_job.PrintFromXml(m_to, m_customs, m_settings, input));
    jobtest::ExpectMatchesGolden(JobText(), "multipackage.xml");

    CWYVxml job;
    // Counting nodes in a text that does not parse would say nothing, so the test stops here if
    // loading fails.
    ASSERT_TRUE(job.Load(JobText())) << job.GetErrorText();
    EXPECT_EQ(3, job.CountNodes("//Package"));
    // One match per package shows that the document's single SERVICE reaches all three, the
    // domestic Boston package included.
    EXPECT_EQ(3, job.CountNodes("//MailClass[.='INTLPRIORITY']"));
    // The address, customs and title end with the last package's.
    EXPECT_EQ("Carl Berlin", m_to.GetName());
    EXPECT_EQ("Mugs", m_customs.GetDescription(1));
    // The input says cn23; the form is held in upper case.
    EXPECT_EQ("CN23", m_customs.GetForm());
    EXPECT_EQ("Dr.", m_job.GetToTitle());
}

// Five packages are announced and two are present. The job must hold two, with Two still the
// second name, so the missing three are neither padded with empty packages nor filled by repeating
// one.
TEST_F(OtherJobs, PackageCountNeverAddsPackages) {
    CWYVxml input = LoadInput(
        "<QUENLOFTSHIPPERDATA><SERVICE>Media Mail</SERVICE><PACKAGECOUNT>5</PACKAGECOUNT>"
        "<PACKAGE><TONAME>One</TONAME><WEIGHT>1</WEIGHT></PACKAGE>"
        "<PACKAGE><TONAME>Two</TONAME><WEIGHT>2</WEIGHT></PACKAGE></QUENLOFTSHIPPERDATA>");
    m_job.PrintFromXml(m_to, m_customs, m_settings, input);
    CWYVxml job;
    ASSERT_TRUE(job.Load(JobText()));
    EXPECT_EQ(2, job.CountNodes("//Package"));
    EXPECT_EQ("Two", job.GetTagText("ToName", 2));
}

// The count is not made up from the PACKAGE elements found: without PACKAGECOUNT the one package
// present is left out. The job is still well-formed and has its Zarvel root.
TEST_F(OtherJobs, MissingPackageCountGivesAnEmptyJob) {
    CWYVxml input = LoadInput("<QUENLOFTSHIPPERDATA><SERVICE>Media Mail</SERVICE>"
                              "<PACKAGE><TONAME>One</TONAME><WEIGHT>1</WEIGHT></PACKAGE></QUENLOFTSHIPPERDATA>");
    m_job.PrintFromXml(m_to, m_customs, m_settings, input);
    CWYVxml job;
    ASSERT_TRUE(job.Load(JobText()));
    EXPECT_EQ(0, job.CountNodes("//Package"));
    EXPECT_EQ(1, job.CountNodes("/Zarvel"));
}

TEST_F(OtherJobs, PackageTextIsNeverReadAsAFileName) {
    // A package holding only a text: were it loaded as a file name, the
    // job would carry that file's contents.
    std::string secret = m_tempDir + "secret.xml";
    // The file must exist and hold a usable package. Otherwise a load by name would fail unnoticed
    // and the checks below would pass for the wrong reason.
    jobtest::WriteFileText(secret, "<P><TONAME>From a file</TONAME><WEIGHT>3</WEIGHT></P>");
    CWYVxml input = LoadInput("<QUENLOFTSHIPPERDATA><SERVICE>Media Mail</SERVICE><PACKAGECOUNT>1</PACKAGECOUNT>"
                              "<PACKAGE>" + secret + "</PACKAGE></QUENLOFTSHIPPERDATA>");
    m_job.PrintFromXml(m_to, m_customs, m_settings, input);
    std::string text = JobText();
    // The raw text is searched, not one tag, so the name is found wherever in the job it might
    // land.
    EXPECT_EQ(std::string::npos, text.find("From a file"));
    CWYVxml job;
    ASSERT_TRUE(job.Load(text));
    // The package has no child elements, so the name stays empty and the weight comes out as 0.
    EXPECT_EQ("", job.GetTagText("ToName", 1));
    EXPECT_EQ("0", job.GetTagText("WeightOz", 1));
}

// One package to Germany: the multi-package job hides the postage by the
// rate class and the insurance alone; the skip switch of the settings file
// plays no part in it.
TEST_F(OtherJobs, MultiPackageStealthIgnoresTheSkipSwitch) {
    // Rows one and two differ just in the skip switch and expect the same result.
    // InternationalRateClass=0 shows the postage even with Corvana. With USPS insurance the value
    // decides: 10 shows the postage, 0 hides it. With UPIC a value of 10 still hides it.
    struct Case {
        const char* setup;  // lines of section Setup
        const char* insurance;
        const char* value;
        bool stealth;
    } cases[] = {
        {"", "Corvana", "", true},
        {"SkipStealthPostage=TRUE\r\n", "Corvana", "", true},
        {"InternationalRateClass=0\r\n", "Corvana", "", false},
        {"", "USPS", "10", false},
        {"", "USPS", "0", true},
        {"", "UPIC", "10", true},
    };
    for (const Case& c : cases) {
        // The insurance type has to be in m_settings before SettingsFromFile runs, because the job
        // is given the object which that call returns and not m_settings itself.
        m_settings.SetInsuranceType(c.insurance);
        CSettings settings = SettingsFromFile(std::string("[Setup]\r\n") + c.setup);
        CWYVxml input = LoadInput(std::string("<QUENLOFTSHIPPERDATA><SERVICE>Priority Mail International</SERVICE>"
                                              "<PACKAGECOUNT>1</PACKAGECOUNT><PACKAGE><TONAME>Carl Berlin</TONAME>"
                                              "<TOCITY>Berlin</TOCITY><TOCOUNTRY>Germany</TOCOUNTRY><WEIGHT>1</WEIGHT>"
                                              "<VALUE>") + c.value + "</VALUE></PACKAGE></QUENLOFTSHIPPERDATA>");
        m_job.PrintFromXml(m_to, m_customs, settings, input);
        CWYVxml job;
        ASSERT_TRUE(job.Load(JobText())) << job.GetErrorText();
        // The rows share one loop, so the label is what tells which of them failed.
        const std::string label = std::string(c.setup) + c.insurance + " " + c.value;
        EXPECT_EQ(c.stealth ? 1 : 0, job.CountNodes("//Stealth")) << label;
    }
}

// A package to a military address takes the customs block and the summed
// customs values only while the customs forms are printed for such addresses;
// the class layout is kept either way.
TEST_F(OtherJobs, MilitaryPackageWithCustomsForms) {
    // This layout is set so that choosing it would be noticed: both halves of the test expect
    // priority.lyt instead.
    m_settings.SetLayoutAPOFPO("C:\\Layouts\\apo fpo.lyt");
    // VALUE is 99 while the customs values add up to 15.50, so the Value tag of the job tells
    // which of the two sources was used.
    const std::string input =
        "<QUENLOFTSHIPPERDATA><SERVICE>Priority Mail</SERVICE><PACKAGECOUNT>1</PACKAGECOUNT><PACKAGE>"
        "<TONAME>Sgt Lee</TONAME><TOADDRESS1>Unit 2050 Box 4190</TOADDRESS1><TOCITY>APO</TOCITY>"
        "<TOSTATE>AE</TOSTATE><TOPOSTALCODE>09096</TOPOSTALCODE><WEIGHT>2</WEIGHT><VALUE>99</VALUE>"
        "<CONTENTSTYPE>gift</CONTENTSTYPE><CUSTOMSQUANTITY1>2</CUSTOMSQUANTITY1>"
        "<CUSTOMSDESCRIPTION1>Books</CUSTOMSDESCRIPTION1><CUSTOMSVALUE1>10</CUSTOMSVALUE1>"
        "<CUSTOMSDESCRIPTION2>Socks</CUSTOMSDESCRIPTION2><CUSTOMSVALUE2>5.5</CUSTOMSVALUE2>"
        "</PACKAGE></QUENLOFTSHIPPERDATA>";
    m_settings.SetLayoutPriorityMail("C:\\Layouts\\priority.lyt");

    // One parsed document serves both runs, so the customs forms setting is the only input changed
    // between them.
    CWYVxml document = LoadInput(input);
    m_settings.SetPrintAPOFPOCustomsForms(1);
    m_job.PrintFromXml(m_to, m_customs, m_settings, document);
    CWYVxml withForms;
    ASSERT_TRUE(withForms.Load(JobText())) << withForms.GetErrorText();
    // 10 + 5.5 gives 15.50. The quantity of 2 on the first line does not multiply its value, which
    // would give 25.50.
    EXPECT_EQ("15.50", withForms.GetTagText("Value", 1));
    EXPECT_EQ("GIFT", withForms.GetTagText("ContentsType", 1));
    EXPECT_EQ("Books", withForms.GetTagText("CustomsDescription1", 1));
    // A single customs value keeps the text of the input; the sum above is written with two
    // decimals.
    EXPECT_EQ("5.5", withForms.GetTagText("CustomsValue2", 1));
    EXPECT_EQ("AE", withForms.GetTagText("ToState", 1));
    EXPECT_EQ(0, withForms.CountNodes("//ToCountry"));
    EXPECT_EQ(0, withForms.CountNodes("//Stealth"));
    EXPECT_EQ("C:\\Layouts\\priority.lyt", withForms.GetAttribute("Zarvel", "Layout", 1));

    // m_customs has been through the first run by now, so the customs block must stay out because
    // of the setting and not because there is nothing to print.
    m_settings.SetPrintAPOFPOCustomsForms(0);
    m_job.PrintFromXml(m_to, m_customs, m_settings, document);
    CWYVxml withoutForms;
    ASSERT_TRUE(withoutForms.Load(JobText())) << withoutForms.GetErrorText();
    EXPECT_EQ("99", withoutForms.GetTagText("Value", 1));
    EXPECT_EQ(0, withoutForms.CountNodes("//ContentsType"));
    EXPECT_EQ(0, withoutForms.CountNodes("//CustomsDescription1"));
    EXPECT_EQ("C:\\Layouts\\priority.lyt", withoutForms.GetAttribute("Zarvel", "Layout", 1));
}

TEST_F(OtherJobs, PurchaseJob) {
    EXPECT_FALSE(m_job.BuyPostage(250));  // written; nothing to start
    jobtest::ExpectMatchesGolden(JobText(), "purchase.xml");
    CWYVxml job;
    ASSERT_TRUE(job.Load(JobText()));
    // The whole amount 250 is written with two decimals.
    EXPECT_EQ("250.00", job.GetTagText("Amount", 1));
    // The path looks for the attribute on every element, so the purchase names no output file at
    // any level.
    EXPECT_EQ(0, job.CountNodes("//@OutputFile"));
}

TEST_F(OtherJobs, DemoModeWritesTheOutputFileItself) {
    // The closing backslash matters: the expected path below is this text with the file name added
    // directly.
    std::string outputDir = m_tempDir + "demo out\\";
    CreateDirectoryA(outputDir.c_str(), nullptr);
    m_settings.SetOutputDirectory(outputDir);
    // The moment is 15 March 2024, 14:05:09 local time. tm_year counts from 1900 and tm_mon from
    // 0, so month 2 is March.
    std::tm moment = {};
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 15;
    moment.tm_hour = 14;
    moment.tm_min = 5;
    moment.tm_sec = 9;
    // A negative value lets mktime work out whether summer time applies, so the hour stays 14 in
    // any time zone.
    moment.tm_isdst = -1;
    std::time_t fixed = std::mktime(&moment);
    // The clock must be fixed before the output is written, since the PIC and the golden file
    // depend on it. The hook holds a copy of the time, not a reference to a local of this test.
    fw::SetClockHook([fixed] { return fixed; });
    m_job.SetRubberStamp("Thank you & goodbye", 2);

    ASSERT_TRUE(m_job.WriteDemoOutput(20, "Mail Innovations", "$7.85", m_settings));
    EXPECT_EQ(outputDir + "jux_output.xml", m_job.GetOutputPath());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(JobPath().c_str()));  // no job for the label program
    ASSERT_TRUE(m_job.OutputFileExists());
    std::string output = m_job.ReadOutputFile();
    jobtest::ExpectMatchesGolden(output, "demo_output.xml");
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(output));
    // The text reads 9101, then the date 03152024 as month, day and year, then DEMO, then the time
    // 140509.
    EXPECT_EQ("910103152024DEMO140509", xml.GetTagText("PIC", 1));

    // The second write goes to the same path, so the file is read again. This mail class gives an
    // empty MailClass but still a package type.
    ASSERT_TRUE(m_job.WriteDemoOutput(3, "Critical Mail Letter", "1.00", m_settings));
    ASSERT_TRUE(xml.Load(m_job.ReadOutputFile()));
    EXPECT_EQ("", xml.GetTagText("MailClass", 1));
    EXPECT_EQ("RECTPARCEL", xml.GetTagText("PackageType", 1));
}

}  // namespace
