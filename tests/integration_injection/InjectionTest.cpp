// Every payload of corpus.txt as an order number and as a post-back value,
// on SQLite, PostgreSQL and MariaDB: no payload changes a statement, a
// canary table stays intact, row counts are exact and each stored value
// reads back byte for byte.
#include "tests/main/RunAllTests.h"
#include "foundation/CWYVxml.h"
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

using dbtest::Database;
using dbtest::Dialect;

namespace {

// Reads payloads from a text file, turns escapes into raw bytes and drives CLookup and CPostBack
// with them against real databases, one test run per dialect. Each test saves settings through a
// throwaway object, then loads them into the object under test, so the saving must come first.
// Expected rows are written and read back over a separate connection with bound parameters, so the
// check does not lean on the code it judges. The fixture rebuilds its tables for each test and
// shares one loaded corpus across the suite.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lets one corpus line carry bytes that a text line cannot hold, such as a newline or a NUL. The
// result may contain NULs, so its length counts and not its C string.
std::string Unescape(const std::string& line) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash that ends the line has nothing to escape and stays as itself.
        if (line[i] != '\\' || i + 1 == line.size()) {
            text += line[i];
            continue;
        }
        char c = line[++i];
        // The bound lets line[i + 2] be at most the terminating NUL, which is no hex digit, so a
        // cut-off \x4 falls through to the last branch and gives "x4".
        if (c == 'n') text += '\n';
        else if (c == 'r') text += '\r';
        else if (c == 't') text += '\t';
        else if (c == '0') text += '\0';
        else if (c == 'x' && i + 2 < line.size() + 1 && HexDigit(line[i + 1]) >= 0 && HexDigit(line[i + 2]) >= 0) {
            // \x41 gives 4 * 16 + 1 = 65, the letter A. Both digits are then skipped; the loop's
            // own step passes the second one.
            text += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
            i += 2;
        } else {
            text += c;
        }
    }
    return text;
}

// Gives one payload per corpus line, in file order. The tests build their row markers and
// references from the index in this list.
std::vector<std::string> LoadCorpus() {
    std::istringstream in(testsupport::ReadFileText(testsupport::SourcePath("tests/integration_injection/corpus.txt")));
    std::vector<std::string> payloads;
    for (std::string line; std::getline(in, line);) {
        // With CRLF line ends getline leaves the CR, which would otherwise become part of the
        // payload. A CR that is wanted is written as \r and is still two plain characters here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.compare(0, 2, "##") == 0) continue;
        // A long payload is written as a count and a unit: "repeat 3 ab" has its blank at index 8,
        // so the count is the one character "3" and the payload is "ababab". The unit is unescaped
        // before it is repeated.
        if (line.compare(0, 7, "repeat ") == 0) {
            size_t blank = line.find(' ', 7);
            int count = std::atoi(line.substr(7, blank - 7).c_str());
            std::string unit = Unescape(line.substr(blank + 1)), text;
            for (int i = 0; i < count; ++i) text += unit;
            payloads.push_back(text);
        } else {
            payloads.push_back(Unescape(line));
        }
    }
    return payloads;
}

// Escapes for element text only, so quotes pass unchanged. Control characters and NULs also pass
// as they are, and ValueInOutput then finds out whether such an output loads.
std::string XmlText(const std::string& value) {
    std::string text;
    for (char c : value) {
        if (c == '&') text += "&amp;";
        else if (c == '<') text += "&lt;";
        else if (c == '>') text += "&gt;";
        else text += c;
    }
    return text;
}

