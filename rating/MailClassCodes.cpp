#include "rating/MailClassCodes.h"

#include "foundation/TextCase.h"

namespace mailclass {
namespace {

// Critical Mail's class depends on the signature flag; the rater swaps it.
const EngineClass kDomestic[] = {
    {"Priority Mail Express", kExpress, kShapeParcel},
    {"Priority Mail Express Flat Rate Env", kExpress, kShapeFlatRateEnvelope},
    {"Priority Mail Express Flat Rate Legal Env", kExpress, kShapeLegalEnvelope},
    {"Priority Mail Express Flat Rate Padded Env", kExpress, kShapePaddedEnvelope},
    {"Priority Mail Express Flat Rate Box", kExpress, kShapeFlatRateBox},
    {"Priority Mail", kPriority, kShapeParcel},
    {"Priority Flat Rate Large Box", kPriority, kShapeLargeBox},
    {"Priority Flat Rate Medium Box", kPriority, kShapeFlatRateBox},
    {"Priority Flat Rate Small Box", kPriority, kShapeSmallBox},
    {"Priority Flat Rate Env", kPriority, kShapeFlatRateEnvelope},
    {"Priority Flat Rate Legal Env", kPriority, kShapeLegalEnvelope},
    {"Priority Flat Rate Padded Env", kPriority, kShapePaddedEnvelope},
    {"Priority Flat Rate Game Board Box", kPriority, kShapeGameBoardBox},
    {"Priority Regional Box A", kPriority, kShapeRegionalBoxA},
    {"Priority Regional Box B", kPriority, kShapeRegionalBoxB},
    {"Priority Regional Box C", kPriority, kShapeRegionalBoxC},
    {"Critical Mail Letter", kCriticalMail, kShapeLetter},
    {"Critical Mail Flats", kCriticalMail, kShapeFlat},
    {"First Class Letter", kFirstClass, kShapeLetter},
    {"First Class Flats", kFirstClass, kShapeFlat},
    {"First Class Parcel", kFirstClass, kShapeParcel},
    {"Standard Post", kRetailGround, kShapeParcel},
    {"Retail Ground", kRetailGround, kShapeParcel},
    {"Mail Innovations", kMailInnovations, kShapeParcel},
    {"Parcel Select", kParcelSelect, kShapeParcel},
    {"Media Mail", kMediaMail, kShapeParcel},
    {"Library Mail", kLibraryMail, kShapeParcel},
};

// Mail Innovations Intl's service is chosen by weight when rating.
const EngineClass kInternational[] = {
    {"Priority Mail Express Intl", kIntlExpress, kShapeParcel},
    {"Priority Mail Express Intl Env", kIntlExpress, kShapeFlatRateEnvelope},
    {"Priority Mail Express Intl Flat Rate Box", kIntlExpress, kShapeFlatRateBox},
    {"Priority Mail Express Intl Flat Rate Padded Env", kIntlExpress, kShapePaddedEnvelope},
    {"Priority Mail Intl", kIntlPriority, kShapeParcel},
    {"Priority Mail Intl Large Box", kIntlPriority, kShapeLargeBox},
    {"Priority Mail Intl Small Box", kIntlPriority, kShapeSmallBox},
    {"Priority Mail Intl Medium Box", kIntlPriority, kShapeFlatRateBox},
    {"Priority Mail Intl DVD Box", kIntlPriority, kShapeDvdBox},
    {"Priority Mail Intl Large Video Box", kIntlPriority, kShapeLargeVideoBox},
    {"Priority Mail Intl Env", kIntlPriority, kShapeFlatRateEnvelope},
    {"Priority Mail Intl Padded Env", kIntlPriority, kShapePaddedEnvelope},
    {"First Class Mail Intl", kIntlFirstClass, kShapeParcel},
    {"First Class Mail Intl Flats", kIntlFirstClass, kShapeFlat},
    {"Mail Innovations Intl", 0, kShapeParcel},
};

struct NamedBit {
    const char* name;
    int bit;
};

const NamedBit kDomesticOptions[] = {
    {"USPS Tracking/eDelCon", kOptTracking},
    {"Signature Confirmation", kOptSignature},
    {"Registered Mail", kOptRegistered},
    {"Certified Mail", kOptCertified},
    {"Return Receipt", kOptReturnReceipt},
    {"Restricted Delivery", kOptRestrictedDelivery},
    {"Sunday Delivery", kOptSundayHoliday},
    {"Holiday Delivery", kOptSundayHoliday},
    {"Adult Signature Required", kOptAdultSignature},
    {"Adult Signature Restricted Delivery", kOptAdultSignatureRestricted},
    {"Priority Mail Express 10:30 Delivery", kOptExpress1030},
    {"Live Animals, Day Old Poultry", kOptLiveAnimalsPoultry},
    {"Fragile Items", kOptFragile},
};

const NamedBit kInternationalOptions[] = {
    {"USPS Tracking/eDelCon", kOptTracking},
    {"Signature Confirmation", kOptSignature},
    {"Registered Mail", kOptRegistered},
    {"Return Receipt", kOptReturnReceipt},
    {"Restricted Delivery", kOptRestrictedDelivery},
};

template <size_t N>
const EngineClass* Find(const EngineClass (&table)[N], const std::string& name) {
    for (const EngineClass& c : table) {
        if (EqualsNoCase(name, c.name)) return &c;
    }
    return nullptr;
}

template <size_t N>
int FindBit(const NamedBit (&table)[N], const std::string& name) {
    for (const NamedBit& b : table) {
        if (EqualsNoCase(name, b.name)) return b.bit;
    }
    return 0;
}

}  // namespace

const EngineClass* FindDomesticClass(const std::string& name) { return Find(kDomestic, name); }
const EngineClass* FindInternationalClass(const std::string& name) { return Find(kInternational, name); }
int DomesticOptionBit(const std::string& serviceName) { return FindBit(kDomesticOptions, serviceName); }
int InternationalOptionBit(const std::string& serviceName) { return FindBit(kInternationalOptions, serviceName); }

}  // namespace mailclass
