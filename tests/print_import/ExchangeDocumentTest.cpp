// Reading exchange documents without a screen: commands, both address
// vocabularies, customs, weights, the class names of the screen elements,
// and 2,000 damaged documents that must end in a reading or a refusal.
#include "app/ExchangeDocument.h"
#include "foundation/CWYVxml.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The attributes are put directly behind the root's name, so they must begin with a blank, as in "
// VERSION=\"2\"". The body goes in unescaped, which lets a test pass any markup.
std::string Doc(const std::string& body, const std::string& rootAttributes = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA" + rootAttributes + ">" + body +
           "</QUENLOFTSHIPPERDATA>";
}

// A load that fails is recorded but does not stop the test, because ASSERT cannot be used in a
// function that returns a value; the shipment is then read from the unloaded document.
ExchangeShipment Read(const std::string& text) {
    CWYVxml xml;
    EXPECT_TRUE(xml.Load(text)) << xml.GetErrorText();
    return ReadExchangeShipment(xml);
}

TEST(ExchangeDocument, CommandsAreReadWithoutRegardToCase) {
    // PRINT is no exchange command and reads as None, the same as a document without a COMMAND
    // element.
    const std::pair<const char*, ExchangeCommand> cases[] = {
        {"<COMMAND>Rate</COMMAND>", ExchangeCommand::Rate},   {"<COMMAND>update</COMMAND>", ExchangeCommand::Update},
        {"<COMMAND>CLEAR</COMMAND>", ExchangeCommand::Clear}, {"<COMMAND>ui</COMMAND>", ExchangeCommand::Ui},
        {"<COMMAND>PRINT</COMMAND>", ExchangeCommand::None},  {"", ExchangeCommand::None},
        {"<A><COMMAND>Rate</COMMAND></A>", ExchangeCommand::Rate},  // found anywhere
    };
    for (const auto& c : cases) {
        CWYVxml xml;
        ASSERT_TRUE(xml.Load(Doc(c.first)));
        EXPECT_EQ(c.second, ReadExchangeCommand(xml)) << c.first;
    }
}

TEST(ExchangeDocument, VersionTwoSelectsTheToVocabulary) {
    // Both vocabularies are present with different values, so a field read from the wrong element
    // shows. In version 2 the charge loses its dollar sign, $12.50 to 12.50, while the insured
    // value keeps its comma.
    const std::string body =
        "<TONAME>To Name</TONAME><ATTENTION>Attention</ATTENTION><TOZIP4>1234</TOZIP4><PLUS4>9999</PLUS4>"
        "<CONNECTORRATE>$12.50</CONNECTORRATE><RATE>$9.00</RATE><CONNECTORSERVICE>Ground</CONNECTORSERVICE>"
        "<SERVICE>Next Day Air</SERVICE><VALUE>1,000.00</VALUE><INSURANCEVALUE>5</INSURANCEVALUE>"
        "<PACKAGECOUNT>3</PACKAGECOUNT><CONNECTOR>4</CONNECTOR>";
    ExchangeShipment two = Read(Doc(body, " VERSION=\"2\""));
    EXPECT_EQ(2, two.vocabulary);
    EXPECT_EQ("To Name", two.name);
    EXPECT_EQ("1234", two.zip4);
    EXPECT_EQ("12.50", two.carrierCharge);
    EXPECT_EQ("Ground", two.carrierService);
    EXPECT_EQ("1,000.00", two.insuredValue);
    EXPECT_TRUE(two.IsMultiPackage());
    EXPECT_EQ(4, two.connector);

    // Only the exact text 2 selects the second vocabulary; "2.0" and " 2" fall back to the first,
    // as a missing version does. There the PACKAGECOUNT of 3 does not make a multi-package
    // shipment.
    for (const char* other : {"", " VERSION=\"1\"", " VERSION=\"2.0\"", " VERSION=\" 2\""}) {
        ExchangeShipment one = Read(Doc(body, other));
        EXPECT_EQ(1, one.vocabulary) << other;
        EXPECT_EQ("Attention", one.name);
        EXPECT_EQ("9999", one.zip4);
        EXPECT_EQ("$9.00", one.carrierCharge);  // kept as it is
        EXPECT_EQ("Next Day Air", one.carrierService);
        EXPECT_EQ("5", one.insuredValue);
        EXPECT_FALSE(one.IsMultiPackage());
    }
}

