/*
 * Prices a domestic shipment by collecting its facts through setters and handing them to a rate
 * engine, either the wrapper or the directly bound functions, as CRateWrapper::m_bWrapperInUse
 * says at the time of the call. SetMailClass() turns a class name into a service code, a shape and
 * a rate classification; Rate() then settles the zone, checks the size and asks for the postage.
 * The fee methods reuse the class, weight and zone held in the rater, so they need SetMailClass(),
 * SetWeight() and Rate() or SetZone() to have run first. Meter values come through Meter(), which
 * may be a snapshot shared with other raters.
 */
#include "rating/CDomesticRate.h"

#include <algorithm>
#include <cstring>

#include "foundation/DebugLog.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/NameList.h"
#include "foundation/TextCase.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "rating/CRateWrapper.h"
#include "rating/IRatingHost.h"
#include "rating/MailClassCodes.h"
#include "rating/MailingDate.h"
#include "rating/OptionalServiceFee.h"
#include "rating/RateEngineAbi.h"
#include "rating/RateEngineBindings.h"
#include "rating/RateUnits.h"
#include "rating/ZoneChart.h"

using namespace mailclass;

namespace {

// Meter().Get() takes a plain function without arguments, so each of these fixes the arguments of
// ReadQrbDiscount() to give one discount a function of its own.
int ReadFcRetailDiscount() { return ReadQrbDiscount("FCRetail", 0); }
int ReadMediaMailDiscount() { return ReadQrbDiscount("MM", 0); }
int ReadLibraryMailDiscount() { return ReadQrbDiscount("LM", 0); }

struct Classification {
    const char* name;  // compared exactly
    // Held as a pointer so that building the table reads nothing; GetRateClassification() passes
    // it to Meter().Get() once a name has matched.
    int (*read)();
};

// The search stops at the first exact match, so a name in another letter case finds no row and
// gets classification 0. A new mail class that has a discount needs a row here as well as an entry
// in the engine class table.
const Classification kClassifications[] = {
    {vocabulary::kPriorityMailExpress, ReadQrbEMParcelDiscount},
    {"Priority Mail Express Flat Rate Box", ReadQrbEMParcelDiscount},
    {vocabulary::kPriorityMailExpressFlatRateEnv, ReadQrbEMFlatDiscount},
    {vocabulary::kPriorityMailExpressFlatRateLegalEnv, ReadQrbEMFlatDiscount},
    {vocabulary::kPriorityMailExpressFlatRatePaddedEnv, ReadQrbEMFlatDiscount},
    {vocabulary::kPriorityMail, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityFlatRateMediumBox, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityFlatRateLargeBox, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityFlatRateSmallBox, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityFlatRateGameBoardBox, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityFlatRatePaddedEnv, ReadQrbPMParcelDiscount},
    {vocabulary::kPriorityRegionalBoxA, ReadQrbRRBDiscount},
    {vocabulary::kPriorityRegionalBoxB, ReadQrbRRBDiscount},
    {"Priority Regional Box C", ReadQrbRRBDiscount},
    {vocabulary::kPriorityFlatRateEnv, ReadQrbPMFlatDiscount},
    {vocabulary::kPriorityFlatRateLegalEnv, ReadQrbPMFlatDiscount},
    {vocabulary::kFirstClassParcel, ReadQrbFCParcelDiscount},
    {vocabulary::kFirstClassFlats, ReadFcRetailDiscount},
    {vocabulary::kFirstClassLetter, ReadFcRetailDiscount},
    {"Standard Post", ReadQrbSPDiscount},
    {vocabulary::kRetailGround, ReadQrbSPDiscount},
    {vocabulary::kParcelSelect, ReadQrbPSDiscount},
    {"Critical Mail Letter", ReadQrbCriticalMailDiscount},
    {"Critical Mail Flats", ReadQrbCriticalMailDiscount},
    {vocabulary::kMediaMail, ReadMediaMailDiscount},
    {vocabulary::kLibraryMail, ReadLibraryMailDiscount},
};

// The Express and Priority names (exact) are also the ones that take the
// non-rectangular shape, besides Parcel Select.
const char* const kExpressClasses[] = {
    vocabulary::kPriorityMailExpress,
    vocabulary::kPriorityMailExpressFlatRateEnv,
    vocabulary::kPriorityMailExpressFlatRateLegalEnv,
    "Priority Mail Express Flat Rate Box",
    vocabulary::kPriorityMailExpressFlatRatePaddedEnv,
};

const char* const kPriorityClasses[] = {
    vocabulary::kPriorityMail,
    vocabulary::kPriorityFlatRateLargeBox,
    vocabulary::kPriorityFlatRateMediumBox,
    vocabulary::kPriorityFlatRateSmallBox,
    vocabulary::kPriorityFlatRateEnv,
    vocabulary::kPriorityFlatRateLegalEnv,
    vocabulary::kPriorityFlatRatePaddedEnv,
    vocabulary::kPriorityFlatRateGameBoardBox,
    vocabulary::kPriorityRegionalBoxA,
    vocabulary::kPriorityRegionalBoxB,
};

// The labelled lines of the rating log, `depth` tabs in.
struct RatingLogValues {
    // Rate() fills this struct by position, and most fields are int, so two swapped fields would
    // still compile and merely log under the wrong labels. Keep the order here and in the values()
    // lambda the same.
    int postageClass, shape, zone, bmc;
    double dweight;
    int weight, height, width, length, oversize, machinable, balloon, postage;
    // The text fields point into buffers local to Rate(), so a value of this type must not outlive
    // that call.
    const char* stealth;
    const char* state;
    int rateClassification, cubic;
    const char* date;
};

// Every label is preceded by a newline and the tabs, so the result can be appended straight to a
// heading: depth 8 gives "\n" and eight tabs before "Postage Class". The text has no newline at
// its end.
std::string LabelledLines(const RatingLogValues& v, int depth, bool withDWeight, bool wrapperForm) {
    const std::string t = "\n" + std::string(depth, '\t');
    std::string s;
    s += fw::Format("%sPostage Class: %d%sShape Type: %d%sZone: %d%sBMC: %d", t.c_str(), v.postageClass,
                    t.c_str(), v.shape, t.c_str(), v.zone, t.c_str(), v.bmc);
    // Only the wrapper's log entries carry this line. It shows the weight as it was before the
    // call, while Weight below shows what the engine left in its place.
    if (withDWeight) s += fw::Format("%sDWeight: %0.2f", t.c_str(), v.dweight);
    s += fw::Format("%sWeight: %d%sHeight: %d%sWidth: %d%sLength: %d%sOversize: %d%sMachinable: %d",
                    t.c_str(), v.weight, t.c_str(), v.height, t.c_str(), v.width, t.c_str(), v.length,
                    t.c_str(), v.oversize, t.c_str(), v.machinable);
    s += fw::Format("%sBalloon: %d%sPostage: %d%sStealthText: %s%sState: %s%sHoliday|Sunday Delivery: FALSE",
                    t.c_str(), v.balloon, t.c_str(), v.postage, t.c_str(), v.stealth, t.c_str(), v.state,
                    t.c_str());
    s += fw::Format("%sRateClassification: %d%sCubic: %d", t.c_str(), v.rateClassification, t.c_str(), v.cubic);
    // The wrapper's "after" entry ends in this shorter form; its "before" entry and both entries
    // of the direct engine use the longer one.
    if (wrapperForm) {
        s += fw::Format("%sDDU: FALSE, date: %s", t.c_str(), v.date);
    } else {
        s += fw::Format("%sDDU: FALSE%sRateShop: FALSE%sMeter: METER_USPS%sDate: %s", t.c_str(), t.c_str(),
                        t.c_str(), t.c_str(), v.date);
    }
    return s;
}

// Adaptors for Meter().Get() again; the second also turns the cubic pricing setting into the 0 or
// 1 that the engines take as an int.
int ReadExtraServicesDiscount() { return ReadQrbDiscount("ExtraServices", 1); }
int ReadCubicPricingFlag() { return ReadQrbCubicPricing() ? 1 : 0; }

}  // namespace

