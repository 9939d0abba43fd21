/*
 * Translates the display names of mail classes and extra services into the numbers the rate engine
 * takes. Four constant tables hold the pairs, one for classes and one for options on each of the
 * domestic and international sides, and two small templates search them from the top, ignoring
 * case. The public functions only choose the table. Nothing is changed at run time, so calls may
 * come in any order, and a returned class pointer stays valid for the life of the program.
 */
#include "rating/MailClassCodes.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"

namespace mailclass {
namespace {

// Critical Mail's class depends on the signature flag; the rater swaps it.
const EngineClass kDomestic[] = {
    {vocabulary::kPriorityMailExpress, kExpress, kShapeParcel},
    {vocabulary::kPriorityMailExpressFlatRateEnv, kExpress, kShapeFlatRateEnvelope},
    {vocabulary::kPriorityMailExpressFlatRateLegalEnv, kExpress, kShapeLegalEnvelope},
    {vocabulary::kPriorityMailExpressFlatRatePaddedEnv, kExpress, kShapePaddedEnvelope},
    {"Priority Mail Express Flat Rate Box", kExpress, kShapeFlatRateBox},
    {vocabulary::kPriorityMail, kPriority, kShapeParcel},
    {vocabulary::kPriorityFlatRateLargeBox, kPriority, kShapeLargeBox},
    {vocabulary::kPriorityFlatRateMediumBox, kPriority, kShapeFlatRateBox},
    {vocabulary::kPriorityFlatRateSmallBox, kPriority, kShapeSmallBox},
    {vocabulary::kPriorityFlatRateEnv, kPriority, kShapeFlatRateEnvelope},
    {vocabulary::kPriorityFlatRateLegalEnv, kPriority, kShapeLegalEnvelope},
    {vocabulary::kPriorityFlatRatePaddedEnv, kPriority, kShapePaddedEnvelope},
    {vocabulary::kPriorityFlatRateGameBoardBox, kPriority, kShapeGameBoardBox},
    {vocabulary::kPriorityRegionalBoxA, kPriority, kShapeRegionalBoxA},
    {vocabulary::kPriorityRegionalBoxB, kPriority, kShapeRegionalBoxB},
    {"Priority Regional Box C", kPriority, kShapeRegionalBoxC},
    {"Critical Mail Letter", kCriticalMail, kShapeLetter},
    {"Critical Mail Flats", kCriticalMail, kShapeFlat},
    {vocabulary::kFirstClassLetter, kFirstClass, kShapeLetter},
    {vocabulary::kFirstClassFlats, kFirstClass, kShapeFlat},
    {vocabulary::kFirstClassParcel, kFirstClass, kShapeParcel},
    {"Standard Post", kRetailGround, kShapeParcel},
    {vocabulary::kRetailGround, kRetailGround, kShapeParcel},
    {vocabulary::kMailInnovations, kMailInnovations, kShapeParcel},
    {vocabulary::kParcelSelect, kParcelSelect, kShapeParcel},
    {vocabulary::kMediaMail, kMediaMail, kShapeParcel},
    {vocabulary::kLibraryMail, kLibraryMail, kShapeParcel},
};

// Mail Innovations Intl's service is chosen by weight when rating.
const EngineClass kInternational[] = {
    {vocabulary::kPriorityMailExpressIntl, kIntlExpress, kShapeParcel},
    {vocabulary::kPriorityMailExpressIntlEnv, kIntlExpress, kShapeFlatRateEnvelope},
    {"Priority Mail Express Intl Flat Rate Box", kIntlExpress, kShapeFlatRateBox},
    {vocabulary::kPriorityMailExpressIntlFlatRatePaddedEnv, kIntlExpress, kShapePaddedEnvelope},
    {vocabulary::kPriorityMailIntl, kIntlPriority, kShapeParcel},
    {vocabulary::kPriorityMailIntlLargeBox, kIntlPriority, kShapeLargeBox},
    {vocabulary::kPriorityMailIntlSmallBox, kIntlPriority, kShapeSmallBox},
    {vocabulary::kPriorityMailIntlMediumBox, kIntlPriority, kShapeFlatRateBox},
    {vocabulary::kPriorityMailIntlDvdBox, kIntlPriority, kShapeDvdBox},
    {vocabulary::kPriorityMailIntlLargeVideoBox, kIntlPriority, kShapeLargeVideoBox},
    {vocabulary::kPriorityMailIntlEnv, kIntlPriority, kShapeFlatRateEnvelope},
    {vocabulary::kPriorityMailIntlPaddedEnv, kIntlPriority, kShapePaddedEnvelope},
    {vocabulary::kFirstClassMailIntl, kIntlFirstClass, kShapeParcel},
    {vocabulary::kFirstClassMailIntlFlats, kIntlFirstClass, kShapeFlat},
    {vocabulary::kMailInnovationsIntl, 0, kShapeParcel},
};

// One option row. The bits are single powers of two, so several services fit into one int:
// tracking 512 and signature 8192 together make 8704.
struct NamedBit {
    const char* name;
    int bit;
};

// Sunday and holiday delivery share bit 32768, so the bit alone cannot tell which of them was
// meant. The two insurance bits, 2 and 1024, have no row, and thus no name leads to them here.
const NamedBit kDomesticOptions[] = {
    {vocabulary::kUspsTracking, kOptTracking},
    {vocabulary::kSignatureConfirmation, kOptSignature},
    {vocabulary::kRegisteredMail, kOptRegistered},
    {vocabulary::kCertifiedMail, kOptCertified},
    {vocabulary::kReturnReceipt, kOptReturnReceipt},
    {vocabulary::kRestrictedDelivery, kOptRestrictedDelivery},
    {vocabulary::kSundayDelivery, kOptSundayHoliday},
    {vocabulary::kHolidayDelivery, kOptSundayHoliday},
    {vocabulary::kAdultSignatureRequired, kOptAdultSignature},
    {vocabulary::kAdultSignatureRestrictedDelivery, kOptAdultSignatureRestricted},
    {vocabulary::kPriorityMailExpress1030Delivery, kOptExpress1030},
    {vocabulary::kLiveAnimalsDayOldPoultry, kOptLiveAnimalsPoultry},
    {vocabulary::kFragileItems, kOptFragile},
};

// A subset of the domestic rows with the same bit values. Certified mail, for example, yields 4 in
// the domestic table but 0 here.
const NamedBit kInternationalOptions[] = {
    {vocabulary::kUspsTracking, kOptTracking},
    {vocabulary::kSignatureConfirmation, kOptSignature},
    {vocabulary::kRegisteredMail, kOptRegistered},
    {vocabulary::kReturnReceipt, kOptReturnReceipt},
    {vocabulary::kRestrictedDelivery, kOptRestrictedDelivery},
};

// Takes the table by reference so that its length is deduced; a new row needs no count to be kept
// in step. The result points at the row itself and must not be freed.
template <size_t N>
const EngineClass* Find(const EngineClass (&table)[N], const std::string& name) {
    for (const EngineClass& c : table) {
        // The first match wins, so a name entered twice would only ever give its upper row. As an
        // example, "priority regional box c" finds postage class 2 with shape 21.
        if (EqualsNoCase(name, c.name)) return &c;
    }
    return nullptr;
}

// Same search as Find, but it returns the bit by value. No row has bit 0, so 0 can only mean that
// the name was not found.
template <size_t N>
int FindBit(const NamedBit (&table)[N], const std::string& name) {
    for (const NamedBit& b : table) {
        if (EqualsNoCase(name, b.name)) return b.bit;
    }
    return 0;
}

}  // namespace

const EngineClass* FindDomesticClass(const std::string& name) { return Find(kDomestic, name); }
// Test the pointer, not the code, to see whether a class is known: Mail Innovations Intl is found
// with service code 0, while an unknown name gives null.
const EngineClass* FindInternationalClass(const std::string& name) { return Find(kInternational, name); }
int DomesticOptionBit(const std::string& serviceName) { return FindBit(kDomesticOptions, serviceName); }
int InternationalOptionBit(const std::string& serviceName) { return FindBit(kInternationalOptions, serviceName); }

}  // namespace mailclass