// Each address field read from its own element, in both vocabularies: a
// document naming every element of both, each with a text of its own.
TEST(ExchangeDocument, EveryAddressFieldComesFromItsOwnElement) {
    // Each row pairs the element names of version 2 and version 1 with a pointer to the member
    // they fill, so one loop can check both readings. A new address field needs only a new row.
    const struct Field {
        const char* two;
        const char* one;
        std::string ExchangeShipment::*field;
    } fields[] = {
        {"TOTITLE", "TITLE", &ExchangeShipment::title},
        {"TONAME", "ATTENTION", &ExchangeShipment::name},
        {"TOCOMPANY", "COMPANYNAME", &ExchangeShipment::company},
        {"TOADDRESS1", "ADDRESS1", &ExchangeShipment::address1},
        {"TOADDRESS2", "ADDRESS2", &ExchangeShipment::address2},
        {"TOADDRESS3", "ADDRESS3", &ExchangeShipment::address3},
        {"TOCITY", "CITY", &ExchangeShipment::city},
        {"TOSTATE", "STATE", &ExchangeShipment::state},
        {"TOPOSTALCODE", "ZIP", &ExchangeShipment::postalCode},
        {"TOZIP4", "PLUS4", &ExchangeShipment::zip4},
        {"TOCOUNTRY", "COUNTRY", &ExchangeShipment::country},
    };
    std::string body;
    // Every text carries the name of its element, TOCITY holding "text of TOCITY", so a failure
    // shows at once which element was read instead.
    for (const Field& f : fields)
        for (const char* element : {f.two, f.one})
            body += std::string("<") + element + ">text of " + element + "</" + element + ">";
    const ExchangeShipment two = Read(Doc(body, " VERSION=\"2\""));
    const ExchangeShipment one = Read(Doc(body));
    for (const Field& f : fields) {
        EXPECT_EQ(std::string("text of ") + f.two, two.*f.field);
        EXPECT_EQ(std::string("text of ") + f.one, one.*f.field);
    }
}

TEST(ExchangeDocument, CustomsRowsFollowTheForm) {
    std::string rows;
    // Row n holds the number n and is expected at index n - 1, so quantity[11] must read 12. A
    // shift by one would show in every checked row.
    for (int n = 1; n <= 30; ++n)
        rows += "<CUSTOMSQUANTITY" + std::to_string(n) + ">" + std::to_string(n) + "</CUSTOMSQUANTITY" +
                std::to_string(n) + ">";
    // The form and the contents are given in lower case and expected in capitals. CP72 takes all
    // 30 rows.
    ExchangeShipment cp72 = Read(Doc("<CUSTOMSFORMTYPE>cp72</CUSTOMSFORMTYPE><CONTENTSTYPE>gift</CONTENTSTYPE>"
                                     "<AUTOPRINTCUSTOMSFORMS>false</AUTOPRINTCUSTOMSFORMS>" + rows));
    ASSERT_TRUE(cp72.hasCustoms);
    EXPECT_EQ("CP72", cp72.customs.form);
    EXPECT_EQ("GIFT", cp72.customs.contents);
    EXPECT_FALSE(cp72.customs.autoPrint);
    EXPECT_EQ("12", cp72.customs.quantity[11]);
    EXPECT_EQ("30", cp72.customs.quantity[29]);

    // CN22 takes three rows: index 2 is filled and index 3 stays empty although the document has
    // 30. Without AUTOPRINTCUSTOMSFORMS the forms are printed automatically.
    ExchangeShipment cn22 = Read(Doc("<CUSTOMSFORMTYPE>CN22</CUSTOMSFORMTYPE>" + rows));
    EXPECT_TRUE(cn22.customs.autoPrint);
    EXPECT_EQ("3", cn22.customs.quantity[2]);
    EXPECT_EQ("", cn22.customs.quantity[3]);

    // Without a form type there are no customs at all, and the contents and rows in the document
    // are left unread.
    ExchangeShipment none = Read(Doc("<CONTENTSTYPE>GIFT</CONTENTSTYPE>" + rows));
    EXPECT_FALSE(none.hasCustoms);
    EXPECT_EQ("", none.customs.quantity[0]);
}

TEST(ExchangeDocument, WeightsInPoundsBecomePoundsAndOunces) {
    // 2.5 pounds become 2 pounds and 0.5 * 16 = 8 ounces. 0.0001 pounds would be 0.0016 ounces and
    // is raised to 0.01, so a tiny weight does not become zero. For 0, -1 and 1e12 the result is
    // the 3 pounds and 4 ounces passed in as the current weight.
    struct Case {
        double pounds;
        int wholePounds;
        double ounces;
    } cases[] = {{2.5, 2, 8.0}, {0.0001, 0, 0.01}, {0, 3, 4}, {-1, 3, 4}, {1.0, 1, 0}, {1e12, 3, 4}};
    for (const Case& c : cases) {
        ImportedWeight w = ImportWeight(c.pounds, 3, 4);
        EXPECT_EQ(c.wholePounds, w.pounds) << c.pounds;
        EXPECT_NEAR(c.ounces, w.ounces, 1e-9) << c.pounds;
    }
    // Text that is no number reads as 0, for which ImportWeight keeps the weight it was given.
    EXPECT_EQ(0.0, Read(Doc("<WEIGHT>heavy</WEIGHT>")).weightPounds);
}

