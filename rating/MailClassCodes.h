#pragma once
// The rate engine's codes for the mail-class and special-service display
// names: postage class (or international service code) and shape per class,
// one option bit per extra service.
#include <string>

namespace mailclass {

struct EngineClass {
    const char* name;
    int serviceCode;  // domestic postage class / international service code
    int shape;
};

// Shape codes as the engine takes them.
enum Shape {
    kShapeLetter = 1,
    kShapeFlat = 2,
    kShapeParcel = 3,
    kShapeNonRectangular = 4,
    kShapeFlatRateEnvelope = 5,
    kShapeFlatRateBox = 6,
    kShapeLargeBox = 8,
    kShapeSmallBox = 9,
    kShapePaddedEnvelope = 10,
    kShapeLegalEnvelope = 11,
    kShapeRegionalBoxA = 12,
    kShapeRegionalBoxB = 13,
    kShapeDvdBox = 18,
    kShapeLargeVideoBox = 19,
    kShapeGameBoardBox = 20,
    kShapeRegionalBoxC = 21,
};

// Domestic postage classes.
enum PostageClass {
    kFirstClass = 1,
    kPriority = 2,
    kExpress = 3,
    kMailInnovations = 6,
    kMediaMail = 24,
    kLibraryMail = 25,
    kParcelSelect = 43,
    kCriticalMail = 44,
    kCriticalMailSignature = 46,
    kRetailGround = 74,
};

// International service codes.
enum IntlService {
    kIntlExpress = 28,
    kIntlPriority = 30,
    kIntlFirstClass = 42,
};

// Option bits.
enum OptionBit {
    kOptRegistered = 1,
    kOptUspsInsurance = 2,
    kOptCertified = 4,
    kOptRestrictedDelivery = 8,
    kOptReturnReceipt = 128,
    kOptTracking = 512,
    kOptExpressInsurance = 1024,
    kOptSignature = 8192,
    kOptSundayHoliday = 32768,
    kOptAdultSignature = 131072,
    kOptAdultSignatureRestricted = 262144,
    kOptExpress1030 = 1048576,
    kOptLiveAnimalsPoultry = 2097152,
    kOptFragile = 8388608,
};

// Class table lookups by display name, ignoring case; null when unknown.
// "Standard Post" is found as Retail Ground's second name.
const EngineClass* FindDomesticClass(const std::string& name);
const EngineClass* FindInternationalClass(const std::string& name);

// Option bit of one domestic extra service (ignoring case); 0 when it has none.
int DomesticOptionBit(const std::string& serviceName);
// Option bit of one international extra service (ignoring case); 0 when none.
int InternationalOptionBit(const std::string& serviceName);

}  // namespace mailclass
