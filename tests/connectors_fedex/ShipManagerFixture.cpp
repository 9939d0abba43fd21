#include "tests/connectors_fedex/ShipManagerFixture.h"

#include "framework/Seams.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <algorithm>

namespace fedextest {

// The text ends in a line break before `more` is added, so `more` can start with further keys of
// the same section or open a section of its own.
std::string ReferenceSettings(const std::string& more) {
    return "[Connector-Fdx]\nDepartmentNotes=CostCenter\nCustomerReference=Description\nPONumber=ReferenceID\n"
           "InvoiceNumber=RubberStamp1\nShipmentID=RubberStamp2\n" +
           more;
}

// Has to succeed before the fill functions are of use, since they send their values to this
// process. Version 3407 with `cafe` gives the arguments "--version 3407 --cafe".
bool LaunchShipManager(carrierkit::StandInProcess& process, const connectortest::ConnectorScratch& scratch,
                       const std::string& layout, int version, bool cafe) {
    std::string arguments = "--version " + std::to_string(version);
    if (cafe) arguments += " --cafe";
    // `layout` is a bare name; folder and extension are added here. The events file goes into the
    // scratch folder of the test.
    return process.Launch(testsupport::ProgramFolder() + "ShipManager.exe",
                          testsupport::SourcePath("standins/shipmanager/layouts/" + layout + ".layout"),
                          scratch.Root() + "shipmanager-events.txt", arguments, testsupport::kPatience);
}

// The values have the raw form of a screen, so that the connector has something to clean: a state
// in full, a ZIP of nine digits without a dash, a service with its letter in front, three
// dimensions in one text. The "Other..." fields hold wrong values that would show up in a
// comparison if a reader took the wrong field.
void FillScreen(const carrierkit::StandInProcess& process, const std::string& tag) {
    connectortest::Fill(process, {
        {"Company", "Acme " + tag},          {"Name", "Jane " + tag},
        {"Address1", "1 Main St"},           {"Address2", "Suite " + tag},
        {"City", "Springfield"},             {"State", "ILLINOIS"},
        {"Zip", "627011234"},                {"Country", "US - United States"},
        {"Phone", "5551234567"},             {"Email", "jane." + tag + "@example.com"},
        {"Residential", "1"},                {"Weight", "2.5"},
        {"Service", "R - FedEx Ground Service"}, {"Dimensions", "12 x 10 x 8 in"},
        {"Rate", "USD " + tag + ".50"},      {"DeptNotes", "Dept " + tag},
        {"CustRef", "Cust " + tag},          {"PONumber", "PO " + tag},
        {"Invoice", "Inv " + tag},           {"ShipmentID", "Ship " + tag},
        // What other parties and other releases show beside the shipment.
        {"OtherEmail", "other@example.com"}, {"OtherName", "Wrong name"},
        {"OtherService", "X - Wrong service"}, {"OtherDimensions", "1 x 1 x 1 in"},
        {"OtherDeptNotes", "Wrong dept"},    {"OtherCustRef", "Wrong cust"},
        {"OtherPONumber", "Wrong PO"},       {"OtherRate", "Wrong rate"},
        {"GroundEmail", "ground@example.com"}, {"Name2246", "Name2246 " + tag},
        {"Company2246", "Company2246 " + tag}, {"Name2205", "Name2205 " + tag},
        {"Company2205", "Company2205 " + tag}, {"Service2205", "E - Express 2205"},
        {"Rate2205", "Rate2205 " + tag},     {"Invoice2307", "Inv2307 " + tag},
        {"CustRefOld", "CustOld " + tag},    {"PONumberOld", "POOld " + tag},
        {"ShipmentIDOld", "ShipOld " + tag}, {"ZipOld", "98765"},
        {"CountryOld", "CA - Canada"},       {"InvoiceOld", "InvOld " + tag},
    });
}

// Sends neither a country name nor a rate text, though CafeShipment expects both. The rate
// expected there, "USD " + tag + ".50", is what FillScreen puts on the screen, so a test that
// compares against CafeShipment needs the screen filled with the same tag too.
void FillCafe(const carrierkit::StandInProcess& process, const std::string& tag) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"12", "Cafe Jane " + tag}, {"11", "Cafe Acme " + tag}, {"13", "9 Object Rd"}, {"14", "Floor " + tag},
        {"15", "Memphis"}, {"16", "TN"}, {"17", "38118-0001"}, {"18", "901-555-0100"}, {"440", "Y"},
        {"21", "7.5"}, {"1274", "1"}, {"59", "20"}, {"58", "15"}, {"57", "5"},
        {"1202", "cafe." + tag + "@example.com"}, {"2006", "CDept " + tag}, {"3003", "CCust " + tag},
        {"3001", "CPO " + tag}, {"3002", "CInv " + tag}, {"3059", "CShip " + tag},
    };
    // One command per value, in list order, such as "cafe-set 21=7.5".
    for (const auto& value : values) process.Command("cafe-set " + value.first + "=" + value.second);
}