CDomesticRate::CDomesticRate(const CSettings& settings, int daysAdvance)
    : CDomesticRate(settings, daysAdvance, settings.IsDebugLogEnabled() != 0) {}

// The origin ZIP and insurance type are copied out here, so a later change to the settings does
// not reach a rater that already exists.
CDomesticRate::CDomesticRate(const CSettings& settings, int daysAdvance, bool debugLog)
    : m_originZip(settings.GetOriginZip()),
      m_insuranceType(settings.GetInsuranceType()),
      m_daysAdvance(daysAdvance),
      m_log(debugLog) {}

CDomesticRate::~CDomesticRate() = default;

// The fields are copied one by one rather than by assigning the whole address, because the country
// is set apart through SetShipToCountry(). Whichever of the two runs first, the country survives.
void CDomesticRate::SetShipTo(const CShipToAddress& address) {
    m_shipTo.SetCompany(address.GetCompany());
    m_shipTo.SetName(address.GetName());
    m_shipTo.SetAddress1(address.GetAddress1());
    m_shipTo.SetAddress2(address.GetAddress2());
    m_shipTo.SetAddress3(address.GetAddress3());
    m_shipTo.SetCity(address.GetCity());
    m_shipTo.SetState(address.GetState());
    m_shipTo.SetPostalCode(address.GetPostalCode());
    m_shipTo.SetZip4(address.GetZip4());
}

