/*
 * Pins down how the XML wrapper loads, queries and builds documents, and which error code each
 * path leaves behind. An object works on one current document: loading replaces it, building an
 * element replaces it too, and queries read whatever is current. The error code and text are kept
 * in the object as well and can change with the next call, so the tests read them directly after
 * the call they mean. Most of this needs COM to be initialised on the calling thread.
 */
#include "foundation/CWYVxml.h"

#include "tests/support/TestFiles.h"
#include "tests/support/ComEnvironment.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <thread>

namespace {

using testsupport::TempPath;
using testsupport::WriteFileText;

const auto* const g_com = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

const char kTwoBs[] = "<a><b>x</b><b>y</b></a>";

// Serialisers differ in the indentation they add between elements.
std::string WithoutLayout(std::string xml) {
    // Spaces are kept because they can be content: without them, an element holding one space
    // could not be told from an empty one.
    xml.erase(std::remove_if(xml.begin(), xml.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }),
              xml.end());
    return xml;
}

}  // namespace

TEST(CWYVxml, QueryBeforeLoadAsksForLoad) {
    CWYVxml xml;
    EXPECT_EQ("", xml.GetTagText("b", 1));
    EXPECT_EQ(2, xml.GetErrorCode());
    EXPECT_EQ("Load() must be called first.", xml.GetErrorText());
    // -1 marks a count that failed; 0 is left for a query that ran and matched nothing.
    EXPECT_EQ(-1, xml.CountNodes("//b"));
    EXPECT_EQ(2, xml.GetErrorCode());
    EXPECT_FALSE(xml.SetProperty("SelectionNamespaces", "xmlns:a='urn:a'"));
    EXPECT_EQ(2, xml.GetErrorCode());
}

TEST(CWYVxml, TextThatDoesNotParseIsReportedAndLeavesNothingLoaded) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(kTwoBs));
    EXPECT_FALSE(xml.Load("<a><b></a>"));
    EXPECT_NE(0, xml.GetErrorCode());
    EXPECT_NE("", xml.GetErrorText());
    // The first document had a b, so the empty answer shows that the failed load dropped it. This
    // query also replaces the parse error with code 2, so the parser's reason has to be read
    // before the next call.
    EXPECT_EQ("", xml.GetTagText("b", 1));
    EXPECT_EQ(2, xml.GetErrorCode());
}

TEST(CWYVxml, ExistingFileNameIsReadAsFile) {
    std::string path = TempPath("cwyvxml_file.xml");
    // The declaration in the file decides how byte E9 is read, and the query hands the letter back
    // as that same single byte.
    WriteFileText(path, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><v>Caf\xe9</v></r>");
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(path)) << xml.GetErrorText();
    EXPECT_EQ("Caf\xe9", xml.GetTagText("v", 1));
    DeleteFileA(path.c_str());
    // Once gone, the same name is parsed as text and fails.
    EXPECT_FALSE(xml.Load(path));
    EXPECT_NE(0, xml.GetErrorCode());
}