TEST(ExchangeDocument, ScreenServiceNamesBecomeClassNames) {
    // The flags matter as much as the name: "Express Mail" is renamed for a domestic shipment but
    // kept for an international one. With the consolidator flag the weight corrects the DHLGM
    // class in both directions, 1.5 giving Parcel Plus and 1.0 still Parcels; without the flag the
    // name stays as it came.
    struct Case {
        const char* service;
        bool international, consolidator;
        double weight;
        const char* expected;
    } cases[] = {
        {"Express Mail International", true, false, 1, "Priority Mail Express Intl"},
        {"express mail", false, false, 1, "Priority Mail Express"},
        {"Express Mail", true, false, 1, "Express Mail"},
        {"UPS Mail Innovations", false, false, 1, "Mail Innovations"},
        {"DHLGM SM Parcels Ground", false, true, 1.5, "DHLGM SM Parcel Plus Ground"},
        {"DHLGM SM Parcel Plus Expedited", false, true, 1.0, "DHLGM SM Parcels Expedited"},
        {"DHLGM SM Parcels Ground", false, false, 1.5, "DHLGM SM Parcels Ground"},
        {"Priority Mail International Box", true, false, 1, "Priority Mail Intl Medium Box"},
        {"Priority Mail", false, false, 1, "Priority Mail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, UiClassName(c.service, c.international, c.consolidator, c.weight)) << c.service;
}

TEST(ExchangeDocument, AutoSelectByTheOtherCarriersService) {
    // The second argument chooses between domestic and international classes. Services not
    // recognised as express, such as Ground or the lower-case "next day air", end in the plain
    // Priority Mail class of that group.
    EXPECT_EQ("Priority Mail Express", AutoSelectClassName("Next Day Air Saver", false));
    EXPECT_EQ("Priority Mail Express", AutoSelectClassName("FedEx 1Day Freight", false));
    EXPECT_EQ("Priority Mail", AutoSelectClassName("next day air", false));
    EXPECT_EQ("Priority Mail", AutoSelectClassName("Ground", false));
    EXPECT_EQ("Priority Mail Express Intl", AutoSelectClassName("Worldwide Express Plus", true));
    EXPECT_EQ("Priority Mail Express Intl", AutoSelectClassName("FedEx International Priority", true));
    EXPECT_EQ("Priority Mail Intl", AutoSelectClassName("Worldwide Expedited", true));
}

// ---- Damaged documents ----

const char* const kSeeds[] = {
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>"
    "<TONAME>Pat</TONAME><TOADDRESS1>1 Main</TOADDRESS1><TOCITY>Springfield</TOCITY><TOSTATE>IL</TOSTATE>"
    "<TOPOSTALCODE>62701</TOPOSTALCODE><WEIGHT>2.5</WEIGHT><PACKAGECOUNT>2</PACKAGECOUNT><VALUE>$25.00</VALUE>"
    "<RUBBERSTAMP3>x</RUBBERSTAMP3><RUBBERSTAMP101>y</RUBBERSTAMP101><SERVICE>Priority Mail</SERVICE>"
    "</QUENLOFTSHIPPERDATA>",
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><QUENLOFTSHIPPERDATA><COMMAND>Update</COMMAND>"
    "<ATTENTION>Ren\xE9</ATTENTION><COUNTRY>Canada</COUNTRY><CUSTOMSFORMTYPE>cp72</CUSTOMSFORMTYPE>"
    "<CUSTOMSVALUE12>1,000.00</CUSTOMSVALUE12><CUSTOMSWEIGHT1>4</CUSTOMSWEIGHT1><DATEADVANCE>2</DATEADVANCE>"
    "</QUENLOFTSHIPPERDATA>",
    "<?xml version=\"1.0\" encoding=\"utf-16\"?><QUENLOFTSHIPPERDATA><COMMAND>UI</COMMAND></QUENLOFTSHIPPERDATA>",
};

// Applies one to three kinds of damage in a row, each to the result of the one before, so a text
// can be cut short and then given a new declaration. The generator is passed by reference; a copy
// would repeat the same damage for every document.
std::string Mutate(std::string text, std::mt19937& random) {
    // Gives 0 to n - 1, and 0 for an n of 0, since an earlier truncation may have left an empty
    // text and a remainder by zero is undefined.
    auto pick = [&random](size_t n) { return n ? static_cast<size_t>(random() % n) : 0; };
    const int mutations = 1 + pick(3);
    for (int m = 0; m < mutations; ++m) {
        switch (pick(6)) {
        case 0:  // truncated
            // The + 1 makes the full length possible as well, so the result ranges from an empty
            // text to an unchanged one.
            text.resize(pick(text.size() + 1));
            break;
        case 1:  // bytes flipped
            // The mask is 1 to 255 and never 0, so each flip really changes the byte it hits.
            for (int i = 0, n = 1 + static_cast<int>(pick(8)); i < n && !text.empty(); ++i)
                text[pick(text.size())] ^= static_cast<char>(1 + pick(255));
            break;
        case 2: {  // an element repeated
            // The search starts at a random place, so it may find no further tag; close is then
            // npos and the text stays as it is.
            const size_t open = text.find('<', pick(text.size()));
            const size_t close = open == std::string::npos ? open : text.find('>', open);
            if (close != std::string::npos) {
                // Only the tag from < to > is copied, without its content or its end tag. Up to 50
                // copies of an opening tag therefore nest deeply and are never closed.
                const std::string element = text.substr(open, close - open + 1);
                for (int i = 0, n = 1 + static_cast<int>(pick(50)); i < n; ++i) text.insert(open, element);
            }
            break;
        }
        case 3: {  // a huge text
            // Puts 1,000 to 200,999 copies of one character between the first two adjoining tags.
            // 9, A and x are plain text, while & and < break the markup as well.
            const size_t at = text.find("><");
            if (at != std::string::npos)
                text.insert(at + 1, std::string(1000 + pick(200000), "9A&x<"[pick(5)]));
            break;
        }
        case 4:  // another encoding
            // Replaces everything up to and including the first ?>, or puts the new declaration in
            // front when there is none. The bytes after it stay as they were, so the named
            // encoding may not fit them.
            text.replace(0, text.find("?>") == std::string::npos ? 0 : text.find("?>") + 2,
                         std::string("<?xml version=\"1.0\" encoding=\"") +
                             (const char*[]){"utf-16", "iso-8859-1", "klingon", "utf-8", "shift_jis"}[pick(5)] +
                             "\"?>");
            break;
        default:  // a DTD in front
            // Goes behind the declaration, where a DTD is allowed, or to the very front without
            // one. The entity names a local file, which a reader that resolved it would open.
            text.insert(text.find("?>") == std::string::npos ? 0 : text.find("?>") + 2,
                        "<!DOCTYPE QUENLOFTSHIPPERDATA [<!ENTITY x SYSTEM \"file:///c:/windows/win.ini\">]>");
            break;
        }
    }
    return text;
}

TEST(ExchangeDocumentFuzz, DamagedDocumentsAreReadOrRefused) {
    // The fixed seed makes every run of one build go through the same documents, so the index in a
    // failure message leads back to the text that caused it.
    std::mt19937 random(20240315);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = Mutate(kSeeds[i % 3], random);
        CWYVxml xml;
        if (!xml.Load(text)) {
            // A refusal has to come with a reason; an empty error text counts as a failure.
            EXPECT_FALSE(xml.GetErrorText().empty()) << i;
            ++refused;
            continue;
        }
        ++loaded;
        // The result is of no interest here; the call only has to return on whatever was loaded.
        ReadExchangeCommand(xml);
        const ExchangeShipment s = ReadExchangeShipment(xml);
        // A DTD is never let through, so no outside file reaches a field.
        EXPECT_EQ(std::string::npos, text.find("<!DOCTYPE")) << i;
        // The list keeps its 100 places whatever the document holds. The first seed names
        // RUBBERSTAMP101, one past the end, which must neither lengthen the list nor be written
        // behind it.
        EXPECT_EQ(100u, s.rubberStamps.size());
        // A damaged weight may come out as zero, negative or huge, and the result must still be
        // usable. Not-a-number would fail these comparisons too.
        const ImportedWeight w = ImportWeight(s.weightPounds, 1, 0);
        EXPECT_GE(w.pounds, 0);
        EXPECT_GE(w.ounces, 0);
    }
    // Both floors keep the test meaningful: without them it would also pass if every document were
    // refused, or if none were.
    EXPECT_GT(loaded, 50);
    EXPECT_GT(refused, 100);
}

}  // namespace