// Dimensions are held as fractional inches. Rate() scales them for the engine and also needs them
// unscaled for its size check.
void CDomesticRate::SetLength(const char* inches) { m_length = rateunits::InchesFromText(inches); }
void CDomesticRate::SetWidth(const char* inches) { m_width = rateunits::InchesFromText(inches); }
void CDomesticRate::SetHeight(const char* inches) { m_height = rateunits::InchesFromText(inches); }

// Only "FALSE", in any letter case, turns the flag off; null or other text means machinable. This
// stores just the request: m_machinable takes it over at the next SetWeight() or SetMailClass().
void CDomesticRate::SetMachinable(const char* flag) {
    m_requestedMachinable = (flag != nullptr && EqualsNoCase(flag, "FALSE")) ? 0 : 1;
}

// Call this after SetMailClass(), since the weight rule looks at the current class and
// SetMailClass() puts m_machinable back to the requested value. For Retail Ground, 35 pounds 0
// ounces keeps the requested flag, while 35 pounds 0.5 ounces clears it.
void CDomesticRate::SetWeight(int pounds, double ounces) {
    m_pounds = pounds;
    m_ounces = ounces;
    m_machinable = m_requestedMachinable;
    // Retail Ground over 35 pounds is not machinable.
    if (m_postageClass == kRetailGround && (pounds > 35 || (pounds == 35 && ounces > 0))) m_machinable = 0;
}

// Starts the class-dependent state afresh: the oversize and machinable values that an earlier
// Rate() may have let the engine change are reset. A name that FindDomesticClass() does not find
// leaves the previous service code and shape in place.
void CDomesticRate::SetMailClass(const std::string& name, int nonRectangular) {
    m_mailClass = name;
    m_machinable = m_requestedMachinable;
    m_oversize = 0;
    if (const EngineClass* c = FindDomesticClass(name)) {
        m_postageClass = c->serviceCode;
        // Critical Mail with a signature has a service code of its own, so
        // SetSignatureConfirmation() must come before this call to have an effect.
        // GetOptionsRate() relies on this and leaves the signature out of the options for those
        // classes.
        if (m_postageClass == kCriticalMail && m_signatureConfirmation) m_postageClass = kCriticalMailSignature;
        m_shape = c->shape;
    }
    // Has to follow the table lookup, which would otherwise overwrite the shape. Classes outside
    // these groups keep their table shape even when nonRectangular is set.
    if (nonRectangular &&
        (IsExpressClass(name) || IsPriorityClass(name) || EqualsNoCase(name, vocabulary::kParcelSelect))) {
        m_shape = kShapeNonRectangular;
    }
    m_rateClassification = GetRateClassification(name);
}