// A handed-over file is taken in the read: gone whether it parses or not;
// one another program holds without sharing its removal is read and kept.
TEST(CWYVxml, RemoveFileTakesTheFileInTheRead) {
    const std::string path = TempPath("cwyvxml_taken.xml");
    const auto exists = [&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
    CWYVxml xml;

    WriteFileText(path, "<r><v>1</v></r>");
    ASSERT_TRUE(xml.Load(path, CWYVxml::AfterLoad::KeepFile));
    EXPECT_FALSE(xml.FileRemoved());
    EXPECT_TRUE(exists());

    ASSERT_TRUE(xml.Load(path, CWYVxml::AfterLoad::RemoveFile));
    EXPECT_TRUE(xml.FileRemoved());
    EXPECT_FALSE(exists());
    EXPECT_EQ("1", xml.GetTagText("v", 1));

    WriteFileText(path, "<r><v>broken</r>");
    // The load fails on the unclosed v, and the file is gone all the same. A caller that wants to
    // look at broken input has to keep a copy.
    EXPECT_FALSE(xml.Load(path, CWYVxml::AfterLoad::RemoveFile));
    EXPECT_TRUE(xml.FileRemoved());
    EXPECT_FALSE(exists());

    WriteFileText(path, "<r><v>2</v></r>");
    // The handle shares reading and writing but not deletion. While it is open, a plain read
    // succeeds and an open that asks for delete access is refused, so Load has to manage without
    // the removal.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    ASSERT_TRUE(xml.Load(path, CWYVxml::AfterLoad::RemoveFile));
    // False again after the true of the load before: the flag describes the latest load, not the
    // object's history.
    EXPECT_FALSE(xml.FileRemoved());
    EXPECT_EQ("2", xml.GetTagText("v", 1));
    // The holder has to be closed first, or DeleteFileA below would meet the same sharing refusal.
    CloseHandle(holder);
    EXPECT_TRUE(exists());
    DeleteFileA(path.c_str());

    EXPECT_FALSE(xml.Load("<not a file", CWYVxml::AfterLoad::RemoveFile));
    EXPECT_FALSE(xml.FileRemoved());
}

TEST(CWYVxml, QueriesOnTwoElements) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(kTwoBs));
    EXPECT_EQ("x", xml.GetTagText("b", 1));
    EXPECT_EQ("y", xml.GetTagText("b", 2));
    // A tag query past the last match gives an empty text and code 0, so its caller cannot tell a
    // missing element from an empty one. The XPath form below reports code 6 for the same miss.
    EXPECT_EQ("", xml.GetTagText("b", 3));
    EXPECT_EQ(0, xml.GetErrorCode());
    EXPECT_EQ("", xml.GetTagText("missing", 1));
    EXPECT_EQ(0, xml.GetErrorCode());
    // An element with child elements is answered with its XML, its own tags included; one with
    // only text is answered with the text.
    EXPECT_EQ(kTwoBs, WithoutLayout(xml.GetTagText("a", 1)));

    EXPECT_EQ("y", xml.GetXPathText("/a/b", 2));
    EXPECT_EQ(0, xml.GetErrorCode());
    EXPECT_EQ("", xml.GetXPathText("/a/b", 3));
    EXPECT_EQ(6, xml.GetErrorCode());
    EXPECT_EQ("Tag not found in the xml document.", xml.GetErrorText());
    // Positions start at 1, so 0 is a miss like 3, not the first match.
    EXPECT_EQ("", xml.GetXPathText("/a/b", 0));
    EXPECT_EQ(6, xml.GetErrorCode());

    EXPECT_EQ(2, xml.CountNodes("//b"));
    EXPECT_EQ(0, xml.CountNodes("//nothing"));
    EXPECT_EQ(0, xml.GetErrorCode());
}

TEST(CWYVxml, XPathIsTheSelectionLanguage) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load("<a><b k='1'>x</b><b k='2'>y</b></a>"));
    EXPECT_EQ("y", xml.GetXPathText("//b[@k='2']", 1));
    // Both b elements share one parent, so last() is 2 and only the second one matches.
    EXPECT_EQ(1, xml.CountNodes("//b[position()=last()]"));
}

TEST(CWYVxml, BadXPathIsAComErrorExceptForTags) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(kTwoBs));
    EXPECT_EQ("", xml.GetXPathText("//b[", 1));
    EXPECT_EQ(5, xml.GetErrorCode());
    EXPECT_EQ("There was a COM error executing the query.", xml.GetErrorText());
    EXPECT_EQ(-1, xml.CountNodes("//b["));
    EXPECT_EQ(5, xml.GetErrorCode());
    // The same broken text used as a tag gives an empty answer and code 0, so a tag query is no
    // way to check whether a name is valid.
    EXPECT_EQ("", xml.GetTagText("b[", 1));
    EXPECT_EQ(0, xml.GetErrorCode());
}