// Holds the cleaned form of FillScreen's values: "ILLINOIS" becomes "IL", "627011234" splits into
// "62701" and "1234", "5551234567" becomes "(555) 123-4567", and "2.5" is written as "2.5000".
// TOADDRESS3 is expected to be present and empty.
Elements ScreenShipment(const std::string& tag) {
    return {
        {"TOCOMPANY", "Acme " + tag},    {"TONAME", "Jane " + tag},
        {"TOADDRESS1", "1 Main St"},     {"TOADDRESS2", "Suite " + tag},
        {"TOADDRESS3", ""},              {"TOCITY", "Springfield"},
        {"TOSTATE", "IL"},               {"TOPOSTALCODE", "62701"},
        {"TOZIP4", "1234"},              {"TOCOUNTRY", "United States"},
        {"TORESIDENTIAL", "checked"},    {"TOEMAIL", "jane." + tag + "@example.com"},
        {"TOPHONE", "(555) 123-4567"},   {"WEIGHT", "2.5000"},
        {"LENGTH", "12"},                {"WIDTH", "10"},
        {"HEIGHT", "8"},                 {"CONNECTORSERVICE", "FedEx Ground Service"},
        {"CONNECTORRATE", "USD " + tag + ".50"}, {"COSTCENTER", "Dept " + tag},
        {"DESCRIPTION", "Cust " + tag},  {"REFERENCEID", "PO " + tag},
        {"RUBBERSTAMP1", "Inv " + tag},  {"RUBBERSTAMP2", "Ship " + tag},
        {"CONNECTOR", "4"},              {"COMMAND", "Rate"},
    };
}

// Differs from ScreenShipment in nearly every value, so a result shows which source was read. The
// phone keeps its dashes here, because it does not arrive as ten bare digits.
Elements CafeShipment(const std::string& tag) {
    return {
        {"TOCOMPANY", "Cafe Acme " + tag}, {"TONAME", "Cafe Jane " + tag},
        {"TOADDRESS1", "9 Object Rd"},     {"TOADDRESS2", "Floor " + tag},
        {"TOADDRESS3", ""},                {"TOCITY", "Memphis"},
        {"TOSTATE", "TN"},                 {"TOPOSTALCODE", "38118"},
        {"TOZIP4", "0001"},                {"TOCOUNTRY", "United States"},
        {"TORESIDENTIAL", "checked"},      {"TOEMAIL", "cafe." + tag + "@example.com"},
        {"TOPHONE", "901-555-0100"},       {"WEIGHT", "7.5000"},
        {"LENGTH", "20"},                  {"WIDTH", "15"},
        {"HEIGHT", "5"},                   {"CONNECTORSERVICE", "FedEx Priority Overnight"},
        {"CONNECTORRATE", "USD " + tag + ".50"}, {"COSTCENTER", "CDept " + tag},
        {"DESCRIPTION", "CCust " + tag},   {"REFERENCEID", "CPO " + tag},
        {"RUBBERSTAMP1", "CInv " + tag},   {"RUBBERSTAMP2", "CShip " + tag},
        {"CONNECTOR", "4"},                {"COMMAND", "Rate"},
    };
}

// A flat scan, not an XML parser: values stay escaped, so "&amp;" is not turned back, and a name
// that occurs twice keeps its last value.
Elements ReadElements(const std::string& text) {
    Elements elements;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos) break;
        const std::string name = text.substr(at + 1, close - at - 1);
        // Moves past the opening tag only, before any check. Each `continue` below therefore makes
        // progress, and elements nested inside this one are still found.
        at = close + 1;
        // Passes over the XML declaration, closing tags and tags with attributes. The root of a
        // rate request carries a VERSION attribute and so yields no element itself, while its
        // children are read.
        if (name.empty() || name[0] == '?' || name[0] == '/' || name.find(' ') != std::string::npos) continue;
        const size_t end = text.find("</" + name + ">", at);
        if (end == std::string::npos) continue;
        elements[name] = text.substr(at, end - at);
    }
    return elements;
}

// Goes through the expected elements only, so further elements in `actual` are no difference.
std::string Differences(const Elements& expected, const Elements& actual) {
    std::string differences;
    for (const auto& element : expected) {
        auto found = actual.find(element.first);
        // An absent element is told apart from an empty one: a missing TOADDRESS3 is reported
        // although its expected value is "".
        const std::string value = found == actual.end() ? "(missing)" : found->second;
        if (value != element.second)
            differences += element.first + ": \"" + value + "\", expected \"" + element.second + "\"\n";
    }
    return differences;
}

// The hook keeps a pointer to this object, which must stay in place for as long as the hook is
// set. Answering IDOK lets the connector carry on without a user.
MessageBoxes::MessageBoxes() {
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT) {
        m_shown.push_back(caption + "|" + text);
        return IDOK;
    });
}

// Clears the hook before `m_shown` is destroyed. It does not put back a hook set earlier, so these
// objects should not be nested.
MessageBoxes::~MessageBoxes() { fw::SetMessageBoxHook(nullptr); }

std::string TypedInto(const carrierkit::StandInProcess& process, const std::string& field) {
    std::string typed;
    // The space after the field name keeps "Name" from matching the lines of "Name2246".
    const std::string prefix = "char " + field + " ";
    for (const std::string& line : process.Events())
        if (line.compare(0, prefix.size(), prefix) == 0) typed += line.substr(prefix.size());
    return typed;
}

}  // namespace fedextest