// Reads through Meter(), so raters that share a snapshot take the discount from the same place. A
// name without a row yields 0.
int CDomesticRate::GetRateClassification(const std::string& name) {
    for (const Classification& c : kClassifications) {
        if (name == c.name) return Meter().Get(c.read);
    }
    return 0;
}

bool CDomesticRate::IsExpressClass(const std::string& name) { return IsOneOf(name, kExpressClasses); }
bool CDomesticRate::IsPriorityClass(const std::string& name) { return IsOneOf(name, kPriorityClasses); }
bool CDomesticRate::NewRatesInEffect(int daysAdvance) { return NewRatesInEffectOn(daysAdvance); }

bool CDomesticRate::InsuranceIsUsps() const { return EqualsNoCase(m_insuranceType, "USPS"); }

// Each failure, whether a missing engine function, an undecided zone, an oversized parcel or an
// engine error, gives an empty string rather than a zero price, so callers must test for empty
// before converting to a number.
std::string CDomesticRate::Rate() {
    // Clears a zone left by an earlier call or by SetZone(), so that an early return cannot leave
    // the fee methods with an old one.
    m_zone = 0;
    const bool wrapper = CRateWrapper::m_bWrapperInUse != 0;
    // Without the wrapper both bound functions must be present: one for the zone and one for the
    // postage. The wrapper needs neither pointer.
    if (RateEngineBindings.GetZone == nullptr && !wrapper) return "";
    if (!wrapper && RateEngineBindings.GetDomesticRate2015 == nullptr) return "";

    // Stays empty when logging is off, so the zone decision is then given no writer.
    ZoneLogWriter zoneLog;
    if (m_log.On()) zoneLog = [this](const std::string& line) { m_log.Write(line); };
    const ZoneDecision decision = DecideDomesticZone(m_originZip, m_shipTo.GetPostalCode(), m_postageClass, zoneLog);
    m_zone = decision.zone;
    if (decision.result != ZONE_DECIDED) return "";
    const int bmc = decision.bmc;
    char origin[RATEABI_ZIP_BUFFER];
    char destination[RATEABI_ZIP_BUFFER];
    rateunits::CopyToBuffer(origin, sizeof origin, decision.origin);
    rateunits::CopyToBuffer(destination, sizeof destination, decision.destination);

    char state[RATEABI_STATE_BUFFER];
    rateunits::CopyToBuffer(state, sizeof state, m_shipTo.GetState());
    char stealth[RATEABI_STEALTH_BUFFER] = "";
    int balloon = 0;
    int postage = 0;

    int weight = rateunits::RatingWeightTenths(m_pounds, m_ounces);
    // The engine takes whole hundredths of an inch, with the rest cut off: 12.5 inches becomes
    // 1250.
    const int length = static_cast<int>(m_length * 100.0);
    const int width = static_cast<int>(m_width * 100.0);
    const int height = static_cast<int>(m_height * 100.0);

    // Length plus girth, in whole inches.
    double dims[3] = {m_length, m_width, m_height};
    // After sorting, dims[2] is the longest side and the other two form the girth, whichever way
    // round the caller named them. A box of 14 by 40 by 20 gives 40 + 2 * (14 + 20) = 108.
    std::sort(dims, dims + 3);
    const int lengthPlusGirth = static_cast<int>(dims[2] + 2.0 * (dims[0] + dims[1]));
    // The limit is inclusive and compared after the fraction is dropped. At 108 a parcel is still
    // rated in every class; at 109 it is rated only as Retail Ground or Parcel Select, up to 130.
    const int sizeLimit = (m_postageClass == kRetailGround || m_postageClass == kParcelSelect) ? 130 : 108;
    if (lengthPlusGirth > sizeLimit) return "";

    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, MailingDateText(m_daysAdvance));
    const double dweight = weight;
    if (m_log.On()) m_log.Write(fw::Format("DomesticRate::Rate()-dweight:%0.2f\n", dweight));

    // Copies, because the engine receives their addresses and may write to them. The member must
    // keep its value for the later fee calls.
    int rateClassification = m_rateClassification;
    int cubic = Meter().Get(ReadCubicPricingFlag);
    // Captures by reference, so each call takes the current values: the same lambda logs the
    // inputs before the engine call and whatever the engine changed after it.
    auto values = [&]() {
        return RatingLogValues{m_postageClass, m_shape, m_zone, bmc, dweight, weight, height, width, length,
                               m_oversize, m_machinable, balloon, postage, stealth, state, rateClassification,
                               cubic, date};
    };

    if (wrapper) {
        if (m_log.On()) {
            m_log.Write("DomesticRate::Rate() (UsingWrapper) - Before calling GetDomesticRate() " +
                        LabelledLines(values(), 8, true, false));
        }
        char fiveChar[RATEABI_FIVE_CHAR_BUFFER] = "";
        // The wrapper receives the address of m_zone, so a zone it writes back is the one the fee
        // methods will use. The direct engine below gets the zone by value. Both can change
        // m_oversize and m_machinable, which stay changed until the next setter resets them.
        const int ok = theRateWrapper.GetDomesticRate(
            m_postageClass, m_shape, origin, destination, &m_zone, bmc ? 1 : 0, &weight, height, width, length,
            &m_oversize, &m_machinable, &balloon, &postage, stealth, state, 0, &rateClassification, &cubic, 0,
            date, 0, fiveChar, 0);
        // Built before the result is tested, so that a failed call is logged with its values too.
        std::string after;
        if (m_log.On()) {
            after = fw::Format("DomesticRate::Rate() (UsingWrapper) - After calling GetDomesticRate()\nRESULT: %d",
                               theRateWrapper.m_nLastResult) +
                    LabelledLines(values(), 8, true, true);
        }
        if (!ok) {
            m_log.Write("Error calling GetDomesticRate (see above entry for return from wrapper). Msg: " +
                        theRateWrapper.m_strLastError);
            m_log.Write(after);
            return "";
        }
        m_log.Write(after);
    } else {
        if (m_log.On()) {
            m_log.Write("DomesticRate::Rate() - Before calling GetDomesticRate2015() " +
                        LabelledLines(values(), 10, false, false));
        }
        const int result = RateEngineBindings.GetDomesticRate2015(
            m_postageClass, m_shape, m_zone, bmc, &weight, height, width, length, &m_oversize, &m_machinable,
            &balloon, &postage, stealth, state, 0, &rateClassification, &cubic, 0, 0, 0, date);
        if (m_log.On()) {
            m_log.Write(fw::Format("DomesticRate::Rate() - After calling GetDomesticRate2015()\nRESULT: %d", result) +
                        LabelledLines(values(), 10, false, false));
        }
        // Success is 0 here, whereas the wrapper reports success with a nonzero value.
        if (result != 0) return "";
    }
    // The engine counts in thousandths of a dollar: a postage of 7950 is returned as "7.95".
    return fw::Format("%.2f", rateunits::ThousandthsToDollars(postage));
}