TEST(CWYVxml, AttributeKeepsEntityReferencesAsWritten) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load("<a><b n='1'/><b n='Smith &amp; Sons'/></a>"));
    // GetAttribute returns the value in its escaped form, so a caller that shows it to a user has
    // to unescape it. GetXPathText on an attribute gives the plain characters instead, as the
    // open-tag test shows.
    EXPECT_EQ("Smith &amp; Sons", xml.GetAttribute("b", "n", 2));
    EXPECT_EQ("1", xml.GetAttribute("b", "n", 1));
    EXPECT_EQ("", xml.GetAttribute("b", "other", 1));
    EXPECT_EQ(6, xml.GetErrorCode());
    EXPECT_EQ("Tag and attribute not found in the xml document.", xml.GetErrorText());
}

TEST(CWYVxml, SetPropertyKeepsThePreviousError) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load("<s:a xmlns:s='urn:s'><s:b>z</s:b></s:a>"));
    // The prefix q is not known yet, so this fails whatever the document holds. After the binding
    // below it finds s:b, because XPath compares namespace URIs, not prefixes.
    EXPECT_EQ("", xml.GetXPathText("//q:b", 1));
    EXPECT_NE(0, xml.GetErrorCode());
    int before = xml.GetErrorCode();
    EXPECT_TRUE(xml.SetProperty("SelectionNamespaces", "xmlns:q='urn:s'"));
    // A successful SetProperty leaves the old error code standing, so its own outcome has to be
    // taken from the return value.
    EXPECT_EQ(before, xml.GetErrorCode());
    EXPECT_EQ("z", xml.GetXPathText("//q:b", 1));
    EXPECT_FALSE(xml.SetProperty("NoSuchProperty", "1"));
}

TEST(CWYVxml, MakeElementEscapesText) {
    CWYVxml xml;
    EXPECT_EQ("<Name>a &amp; b &lt;c&gt;</Name>", xml.MakeElement("Name", "a & b <c>"));
    // An empty string gives an empty element, while a null pointer gives the bare tag. With a null
    // pointer, a name that starts with a slash makes the closing tag.
    EXPECT_EQ("<Name></Name>", xml.MakeElement("Name", std::string()));
    EXPECT_EQ("</Request>", xml.MakeElement("/Request", nullptr));
    EXPECT_EQ("<Request>", xml.MakeElement("Request", nullptr));
    EXPECT_EQ("<Count>-42</Count>", xml.MakeElementInt("Count", -42));
    EXPECT_EQ("<N>v</N>", xml.MakeOptionalElement("N", "v"));
    EXPECT_EQ(0, xml.GetErrorCode());
}

TEST(CWYVxml, MakeOptionalElementOfEmptyTextTouchesNothing) {
    CWYVxml xml;
    // This query before any load sets code 2 on purpose, so that a call which resets the error
    // would show.
    xml.GetTagText("b", 1);
    ASSERT_EQ(2, xml.GetErrorCode());
    EXPECT_EQ("", xml.MakeOptionalElement("N", ""));
    EXPECT_EQ(2, xml.GetErrorCode());
}

TEST(CWYVxml, MakeOpenTagEscapesAttributesInOrder) {
    CWYVxml xml;
    // Names and values are paired by position in the two lists.
    std::string tag = xml.MakeOpenTag("Job", {"Layout", "OutputFile"}, {"Say \"hi\" & go", "C:\\out.xml"});
    EXPECT_EQ(0, xml.GetErrorCode());
    ASSERT_GT(tag.size(), 2u);
    EXPECT_EQ(">", tag.substr(tag.size() - 1));
    // The tag must stay open, because the caller adds the content and the closing tag itself.
    EXPECT_NE("/>", tag.substr(tag.size() - 2));
    EXPECT_LT(tag.find("Layout="), tag.find("OutputFile="));
    // A raw quote inside the value would end the attribute early.
    EXPECT_EQ(std::string::npos, tag.find("\"hi\""));
    // The tag, closed, is well-formed and reads back the original values.
    CWYVxml reader;
    ASSERT_TRUE(reader.Load(tag + "</Job>")) << tag;
    EXPECT_EQ("Say \"hi\" & go", reader.GetXPathText("/Job/@Layout", 1));
    EXPECT_EQ("C:\\out.xml", reader.GetXPathText("/Job/@OutputFile", 1));
    EXPECT_EQ("<Job>", xml.MakeOpenTag("Job", {}, {}));
}

