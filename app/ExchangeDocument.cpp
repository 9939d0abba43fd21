/*
 * Turns a loaded exchange document into plain structs and translates its service names and weight
 * for the screen. ReadExchangeShipment picks a table of element names from the document's version,
 * reads the address through it and the rest by fixed names, largely as unparsed text.
 * ImportWeight, UiClassName and AutoSelectClassName are separate steps that work from their
 * arguments alone, and kExchangeServiceElements is the table PlanExchangeUi walks. No state is
 * kept between calls.
 */
#include "app/ExchangeDocument.h"

#include "foundation/CWYVxml.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/RoundUpToStep.h"
#include "foundation/TextCase.h"
#include "foundation/TextFlag.h"
#include "foundation/TextReplace.h"
#include "framework/Format.h"
#include "framework/StageClock.h"

#include <cmath>
#include <cstdlib>

namespace {

std::string Tag(CWYVxml& document, const std::string& name) { return document.GetTagText(name, 1); }

std::string Without(std::string text, char removed) {
    std::string kept;
    for (char c : text)
        if (c != removed) kept += c;
    return kept;
}

// The address elements of one vocabulary, in the order of the shipment's fields.
struct AddressNames {
    // Both tables fill these members by position and all have the same type, so a changed order
    // here still compiles but puts texts into the wrong fields. Change the struct and both tables
    // together.
    const char *title, *name, *company, *address1, *address2, *address3, *city, *state, *postalCode, *zip4,
        *country, *insuredValue, *service, *charge;
};
const AddressNames kVocabulary2 = {"TOTITLE", "TONAME",  "TOCOMPANY", "TOADDRESS1", "TOADDRESS2",
                                   "TOADDRESS3", "TOCITY", "TOSTATE", "TOPOSTALCODE", "TOZIP4",
                                   "TOCOUNTRY", "VALUE", "CONNECTORSERVICE", "CONNECTORRATE"};
const AddressNames kVocabulary1 = {"TITLE", "ATTENTION", "COMPANYNAME", "ADDRESS1", "ADDRESS2", "ADDRESS3",
                                   "CITY",  "STATE",     "ZIP",         "PLUS4",    "COUNTRY",  "INSURANCEVALUE",
                                   "SERVICE", "RATE"};

struct Rename {
    const char* from;
    const char* to;
};
// The names on the left use "Intl" because UiClassName shortens "International" before it looks
// here.
const Rename kExpressIntl[] = {
    {"Express Mail Intl", vocabulary::kPriorityMailExpressIntl},
    {"Express Mail Intl Env", vocabulary::kPriorityMailExpressIntlEnv},
    {"Express Mail Intl Flat Rate Box", "Priority Mail Express Intl Flat Rate Box"},
    {"Express Mail Intl Flat Rate Padded Env", vocabulary::kPriorityMailExpressIntlFlatRatePaddedEnv},
};
const Rename kExpressDomestic[] = {
    {"Express Mail", vocabulary::kPriorityMailExpress},
    {"Express Mail Flat Rate Env", vocabulary::kPriorityMailExpressFlatRateEnv},
    {"Express Mail Flat Rate Legal Env", vocabulary::kPriorityMailExpressFlatRateLegalEnv},
    {"Express Mail Flat Rate Box", "Priority Mail Express Flat Rate Box"},
    {"Express Mail Flat Rate Padded Env", vocabulary::kPriorityMailExpressFlatRatePaddedEnv},
};
// Read in both directions: UiClassName picks the direction by weight.
const Rename kParcelPlus[] = {
    {vocabulary::kDhlgmSmParcelsGround, vocabulary::kDhlgmSmParcelPlusGround},
    {vocabulary::kDhlgmSmParcelsExpedited, vocabulary::kDhlgmSmParcelPlusExpedited},
};
const Rename kMediumBoxes[] = {
    {"Priority Flat Rate Box", vocabulary::kPriorityFlatRateMediumBox},
    {"Priority Mail Intl Box", vocabulary::kPriorityMailIntlMediumBox},
};

// Compares whole names without regard to case and returns the other column of the first match. A
// name that is not in the table comes back unchanged, so lookups can be chained.
template <size_t N>
std::string Renamed(const std::string& name, const Rename (&table)[N], bool reverse = false) {
    for (const Rename& rename : table)
        if (EqualsNoCase(name, reverse ? rename.to : rename.from)) return reverse ? rename.from : rename.to;
    return name;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned. The comparison is case-sensitive.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The bound is repeated in the header, and PlanExchangeUi visits every entry. A bound larger than
// the list would leave null pointers at the end, from which it would build strings.
const ExchangeServiceElement kExchangeServiceElements[18] = {
    {"REGISTEREDMAIL", vocabulary::kRegisteredMail},
    {"RETURNRECEIPT", vocabulary::kReturnReceipt},
    {"CERTIFIEDMAIL", vocabulary::kCertifiedMail},
    {"NONMACHINABLE", vocabulary::kNonMachinable},
    {"RESTRICTEDDELIVERY", vocabulary::kRestrictedDelivery},
    {"SATURDAYDELIVERY", vocabulary::kSaturdayDelivery},
    {"SUNDAYDELIVERY", vocabulary::kSundayDelivery},
    {"HOLIDAYDELIVERY", vocabulary::kHolidayDelivery},
    {"SIGNATUREREQUIRED", vocabulary::kSignatureRequired},
    {"ADULTSIGNATUREREQUIRED", vocabulary::kAdultSignatureRequired},
    {"ADULTSIGNATURERESTRICTED", vocabulary::kAdultSignatureRestrictedDelivery},
    {"LIVEANIMALS", vocabulary::kLiveAnimals},
    {"LIVEANIMALSDAYOLDPOULTRY", vocabulary::kLiveAnimalsDayOldPoultry},
    {"HAZMAT", vocabulary::kHazMat},
    {"CREMATEDREMAINS", vocabulary::kCrematedRemains},
    {"PERISHABLEITEMS", vocabulary::kPerishableItems},
    {"FRAGILEITEMS", vocabulary::kFragileItems},
    {"PRIORITYMAILEXPRESS1030DELIVERY", vocabulary::kPriorityMailExpress1030Delivery},
};

ExchangeCommand ReadExchangeCommand(CWYVxml& document) {
    const std::string command = UpperCase(Tag(document, "COMMAND"));
    if (command == "RATE") return ExchangeCommand::Rate;
    if (command == "UPDATE") return ExchangeCommand::Update;
    if (command == "CLEAR") return ExchangeCommand::Clear;
    if (command == "UI") return ExchangeCommand::Ui;
    return ExchangeCommand::None;
}

// One filled line is enough, whichever of the six it is.
bool ExchangeShipment::HasReturnAddress() const {
    for (const std::string& line : returnAddress)
        if (!line.empty()) return true;
    return false;
}

ExchangeShipment ReadExchangeShipment(CWYVxml& document) {
    fw::StageTimer stage("document read");
    ExchangeShipment s;
    // The attribute is compared as text, so "2.0" falls back to vocabulary 1 just as a missing
    // version does.
    s.vocabulary = document.GetAttribute("QUENLOFTSHIPPERDATA", "VERSION", 1) == "2" ? 2 : 1;
    const AddressNames& names = s.vocabulary == 2 ? kVocabulary2 : kVocabulary1;
    s.title = Tag(document, names.title);
    s.name = Tag(document, names.name);
    s.company = Tag(document, names.company);
    s.address1 = Tag(document, names.address1);
    s.address2 = Tag(document, names.address2);
    s.address3 = Tag(document, names.address3);
    s.city = Tag(document, names.city);
    s.state = Tag(document, names.state);
    s.postalCode = Tag(document, names.postalCode);
    s.zip4 = Tag(document, names.zip4);
    s.country = Tag(document, names.country);
    s.insuredValue = Tag(document, names.insuredValue);
    s.carrierService = Tag(document, names.service);
    s.carrierCharge = Tag(document, names.charge);
    // "$12.50" becomes "12.50". Vocabulary 1 charges keep their text as it was read.
    if (s.vocabulary == 2) s.carrierCharge = Without(s.carrierCharge, '$');
    s.connector = std::atoi(Tag(document, "CONNECTOR").c_str());
    // In vocabulary 1 the count stays 0, so IsMultiPackage is false even if the document has such
    // an element.
    if (s.vocabulary == 2) {
        s.packageCountText = Tag(document, "PACKAGECOUNT");
        s.packageCount = std::atoi(s.packageCountText.c_str());
    }

    s.length = Tag(document, "LENGTH");
    s.width = Tag(document, "WIDTH");
    s.height = Tag(document, "HEIGHT");
    s.declaredValue = Tag(document, "DECLAREDVALUE");
    s.phone = Tag(document, "TOPHONE");
    s.email = Tag(document, "TOEMAIL");
    s.replyPostage = IsTrue(Tag(document, "REPLYPOSTAGE")) ? 1 : 0;
    s.signatureRequired = Tag(document, "SIGNATUREREQUIRED");
    s.saturdayDelivery = Tag(document, "SATURDAYDELIVERY");
    s.sundayDelivery = Tag(document, "SUNDAYDELIVERY");
    s.holidayDelivery = Tag(document, "HOLIDAYDELIVERY");
    s.adultSignatureRequired = Tag(document, "ADULTSIGNATUREREQUIRED");
    s.adultSignatureRestricted = Tag(document, "ADULTSIGNATURERESTRICTED");
    s.costCenter = Tag(document, "COSTCENTER");
    s.description = Tag(document, "DESCRIPTION");
    s.referenceId = Tag(document, "REFERENCEID");
    // The label job holds 100 stamps; higher numbers are never asked for.
    s.rubberStamps.resize(100);
    // Element numbers start at 1 and slots at 0, so RUBBERSTAMP1 lands in slot 0. Numbers keep
    // their place even when some between them are blank.
    for (int n = 1; n <= 100; ++n) s.rubberStamps[n - 1] = Tag(document, fw::Format("RUBBERSTAMP%d", n));
    for (int n = 1; n <= 6; ++n) s.returnAddress[n - 1] = Tag(document, fw::Format("RETURNADDRESS%d", n));
    const std::string dateAdvance = Tag(document, "DATEADVANCE");
    // atoi gives 0 both for "0" and for no text; this flag lets the caller tell an explicit zero
    // from no request.
    s.hasDateAdvance = !dateAdvance.empty();
    s.dateAdvance = std::atoi(dateAdvance.c_str());

    const std::string form = Tag(document, "CUSTOMSFORMTYPE");
    s.hasCustoms = !form.empty();
    // The form type switches the whole block on. Without it the other customs elements are not
    // read and customs keeps its defaults.
    if (s.hasCustoms) {
        ExchangeCustoms& c = s.customs;
        // Printing is on unless the text says FALSE, while certifying below needs a text that
        // IsTrue accepts.
        c.autoPrint = !EqualsNoCase(Tag(document, "AUTOPRINTCUSTOMSFORMS"), "FALSE");
        c.form = UpperCase(form);
        c.contents = UpperCase(Tag(document, "CONTENTSTYPE"));
        // Tests the upper-cased form, so "cp72" gets 30 rows too. The arrays hold 30 entries in
        // either case, so this count must not go above that, and readers should stop at rows.
        c.rows = c.form == "CP72" ? 30 : 3;
        for (int n = 1; n <= c.rows; ++n) {
            c.quantity[n - 1] = Tag(document, fw::Format("CUSTOMSQUANTITY%d", n));
            c.weight[n - 1] = Tag(document, fw::Format("CUSTOMSWEIGHT%d", n));
            c.description[n - 1] = Tag(document, fw::Format("CUSTOMSDESCRIPTION%d", n));
            c.value[n - 1] = Tag(document, fw::Format("CUSTOMSVALUE%d", n));
            c.country[n - 1] = Tag(document, fw::Format("CUSTOMSCOUNTRY%d", n));
        }
        c.certify = IsTrue(Tag(document, "CUSTOMSCERTIFY"));
        c.signer = Tag(document, "CUSTOMSSIGNER");
    }
    const double weight = std::atof(Tag(document, "WEIGHT").c_str());
    // atof accepts texts such as "inf" and "nan", and those become 0 here. A negative weight
    // passes through and is treated as no weight by ImportWeight.
    s.weightPounds = std::isfinite(weight) ? weight : 0;
    return s;
}

// Splits a weight in pounds into whole pounds and the remaining ounces: 1.5 pounds is 24 ounces in
// all, giving 1 pound 8 ounces. The negated comparison also sends NaN to the defaults, and the
// upper limit keeps the later cast within the range of int.
ImportedWeight ImportWeight(double weightPounds, int defaultPounds, int defaultOunces) {
    ImportedWeight result;
    // A number of pounds beyond what the screen's whole pounds can hold reads as none.
    if (!(weightPounds > 0) || weightPounds >= 1e9) {
        result.pounds = defaultPounds;
        result.ounces = defaultOunces;
        return result;
    }
    // Rounding comes before the split so that both parts agree: 0.9999 pounds is 15.9984 ounces,
    // rounds up to 16 and becomes 1 pound 0 ounces, not 0 pounds 16 ounces.
    const double total = RoundUpToStep(weightPounds * 16, 0.01);
    // 0.0625 is one sixteenth and exact in binary, so this quotient matches the remainder taken
    // below.
    result.pounds = static_cast<int>(total * 0.0625);
    result.ounces = std::fmod(total, 16.0);
    return result;
}

// Applies the renames in a fixed order, each working on the result of the one before. "Express
// Mail International" is first shortened to "Express Mail Intl", which the international table
// then maps to kPriorityMailExpressIntl. With international false that name is not in the domestic
// table and stays as shortened.
std::string UiClassName(std::string service, bool international, bool consolidator, double weightPounds) {
    service = ReplaceAll(service, "International", "Intl");
    if (service == "UPS Mail Innovations") service = vocabulary::kMailInnovations;
    service = international ? Renamed(service, kExpressIntl) : Renamed(service, kExpressDomestic);
    // Above 1 pound the plain names become the Plus ones; at exactly 1 pound or less the table is
    // read backwards and Plus names become plain. A name that already suits the weight is left
    // alone.
    if (consolidator) service = Renamed(service, kParcelPlus, !(weightPounds > 1.0));
    return Renamed(service, kMediumBoxes);
}

// Chooses between an express class and a priority class. The listed prefixes accept any ending and
// the other names must match exactly, case included; whatever is not listed, an empty service
// among it, gets the priority class.
std::string AutoSelectClassName(const std::string& carrierService, bool international) {
    if (international) {
        const bool express = StartsWith(carrierService, "Worldwide Express") ||
                             carrierService == "FedEx International First Overnight" ||
                             carrierService == "FedEx International Priority";
        return express ? vocabulary::kPriorityMailExpressIntl : vocabulary::kPriorityMailIntl;
    }
    const bool express = StartsWith(carrierService, "Next Day Air") || carrierService == "FedEx Priority Overnight" ||
                         carrierService == "FedEx Standard Overnight" || carrierService == "FedEx First Overnight" ||
                         carrierService == "FedEx 1Day Freight";
    return express ? vocabulary::kPriorityMailExpress : vocabulary::kPriorityMail;
}