// The result is in whole dollars, and callers multiply it by 100 for the engine. First-Class
// returns 0 at once, before the log line. Otherwise the wrapper is asked by class and shape, while
// the direct route picks one of three meter values by shape alone, and a shape not listed gives 0.
int CDomesticRate::GetFreeInsuranceThreshold() {
    if (m_postageClass == kFirstClass) return 0;
    int threshold = 0;
    std::string route;
    if (CRateWrapper::m_bWrapperInUse) {
        char date[RATEABI_DATE_BUFFER];
        rateunits::CopyToBuffer(date, sizeof date, MailingDateText(m_daysAdvance));
        theRateWrapper.GetFreeInsuranceThreshold(m_postageClass, m_shape, date, &threshold);
        route = "Using Rate Bridge";
    } else {
        switch (m_shape) {
            case 1: case 3:
                threshold = Meter().Get(ReadQrbPMParcelFreeInsuranceThreshold);
                break;
            case 5: case 6: case 8: case 9: case 10: case 11: case 14: case 20:
                threshold = Meter().Get(ReadQrbPMFlatFreeInsuranceThreshold);
                break;
            case 12: case 13: case 21:
                threshold = Meter().Get(ReadQrbPMRRBFreeInsuranceThreshold);
                break;
            default:
                threshold = 0;
        }
        route = "Using RATEKIT";
    }
    m_log.Write(fw::Format("GetFreeInsuranceThreshold() - %s - Call to RATEKIT/RATEBRIDGE returned: %d", route.c_str(),
                   threshold));
    return threshold;
}