TEST(CWYVxml, MakeElementReplacesTheLoadedDocument) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(kTwoBs));
    xml.MakeElement("N", "v");
    // The answer is 0, not -1: a document is still present after building, only no longer the one
    // that was loaded.
    EXPECT_EQ(0, xml.CountNodes("//b"));
    EXPECT_EQ("", xml.GetXPathText("//b", 1));
    EXPECT_EQ(6, xml.GetErrorCode());
}

TEST(CWYVxml, CopiesShareTheDocument) {
    CWYVxml original;
    ASSERT_TRUE(original.Load(kTwoBs));
    CWYVxml copy(original);
    EXPECT_EQ("y", copy.GetTagText("b", 2));
    CWYVxml assigned;
    assigned = copy;
    EXPECT_EQ("x", assigned.GetTagText("b", 1));
    // A copy is no snapshot: loading through one object changes what the others answer. Code that
    // needs the old document has to load it into an object of its own.
    ASSERT_TRUE(original.Load("<c>z</c>"));
    EXPECT_EQ("z", assigned.GetTagText("c", 1));
    EXPECT_EQ("", assigned.GetTagText("b", 1));  // nothing kept from the document before
}

// A tag query answers what "(//tag)[n]" selects, whichever way it is found.
TEST(CWYVxml, TagQueriesAnswerAsTheirXPath) {
    struct Case {
        const char* document;
        const char* tag;
    };
    // Each document is loaded into two objects, one asked by tag and one by XPath, so the expected
    // answers come from the parser instead of being written down here.
    const Case cases[] = {
        {"<r><a>1</a><s><a>2</a></s><a>3</a></r>", "a"},                        // document order, any depth
        {"<r xmlns='urn:d'><a>in a namespace</a></r>", "a"},                     // a default namespace hides it
        {"<r xmlns:p='urn:p'><p:a>prefixed</p:a><a>plain</a></r>", "a"},         // only the plain one
        {"<r xmlns:p='urn:p'><p:a>prefixed</p:a></r>", "p:a"},                   // a prefix is left to the parser
        {"<r><A>upper</A><a>lower</a></r>", "a"},                                // names keep their case
        {"<r><a>one<b>two</b></a></r>", "a"},                                    // mixed content gives its XML
        {"<r><a/><a></a><a> </a></r>", "a"},                                     // empty ones count
        {"<r><a-b.c_d>odd name</a-b.c_d></r>", "a-b.c_d"},
        {"<r><a>&lt;&amp;&#233;</a><![CDATA[x]]></r>", "a"},
        {"<r><a>1</a></r>", "*"},                                               // not a name: the parser's
        {"<r><a>1</a></r>", "r/a"},
    };
    for (const Case& c : cases) {
        CWYVxml byTag, byXPath;
        ASSERT_TRUE(byTag.Load(c.document)) << c.document;
        ASSERT_TRUE(byXPath.Load(c.document)) << c.document;
        // From 0, which is no position, to 4, which is past the end even with three matches.
        for (int n = 0; n <= 4; ++n) {
            // The parentheses make the number count over the whole document. In the first case
            // "(//a)[2]" selects the nested 2, while "//a[2]" would mean the second a under its
            // own parent and select 3.
            const std::string expected = byXPath.GetXPathText("(//" + std::string(c.tag) + ")[" + std::to_string(n) + "]", 1);
            EXPECT_EQ(WithoutLayout(expected), WithoutLayout(byTag.GetTagText(c.tag, n))) << c.document << " " << c.tag << " " << n;
            // Only the tag query's code is checked, since the XPath form reports a miss as an
            // error and the tag query does not.
            EXPECT_EQ(0, byTag.GetErrorCode()) << c.document << " " << c.tag << " " << n;
        }
    }
}

