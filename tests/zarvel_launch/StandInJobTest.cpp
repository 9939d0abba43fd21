// The stand-in label program's reading of job files: only well-formed XML in
// its declared encoding is accepted.
#include <gtest/gtest.h>

#include "standins/zarvel/JobDocument.h"
#include "standins/zarvel/OutputDocument.h"

namespace {

const char kDecl1252[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

TEST(StandInJobDocument, AcceptsWellFormedJobsAndResolvesReferences) {
    JobDocument job;
    std::string error;
    std::string text = std::string(kDecl1252) +
                       "<Zarvel Start=\"PRINTING\" OutputFile=\"C:\\a &amp; b\\out.xml\">\r\n"
                       "<Package ID=\"1\"><ToName>Ren\xE9 &lt;Caf&#233;&gt;</ToName><Empty/>"
                       "<!-- note --><Note><![CDATA[a < b]]></Note></Package>\r\n</Zarvel>\r\n";
    ASSERT_TRUE(ParseJobDocument(text, job, error)) << error;
    EXPECT_EQ("windows-1252", job.encoding);
    EXPECT_EQ("C:\\a & b\\out.xml", job.root.Attribute("OutputFile"));
    const XmlElement* package = job.root.Child("Package");
    ASSERT_NE(nullptr, package);
    EXPECT_EQ("Ren\xE9 <Caf\xE9>", package->ChildText("ToName"));
    EXPECT_EQ("a < b", package->ChildText("Note"));

    // A purchase job has no declaration and is plain ASCII.
    ASSERT_TRUE(ParseJobDocument("<Zarvel Start=\"Buy\" AutoClose=\"NO\">\r\n<Purchase>\r\n<Amount>250.00</Amount>\r\n"
                                 "</Purchase>\r\n</Zarvel>\r\n",
                                 job, error))
        << error;
    EXPECT_EQ("250.00", job.root.Child("Purchase")->ChildText("Amount"));
}

TEST(StandInJobDocument, RefusesWhatIsNotWellFormed) {
    const std::string decl = kDecl1252;
    const std::string cases[] = {
        decl + "<Zarvel><Package></Zarvel>",                       // crossed tags
        decl + "<Zarvel>A & B</Zarvel>",                           // bare ampersand
        decl + "<Zarvel a=\"1\" a=\"2\"/>",                        // attribute twice
        decl + "<Zarvel a=1/>",                                    // unquoted attribute
        decl + "<Zarvel/><Zarvel/>",                               // two roots
        decl + "<Zarvel>\x81</Zarvel>",                            // byte undefined in windows-1252
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Zarvel>\xE9</Zarvel>",  // not UTF-8
        "<Zarvel>\xE9t\xE9</Zarvel>",                              // undeclared means UTF-8
        "<?xml version=\"1.0\" encoding=\"klingon\"?><Zarvel/>",   // unknown encoding
        "<!DOCTYPE Zarvel [<!ENTITY x SYSTEM \"file:///c:/secret\">]><Zarvel>&x;</Zarvel>",
        decl + "<Zarvel>\x01</Zarvel>",                            // control character
        decl + "<Zarvel>&#0;</Zarvel>",                            // reference to an illegal character
        decl + "<Zarvel>",                                         // not closed
        "",
    };
    for (const std::string& text : cases) {
        JobDocument job;
        std::string error;
        EXPECT_FALSE(ParseJobDocument(text, job, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(StandInOutput, EchoesPackagesAndAddsTheLabelFields) {
    JobDocument job;
    std::string error;
    ASSERT_TRUE(ParseJobDocument(std::string(kDecl1252) +
                                     "<Zarvel><Package ID=\"1\"><MailClass>PRIORITY</MailClass><WeightOz>35.2</WeightOz>"
                                     "<ToCompany>A &amp; B</ToCompany><RubberStamp12>x</RubberStamp12>"
                                     "<DateAdvance>1</DateAdvance></Package>"
                                     "<Package ID=\"2\"><MailClass>FIRST</MailClass><WeightOz>4</WeightOz></Package>"
                                     "</Zarvel>",
                                 job, error));
    const std::time_t now = 1710511509;  // 15 March 2024, in the afternoon UTC
    const PostageOf postage = [](const XmlElement& package, std::string& why) {
        why = "no price for " + package.ChildText("MailClass");
        return package.ChildText("MailClass") == "PRIORITY" ? std::string("15.35") : std::string();
    };
    std::string output = BuildOutputDocument(job, now, postage, 41);
    JobDocument parsed;
    ASSERT_TRUE(ParseJobDocument(output, parsed, error)) << error << "\n" << output;
    ASSERT_EQ(2u, parsed.root.children.size());
    const XmlElement& first = parsed.root.children[0];
    EXPECT_EQ("PRIORITY", first.ChildText("MailClass"));
    EXPECT_EQ("A & B", first.ChildText("ToCompany"));
    EXPECT_EQ("x", first.ChildText("RubberStamp12"));
    EXPECT_EQ("15.35", first.ChildText("FinalPostage"));
    EXPECT_EQ(8u, first.ChildText("PostmarkDate").size());
    EXPECT_EQ(14u, first.ChildText("TransactionDateTime").size());
    EXPECT_EQ("Printed", first.ChildText("Status"));
    // A package the engine does not price is not printed.
    EXPECT_EQ(nullptr, parsed.root.children[1].Child("FinalPostage"));
    EXPECT_EQ(nullptr, parsed.root.children[1].Child("PIC"));
    EXPECT_EQ("Failed", parsed.root.children[1].ChildText("Status"));
    EXPECT_EQ("no price for FIRST", parsed.root.children[1].ChildText("StatusMessage"));

    // The next job in the same second: its label has a tracking number of its own.
    JobDocument again;
    ASSERT_TRUE(ParseJobDocument(BuildOutputDocument(job, now, postage, 43), again, error));
    EXPECT_EQ(22u, first.ChildText("PIC").size());
    EXPECT_NE(first.ChildText("PIC"), again.root.children[0].ChildText("PIC"));
    EXPECT_EQ(nullptr, parsed.root.children[1].Child("ToCompany"));
}

}  // namespace