// The combined-fee entry for `option`. The single-service form hands the
// direct engine the extra-services discount, the all-services form the class's
// rate classification; only the all-services form logs the wrapper call.
double CDomesticRate::CallOptionalServiceFee(int option, double declaredValue, bool allServices) {
    // The request draws on the state left by the setters and Rate(), in particular m_zone, so
    // pricing options before the zone is known sends zone 0.
    OptionalServiceFeeRequest request;
    request.rater = "DomesticRate";
    request.option = option;
    request.service = m_postageClass;
    request.declaredCents = rateunits::DollarsToCents(declaredValue);
    request.country = m_shipTo.GetRateCountry();
    // Dollars to cents, to match declaredCents: a threshold of 50 is sent as 5000.
    request.freeInsuranceCents = GetFreeInsuranceThreshold() * 100;
    request.rateClassification = m_rateClassification;
    request.engineRateClassification = allServices ? m_rateClassification : Meter().Get(ReadExtraServicesDiscount);
    request.zone = m_zone;
    request.weight = rateunits::FeeWeightTenths(m_pounds, m_ounces);
    request.date = MailingDateText(m_daysAdvance);
    request.logWrapperCall = allServices;
    return OptionalServiceFee(request, m_log);
}

double CDomesticRate::GetOptionRate(const std::string& serviceName, double declaredValue) {
    int option = DomesticOptionBit(serviceName);
    const bool accountable = EqualsNoCase(serviceName, vocabulary::kRegisteredMail) ||
                             EqualsNoCase(serviceName, vocabulary::kCertifiedMail);
    // Registered and Certified Mail are offered only with First-Class and Priority, so for another
    // class the fee is 0 and no engine is asked. GetOptionsRate() applies the same rule by leaving
    // out their bits.
    if (accountable && m_postageClass != kFirstClass && m_postageClass != kPriority) return 0.0;
    if (EqualsNoCase(serviceName, vocabulary::kSignatureConfirmation) && declaredValue > 0) {
        if (InsuranceIsUsps()) return 0.0;
        option = kOptSignature + kOptUspsInsurance;
    }
    return CallOptionalServiceFee(option, declaredValue, false);
}

// Gathers all ticked services into one bit mask and prices them in a single call, so the engine
// sees the combination rather than a sum of separate fees. Tracking with Certified Mail on a
// Priority parcel, for example, sends kOptTracking | kOptCertified.
double CDomesticRate::GetOptionsRate(const IRatingHost& host, double declaredValue) {
    const bool firstOrPriority = m_postageClass == kFirstClass || m_postageClass == kPriority;
    const std::string selected = host.GetSelectedMailClass();
    // Judged by the class selected in the host, not by m_postageClass, and in any letter case.
    const bool criticalMail = EqualsNoCase(selected, "Critical Mail Letter") ||
                              EqualsNoCase(selected, "Critical Mail Flats");
    auto ticked = [&](const char* name) { return host.IsServiceChecked(name) != 0; };

    int option = 0;
    if (ticked(vocabulary::kUspsTracking)) option |= kOptTracking;
    if (ticked(vocabulary::kSignatureConfirmation) && !criticalMail) option |= kOptSignature;
    if (firstOrPriority && ticked(vocabulary::kRegisteredMail)) option |= kOptRegistered;
    if (firstOrPriority && ticked(vocabulary::kCertifiedMail)) option |= kOptCertified;
    if (ticked(vocabulary::kReturnReceipt)) option |= kOptReturnReceipt;
    if (ticked(vocabulary::kRestrictedDelivery)) option |= kOptRestrictedDelivery;
    // Sunday and holiday delivery share one bit, so ticking both adds nothing over ticking one.
    if (ticked(vocabulary::kSundayDelivery) || ticked(vocabulary::kHolidayDelivery)) option |= kOptSundayHoliday;
    if (ticked(vocabulary::kAdultSignatureRequired)) option |= kOptAdultSignature;
    if (ticked(vocabulary::kAdultSignatureRestrictedDelivery)) option |= kOptAdultSignatureRestricted;
    if (ticked(vocabulary::kPriorityMailExpress1030Delivery)) option |= kOptExpress1030;
    if (ticked(vocabulary::kLiveAnimalsDayOldPoultry)) option |= kOptLiveAnimalsPoultry;
    if (ticked(vocabulary::kFragileItems)) option |= kOptFragile;
    if (declaredValue > 0 && InsuranceIsUsps()) {
        // Express has its own insurance bit; GetInsuranceRate() makes the same choice.
        option |= m_postageClass == kExpress ? kOptExpressInsurance : kOptUspsInsurance;
    }
    return CallOptionalServiceFee(option, declaredValue, true);
}