TEST(CWYVxml, AttributesReadAsWrittenWhereTheirXPathFindsThem) {
    struct Case {
        const char* document;
        const char* tag;
        const char* attribute;
        int n;
        const char* expected;  // nullptr: not found
    };
    const Case cases[] = {
        {"<r><a k=\"v&amp;w\"/></r>", "a", "k", 1, "v&amp;w"},
        {"<r><a k='1'/><s><a k='2'/></s></r>", "a", "k", 2, "2"},
        {"<r><a k='1'/></r>", "a", "k", 2, nullptr},
        {"<r><a j='1'/></r>", "a", "k", 1, nullptr},
        {"<r><b k='1'/></r>", "a", "k", 1, nullptr},
        {"<r xmlns:p='urn:p'><a p:k='x'/></r>", "a", "k", 1, nullptr},  // a prefixed attribute is another
        {"<r xmlns='urn:d'><a k='v'/></r>", "a", "k", 1, nullptr},      // an element in a namespace
        {"<r><a xmlns:p='urn:p' k=''/></r>", "a", "k", 1, ""},
        {"<QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND></QUENLOFTSHIPPERDATA>", "QUENLOFTSHIPPERDATA",
         "VERSION", 1, "2"},
    };
    for (const Case& c : cases) {
        CWYVxml xml;
        ASSERT_TRUE(xml.Load(c.document)) << c.document;
        // A missing attribute and an empty one both read as empty text. The error code is what
        // separates them: 6 for the missing one, 0 for k=''.
        EXPECT_EQ(c.expected ? c.expected : "", xml.GetAttribute(c.tag, c.attribute, c.n)) << c.document;
        EXPECT_EQ(c.expected ? 0 : 6, xml.GetErrorCode()) << c.document;
    }
}

TEST(CWYVxml, TagQueriesFollowEveryLoad) {
    CWYVxml xml;
    ASSERT_TRUE(xml.Load("<r><a>first</a></r>"));
    // Asking each document before the next load matters: a lookup kept from this one would
    // otherwise have no chance to give a stale answer later.
    EXPECT_EQ("first", xml.GetTagText("a", 1));
    ASSERT_TRUE(xml.Load("<r><b>second</b></r>"));
    EXPECT_EQ("", xml.GetTagText("a", 1));
    EXPECT_EQ("second", xml.GetTagText("b", 1));
    EXPECT_FALSE(xml.Load("<r><a>broken</r>"));
    EXPECT_EQ("", xml.GetTagText("b", 1));
    EXPECT_EQ(2, xml.GetErrorCode());
    xml.MakeElement("N", "v");  // building replaces the document too
    EXPECT_EQ("", xml.GetTagText("b", 1));
}

TEST(CWYVxml, LoadThenQueryForms) {
    CWYVxml xml;
    // These forms load their first argument and then query it, so no earlier Load is needed.
    EXPECT_EQ("y", xml.GetTagText(kTwoBs, "b", 2));
    EXPECT_EQ(2, xml.CountNodes(kTwoBs, "//b"));
    // A load that fails here looks like a query that fails, -1 or an empty text; the return value
    // does not say which step went wrong.
    EXPECT_EQ(-1, xml.CountNodes("<broken", "//b"));
    EXPECT_EQ("", xml.GetXPathText("<broken", "//b", 1));
    EXPECT_EQ("v", xml.GetAttribute("<a k='v'/>", "a", "k", 1));
}