// Makes a payload fit for a failure message: 60 bytes at most, with the full size added when it
// was cut.
std::string Shown(const std::string& payload) {
    std::string text;
    // Read as unsigned, a byte such as 0xe9 prints as \xe9; a negative char would be widened to an
    // int and print as ffffffe9.
    for (unsigned char c : payload.substr(0, 60)) {
        if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return payload.size() > 60 ? text + "... (" + std::to_string(payload.size()) + " bytes)" : text;
}

class InjectionTest : public ::testing::TestWithParam<Dialect> {
protected:
    // Runs once before the suite's first test, so the file is not read again for each test and
    // dialect.
    static void SetUpTestSuite() { corpus = new std::vector<std::string>(LoadCorpus()); }
    static void TearDownTestSuite() { delete corpus; }

    void SetUp() override {
        // The tests loop over the corpus, so an empty or cut-off file would let them pass without
        // trying anything.
        ASSERT_GE(corpus->size(), 50u);
        sandbox.reset(new dbtest::IntegrationSandbox("injection_test"));
        db.reset(new Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const Dialect& d = GetParam();
        // Tables left by a run that was broken off would make the CREATE statements below fail.
        for (const char* table : {"canary", "orders", "posts"}) db->DropTable(table);
        ASSERT_TRUE(db->Exec("CREATE TABLE canary (id " + d.intType + ", v " + d.textType + ")")) << db->Error();
        ASSERT_TRUE(db->Exec("INSERT INTO canary (id, v) VALUES (1, 'intact')")) << db->Error();
        ASSERT_TRUE(db->Exec("CREATE TABLE orders (order_no " + d.keyType + ", order_id " + d.intType + ", marker " +
                             d.textType + ")"))
            << db->Error();
        ASSERT_TRUE(db->Exec("CREATE TABLE posts (order_no " + d.keyType + ", name " + d.longTextType + ", note " +
                             d.longTextType + ", marker " + d.textType + ")"))
            << db->Error();
    }

    void TearDown() override {
        // The canary outlived every payload.
        EXPECT_EQ(1, db->Count("canary"));
        EXPECT_EQ("intact", db->Value("SELECT v FROM canary WHERE id = 1"));
        for (const char* table : {"canary", "orders", "posts"}) db->DropTable(table);
        db.reset();
        sandbox.reset();
    }

    // The marker column comes back as RubberStamp1, so a lookup shows which row it hit and not
    // just that it hit one.
    void ConfigureLookup(const std::string& keyColumn) {
        CLookup setup;
        setup.SetDataSource(GetParam().dsn);
        setup.SetUsername(dbtest::User());
        setup.SetPassword(dbtest::Password());
        setup.SetTable("orders");
        setup.SetLookupField(keyColumn);
        setup.SetFieldMap({"RubberStamp1"}, {"marker"});
        setup.SaveSettings();
    }

    // Sources and columns pair up by position. With alwaysInsert set, each successful run adds a
    // row; without it, the row that matches the reference is updated.
    void ConfigurePostBack(bool alwaysInsert, const std::vector<std::string>& sources,
                           const std::vector<std::string>& columns) {
        CPostBack setup;
        setup.SetDataSource(GetParam().dsn);
        setup.SetUsername(dbtest::User());
        setup.SetPassword(dbtest::Password());
        setup.SetTable("posts");
        setup.SetAlwaysInsert(alwaysInsert);
        setup.SetPostmarkDateFormat("MM/DD/YYYY");
        setup.SetTransactionDateFormat("MM/DD/YYYY hh:mm:ss");
        setup.SetFieldMap(sources, columns);
        setup.SaveSettings();
    }

    // What the output file's element holds for the post-back: empty and
    // false when the output does not load (a NUL or control character).
    static bool ValueInOutput(const std::string& output, const std::string& tag, std::string& value) {
        CWYVxml xml;
        if (!xml.Load(output)) return false;
        value = xml.GetTagText(tag, 1);
        return true;
    }

    static std::vector<std::string>* corpus;
    std::unique_ptr<dbtest::IntegrationSandbox> sandbox;
    std::unique_ptr<Database> db;
    dbtest::MessageCatcher messages;
};

std::vector<std::string>* InjectionTest::corpus = nullptr;

TEST_P(InjectionTest, OrderNumbersFindExactlyTheirOwnRow) {
    // One row per payload (as typed: up to a NUL), set up apart from the code under test.
    std::map<std::string, std::string> markers;
    for (size_t i = 0; i < corpus->size(); ++i) {
        std::string key((*corpus)[i].c_str());
        // Two payloads that are equal up to a NUL share the first one's row. If payloads 3 and 9
        // both give "ab", the marker stays "row-3" and the key stays unique in the table.
        if (key.empty() || markers.count(key)) continue;
        markers[key] = "row-" + std::to_string(i);
        ASSERT_TRUE(db->Exec("INSERT INTO orders (order_no, order_id, marker) VALUES (?, " + std::to_string(i) + ", ?)",
                             {key, markers[key]}))
            << Shown(key) << "\n" << db->Error();
    }
    const long rows = db->Count("orders");

    ConfigureLookup("order_no");
    CLookup lookup;
    lookup.LoadSettings();
    for (const std::string& payload : *corpus) {
        SCOPED_TRACE(Shown(payload));
        std::string key(payload.c_str());
        // The whole payload goes in, NUL included, while the expected key ends at the NUL.
        bool found = lookup.LookupOdbc(payload);
        if (key.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ("No matching records found.", lookup.GetErrorText());
            continue;
        }
        ASSERT_TRUE(found) << lookup.GetErrorText();
        EXPECT_EQ(markers[key], lookup.GetRubberStamp1());
    }

    // As numbers for a numeric key none of them reaches the database.
    ConfigureLookup("order_id");
    CLookup numeric;
    numeric.LoadSettings();
    for (const std::string& payload : *corpus) {
        SCOPED_TRACE(Shown(payload));
        EXPECT_FALSE(numeric.LookupOdbc(payload));
        EXPECT_NE(std::string::npos, numeric.GetErrorText().find("must be a number")) << numeric.GetErrorText();
    }
    EXPECT_EQ(rows, db->Count("orders"));
    // A failed lookup is told through GetErrorText; a message box here would be a failure.
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
}

TEST_P(InjectionTest, PostBackValuesAreStoredByteForByte) {
    ConfigurePostBack(true, {"ReferenceID", "ToName", "ToCompany"}, {"order_no", "name", "note"});
    CPostBack postBack;
    postBack.LoadSettings();
    long expectedRows = 0;
    size_t refused = 0;
    for (size_t i = 0; i < corpus->size(); ++i) {
        const std::string& payload = (*corpus)[i];
        SCOPED_TRACE(Shown(payload));
        const std::string reference = "ins-" + std::to_string(i);
        // The second value is the payload with a quote added, so each payload is also tried with
        // one more quote at its end.
        const std::string output = "<Zarvel><Package><ReferenceID>" + reference + "</ReferenceID><ToName>" +
                                   XmlText(payload) + "</ToName><ToCompany>" + XmlText(payload + "'") +
                                   "</ToCompany></Package></Zarvel>";
        std::string name, note;
        size_t shown = messages.messages.size();
        // The expected values are what the XML class reads from this same output, since parsing
        // may already have changed the payload before the post-back sees it.
        bool loads = ValueInOutput(output, "ToName", name) && ValueInOutput(output, "ToCompany", note);
        bool posted = postBack.Run(output);
        if (!loads) {
            // An output the label program could not have written: refused, told, nothing stored.
            EXPECT_FALSE(posted);
            ASSERT_EQ(shown + 1, messages.messages.size());
            EXPECT_EQ(0u, messages.messages.back().text.find("Unable to build INSERT statement.")) << messages.All();
            ++refused;
            continue;
        }
        ASSERT_TRUE(posted) << messages.All();
        ++expectedRows;
        auto rows = db->Query("SELECT name, note FROM posts WHERE order_no = ?", {reference});
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(name, rows[0][0]);
        EXPECT_EQ(note, rows[0][1]);
        // The XML parser turns CR into LF and trims blanks at either end;
        // every other payload is its own value.
        const std::string blanks = " \t\n";
        if (payload.find('\r') == std::string::npos && blanks.find(payload.front()) == std::string::npos &&
            blanks.find(payload.back()) == std::string::npos) {
            // The checks above compare two values that both went through the parser; this one ties
            // the stored value to the raw payload.
            EXPECT_EQ(payload, name);
        }
    }
    // Counting the whole table also catches a row stored under some other reference.
    EXPECT_EQ(expectedRows, db->Count("posts"));
    EXPECT_EQ(messages.messages.size(), refused) << messages.All();
    EXPECT_GT(expectedRows, 50);
}

TEST_P(InjectionTest, PostBackReferencesUpdateExactlyTheirOwnRow) {
    // One row per payload that an output file can carry as its ReferenceID.
    std::map<std::string, std::string> markers;
    std::vector<std::pair<std::string, std::string>> outputs;  // output, key
    for (size_t i = 0; i < corpus->size(); ++i) {
        const std::string output = "<Zarvel><ReferenceID>" + XmlText((*corpus)[i]) + "</ReferenceID><ToName>hit-" +
                                   std::to_string(i) + "</ToName></Zarvel>";
        std::string key;
        if (!ValueInOutput(output, "ReferenceID", key)) continue;
        // Kept before the test for empty and repeated keys, so those outputs are still run even
        // though they add no row.
        outputs.emplace_back(output, key);
        if (key.empty() || markers.count(key)) continue;
        markers[key] = "key-" + std::to_string(i);
        ASSERT_TRUE(db->Exec("INSERT INTO posts (order_no, marker) VALUES (?, ?)", {key, markers[key]}))
            << Shown(key) << "\n" << db->Error();
    }
    ASSERT_GT(outputs.size(), 50u);
    const long rows = db->Count("posts");

    ConfigurePostBack(false, {"ReferenceID", "ToName"}, {"order_no", "name"});
    CPostBack postBack;
    postBack.LoadSettings();
    for (const auto& entry : outputs) {
        const std::string& key = entry.second;
        SCOPED_TRACE(Shown(key));
        size_t shown = messages.messages.size();
        bool posted = postBack.Run(entry.first);
        if (key.empty()) {
            // No order: no row matches, and the operator is told.
            EXPECT_FALSE(posted);
            EXPECT_EQ(shown + 1, messages.messages.size());
            continue;
        }
        ASSERT_TRUE(posted) << messages.All();
        CWYVxml xml;
        ASSERT_TRUE(xml.Load(entry.first));
        const std::string hit = xml.GetTagText("ToName", 1);
        // The name hit-<i> is unique to each output, so this finds just the rows the last run
        // wrote. When a key repeats, the later run overwrites the name in the same row: hit-9
        // replaces hit-4, and the marker is still key-4.
        auto updated = db->Query("SELECT marker, order_no FROM posts WHERE name = ?", {hit});
        // More than one row here would mean that the reference had widened the UPDATE's condition.
        ASSERT_EQ(1u, updated.size());
        EXPECT_EQ(markers[key], updated[0][0]);
        EXPECT_EQ(key, updated[0][1]);
    }
    // An update must not add or remove rows, even for a reference that matches nothing.
    EXPECT_EQ(rows, db->Count("posts"));
}

INSTANTIATE_TEST_SUITE_P(Databases, InjectionTest, ::testing::ValuesIn(dbtest::Dialects()), dbtest::PrintDialect);

}  // namespace

// The COM environment is registered before the run because the outputs are parsed through COM;
// googletest takes ownership of it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
    return testsupport::RunAllTestsReportingSkips();
}