// The type is compared exactly, in upper and lower case as written here. Another type, or a direct
// engine function that is not bound, leaves the rate at 0.0, so a zero result does not prove that
// cover is free.
double CDomesticRate::GetInsuranceRate(const std::string& insuranceType, double declaredValue) {
    m_log.Write(fw::Format("CDomesticRate::GetInsuranceRate(insuranceType=%s, declaredValue=%f) - m_ServiceCode: %d",
                   insuranceType.c_str(), declaredValue, m_postageClass));
    const bool wrapper = CRateWrapper::m_bWrapperInUse != 0;
    const int cents = rateunits::DollarsToCents(declaredValue);
    char country[100];
    rateunits::CopyToBuffer(country, sizeof country, m_shipTo.GetRateCountry());
    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, MailingDateText(m_daysAdvance));
    double rate = 0.0;

    if (insuranceType == "Corvana") {
        // Only the direct engine is told this, as 0 for a First-Class letter or flat and 1 for
        // everything else.
        const bool letterOrFlat = m_postageClass == kFirstClass && (m_shape == kShapeLetter || m_shape == kShapeFlat);
        if (wrapper) {
            char state[RATEABI_STATE_BUFFER];
            rateunits::CopyToBuffer(state, sizeof state, m_shipTo.GetState());
            char origin[RATEABI_ZIP_BUFFER];
            rateunits::CopyToBuffer(origin, sizeof origin, m_originZip);
            theRateWrapper.GetOstrelInsuranceRate(m_postageClass, cents, country, m_rateClassification,
                                                  rateunits::RatingWeightTenths(m_pounds, m_ounces), date, state,
                                                  origin, &rate);
        } else if (RateEngineBindings.GetCorvanaInsuranceFee2015 != nullptr) {
            rate = rateunits::ThousandthsToDollars(RateEngineBindings.GetCorvanaInsuranceFee2015(
                m_postageClass, cents, Meter().Get(ReadZarvelAccountLevel), letterOrFlat ? 0 : 1, m_shipTo.IsMilitary(), country,
                date));
        }
    } else if (insuranceType == "USPS") {
        const int option = m_postageClass == kExpress ? kOptExpressInsurance : kOptUspsInsurance;
        const int weight = rateunits::FeeWeightTenths(m_pounds, m_ounces);
        if (wrapper) {
            theRateWrapper.GetOptionalServiceRate(option, m_postageClass, cents, country, m_rateClassification,
                                                  m_zone, weight, date, &rate);
        } else if (RateEngineBindings.GetOptionalServiceRate2015 != nullptr) {
            // Looked up on this branch only, since the wrapper call takes no threshold.
            const int thresholdCents = GetFreeInsuranceThreshold() * 100;
            rate = rateunits::ThousandthsToDollars(RateEngineBindings.GetOptionalServiceRate2015(
                option, m_postageClass, cents, country, m_rateClassification, thresholdCents, m_zone, weight,
                date));
        }
    }
    m_log.Write(fw::Format("CDomesticRate::GetInsuranceRate() rate: %f", rate));
    return rate;
}