TEST(CWYVxml, WithoutComEveryCallFailsWithNoObjects) {
    // A thread that never initialised COM cannot create the parser.
    std::thread([] {
        // COM is initialised per thread, and the test counts on the environment's initialisation
        // not reaching this one. The object is created and used inside the thread for that reason.
        // The join at the end keeps the checks within this test.
        CWYVxml xml;
        EXPECT_FALSE(xml.Load(kTwoBs));
        EXPECT_EQ(1, xml.GetErrorCode());
        EXPECT_EQ("Failed to load the MSXML objects.", xml.GetErrorText());
        EXPECT_EQ("", xml.GetTagText("b", 1));
        // Code 1 stays where other tests see 2: missing parser objects are reported ahead of a
        // missing document.
        EXPECT_EQ(1, xml.GetErrorCode());
        EXPECT_EQ(-1, xml.CountNodes("//b"));
        EXPECT_EQ("", xml.MakeElement("N", "v"));
        EXPECT_EQ("", xml.MakeOpenTag("N", {}, {}));
        EXPECT_EQ(1, xml.GetErrorCode());
        EXPECT_FALSE(xml.SetProperty("SelectionLanguage", "XPath"));
    }).join();
}

// A document from outside must not make the parser read other files: any
// document with a DTD is refused.
TEST(CWYVxml, DocumentsWithADtdAreRefused) {
    std::string secretPath = TempPath("cwyvxml_secret.txt");
    WriteFileText(secretPath, "TOPSECRET");
    std::string dtdPath = TempPath("cwyvxml_ext.dtd");
    // Declares the entity in a separate DTD file, so that one document reaches the text file by
    // two steps.
    WriteFileText(dtdPath, "<!ENTITY fromdtd SYSTEM \"file:///" + secretPath + "\">");
    // The first three try to pull in the text file, by plain path, by file URL and through the
    // external DTD. The last has an internal entity that reads no file and is refused too, because
    // the rule is about having a DTD at all, not about where it points.
    const std::string documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"" + secretPath + "\">]><r><v>&s;</v></r>",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file:///" + secretPath +
            "\">]><r><v>&s;</v></r>",
        "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"" + dtdPath + "\"><r><v>&fromdtd;</v></r>",
        "<!DOCTYPE r [<!ENTITY a \"inner\">]><r>&a;</r>",
    };
    std::string filePath = TempPath("cwyvxml_doctype.xml");
    for (const std::string& document : documents) {
        WriteFileText(filePath, document);
        // Each document goes in once as text and once as a file name, so both ways into Load are
        // held to the rule.
        for (const std::string& source : {document, filePath}) {
            CWYVxml xml;
            EXPECT_FALSE(xml.Load(source)) << source;
            EXPECT_NE(0, xml.GetErrorCode());
            // The refused document must not stay behind half loaded; code 2 shows that the object
            // holds none.
            EXPECT_EQ("", xml.GetTagText("r", 1));
            EXPECT_EQ(2, xml.GetErrorCode());
        }
    }
    DeleteFileA(filePath.c_str());
    DeleteFileA(dtdPath.c_str());
    DeleteFileA(secretPath.c_str());
}

TEST(CWYVxml, ElementWithTextAndAttributes) {
    CWYVxml xml;
    // The text and the second value hold characters that must be escaped. Reading the result back
    // through a second object proves that it is well-formed and that each value landed under its
    // own name.
    std::string element = xml.MakeElementWithAttributes("Item", "a < b", {"code", "note"}, {"7", "x&y"});
    EXPECT_EQ(0, xml.GetErrorCode());
    CWYVxml reader;
    ASSERT_TRUE(reader.Load(element)) << element;
    EXPECT_EQ("a < b", reader.GetXPathText("/Item", 1));
    EXPECT_EQ("7", reader.GetAttribute("Item", "code", 1));
    EXPECT_EQ("x&amp;y", reader.GetAttribute("Item", "note", 1));
}
