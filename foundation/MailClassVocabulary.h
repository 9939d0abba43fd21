/*
 * Defines each class and service name as an inline constant and declares the ordered lists built
 * from them, so code can walk a list or compare with a single name. The text itself is the key:
 * case, blanks and punctuation count, so a changed text is a changed key for whoever stores or
 * compares it. Several names begin with the whole of another, so an exact comparison and
 * BeginsWith answer differently for them. A new list entry needs its constant here, its place in
 * the source file and the larger size in both.
 */
#pragma once
// The names of the mail classes and special services, in the order the
// shipping screen lists them. Every subsystem keys its own codes by these
// names, so they are spelled here once; it sits in foundation so that every
// subsystem can use it.
#include <array>
#include <string>

namespace vocabulary {

// Domestic classes, in list order.
inline constexpr char kPriorityMailExpress[] = "Priority Mail Express";
inline constexpr char kPriorityMailExpressFlatRateEnv[] = "Priority Mail Express Flat Rate Env";
inline constexpr char kPriorityMailExpressFlatRateLegalEnv[] = "Priority Mail Express Flat Rate Legal Env";
inline constexpr char kPriorityMailExpressFlatRatePaddedEnv[] = "Priority Mail Express Flat Rate Padded Env";
// Also the start of the Priority Mail Express and Priority Mail Intl names, so BeginsWith with
// this text takes those in too. "Priority Flat Rate Env" does not match, as it lacks the word
// Mail.
inline constexpr char kPriorityMail[] = "Priority Mail";
// From here to Regional Box B the names leave out the word Mail. The international ones keep it,
// as in "Priority Mail Intl Large Box", so one cannot be made from the other by adding "Intl".
inline constexpr char kPriorityFlatRateLargeBox[] = "Priority Flat Rate Large Box";
inline constexpr char kPriorityFlatRateMediumBox[] = "Priority Flat Rate Medium Box";
inline constexpr char kPriorityFlatRateSmallBox[] = "Priority Flat Rate Small Box";
inline constexpr char kPriorityFlatRateEnv[] = "Priority Flat Rate Env";
inline constexpr char kPriorityFlatRateLegalEnv[] = "Priority Flat Rate Legal Env";
inline constexpr char kPriorityFlatRatePaddedEnv[] = "Priority Flat Rate Padded Env";
inline constexpr char kPriorityFlatRateGameBoardBox[] = "Priority Flat Rate Game Board Box";
inline constexpr char kPriorityRegionalBoxA[] = "Priority Regional Box A";
inline constexpr char kPriorityRegionalBoxB[] = "Priority Regional Box B";
// The start "First Class" is shared by three domestic names and two international ones, so it does
// not tell the destination; the lists do.
inline constexpr char kFirstClassLetter[] = "First Class Letter";
inline constexpr char kFirstClassFlats[] = "First Class Flats";
inline constexpr char kFirstClassParcel[] = "First Class Parcel";
inline constexpr char kRetailGround[] = "Retail Ground";
// Also the tail of "Consolidator Parcel Select": a search anywhere in the text would take both
// names, a comparison of the whole text only one.
inline constexpr char kParcelSelect[] = "Parcel Select";
inline constexpr char kMediaMail[] = "Media Mail";
inline constexpr char kLibraryMail[] = "Library Mail";
// The international name is this text plus " Intl", so a chain of prefix tests has to try the
// longer name first.
inline constexpr char kMailInnovations[] = "Mail Innovations";

// Domestic consolidator classes.
inline constexpr char kDhlgmSmBpmGround[] = "DHLGM SM BPM Ground";
inline constexpr char kDhlgmSmBpmExpedited[] = "DHLGM SM BPM Expedited";
inline constexpr char kDhlgmSmCatalogBpmGround[] = "DHLGM SM Catalog BPM Ground";
inline constexpr char kDhlgmSmCatalogBpmExpedited[] = "DHLGM SM Catalog BPM Expedited";
inline constexpr char kDhlgmSmMarketingParcelGround[] = "DHLGM SM Marketing Parcel Ground";
inline constexpr char kDhlgmSmMarketingParcelExpedited[] = "DHLGM SM Marketing Parcel Expedited";
inline constexpr char kDhlgmSmMediaMailGround[] = "DHLGM SM Media Mail Ground";
inline constexpr char kDhlgmSmParcelsGround[] = "DHLGM SM Parcels Ground";
inline constexpr char kDhlgmSmParcelsExpedited[] = "DHLGM SM Parcels Expedited";
inline constexpr char kDhlgmSmParcelPlusGround[] = "DHLGM SM Parcel Plus Ground";
inline constexpr char kDhlgmSmParcelPlusExpedited[] = "DHLGM SM Parcel Plus Expedited";
inline constexpr char kDhlgmSmPriorityMail[] = "DHLGM SM Priority Mail";
inline constexpr char kDhlgmSmFirstClassProduct[] = "DHLGM SM First Class Product";
inline constexpr char kDhlgmSmFirstClassParcels[] = "DHLGM SM First Class Parcels";
// The one domestic consolidator name that does not start with DHL; IsConsolidatorClass knows it by
// its first word.
inline constexpr char kConsolidatorParcelSelect[] = "Consolidator Parcel Select";

// International classes, in list order.
inline constexpr char kPriorityMailIntl[] = "Priority Mail Intl";
inline constexpr char kPriorityMailIntlLargeBox[] = "Priority Mail Intl Large Box";
inline constexpr char kPriorityMailIntlMediumBox[] = "Priority Mail Intl Medium Box";
inline constexpr char kPriorityMailIntlSmallBox[] = "Priority Mail Intl Small Box";
inline constexpr char kPriorityMailIntlDvdBox[] = "Priority Mail Intl DVD Box";
inline constexpr char kPriorityMailIntlLargeVideoBox[] = "Priority Mail Intl Large Video Box";
inline constexpr char kPriorityMailIntlEnv[] = "Priority Mail Intl Env";
inline constexpr char kPriorityMailIntlPaddedEnv[] = "Priority Mail Intl Padded Env";
inline constexpr char kPriorityMailExpressIntl[] = "Priority Mail Express Intl";
inline constexpr char kPriorityMailExpressIntlEnv[] = "Priority Mail Express Intl Env";
// Spells out Flat Rate, unlike "Priority Mail Intl Padded Env" and "Priority Mail Express Intl
// Env".
inline constexpr char kPriorityMailExpressIntlFlatRatePaddedEnv[] = "Priority Mail Express Intl Flat Rate Padded Env";
inline constexpr char kFirstClassMailIntl[] = "First Class Mail Intl";
inline constexpr char kFirstClassMailIntlFlats[] = "First Class Mail Intl Flats";
inline constexpr char kMailInnovationsIntl[] = "Mail Innovations Intl";

// International consolidator classes.
inline constexpr char kConsolidatorIntlPriorityAirmail[] = "Consolidator Intl Priority Airmail";
inline constexpr char kConsolidatorIntlSurfaceAirLift[] = "Consolidator Intl Surface Air Lift";
inline constexpr char kConsolidatorIntlGenericCn22[] = "Consolidator Intl Generic CN22";

// Special services 1 to 20.
inline constexpr char kUspsTracking[] = "USPS Tracking/eDelCon";
// Row 2, separate from "Signature Required" in row 10.
inline constexpr char kSignatureConfirmation[] = "Signature Confirmation";
inline constexpr char kRegisteredMail[] = "Registered Mail";
inline constexpr char kReturnReceipt[] = "Return Receipt";
inline constexpr char kCertifiedMail[] = "Certified Mail";
inline constexpr char kNonMachinable[] = "Non Machinable";
inline constexpr char kRestrictedDelivery[] = "Restricted Delivery";
inline constexpr char kAdultSignatureRequired[] = "Adult Signature Required";
// Not an extension of "Adult Signature Required": the texts part after "Adult Signature Re", so
// neither is a prefix of the other.
inline constexpr char kAdultSignatureRestrictedDelivery[] = "Adult Signature Restricted Delivery";
inline constexpr char kSignatureRequired[] = "Signature Required";
inline constexpr char kSaturdayDelivery[] = "Saturday Delivery";
inline constexpr char kSundayDelivery[] = "Sunday Delivery";
inline constexpr char kHolidayDelivery[] = "Holiday Delivery";
inline constexpr char kPriorityMailExpress1030Delivery[] = "Priority Mail Express 10:30 Delivery";
inline constexpr char kLiveAnimals[] = "Live Animals";
// Contains a comma, so services joined by commas could not be split back at the commas. It also
// begins with the whole of "Live Animals".
inline constexpr char kLiveAnimalsDayOldPoultry[] = "Live Animals, Day Old Poultry";
inline constexpr char kHazMat[] = "HazMat";
inline constexpr char kCrematedRemains[] = "Cremated Remains";
inline constexpr char kPerishableItems[] = "Perishable Items";
inline constexpr char kFragileItems[] = "Fragile Items";

// Not in kSpecialServices, so a loop over that array does not meet it. The text says "Returns"
// where the constant says Return.
inline constexpr char kPayOnUseReturnLabel[] = "Pay-on-Use Returns Label";
// Not a row: the name under which the insurance fee is passed.
inline constexpr char kInsurance[] = "Insurance";

// The size is part of the type and has to agree with the definition. Index 0 is "Priority Mail
// Express".
extern const std::array<const char*, 22> kDomesticClasses;
// Appended after the domestic classes while the consolidator setting is on.
extern const std::array<const char*, 15> kDomesticConsolidatorClasses;
extern const std::array<const char*, 14> kInternationalClasses;
extern const std::array<const char*, 3> kInternationalConsolidatorClasses;

// Services 1 to 20 of the services list; the pay-on-use return label follows
// them only while return labels are enabled.
extern const std::array<const char*, 20> kSpecialServices;

// Exact prefix tests, case included.
bool BeginsWith(const std::string& name, const char* prefix);
// "Consolidator..." or "DHL...".
bool IsConsolidatorClass(const std::string& name);

}  // namespace vocabulary
