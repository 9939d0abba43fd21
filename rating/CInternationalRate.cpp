/*
 * Turns the shipment stored by the setters into a postage text and into fees for extra services
 * and insurance. SetMailClass translates the class name into a service code, a shape and a meter
 * classification that the pricing methods read, so it must run before them and after
 * SetMachinable, whose request it copies. Rate and the single-fee methods ask theRateWrapper while
 * m_bWrapperInUse is set, and otherwise the entries in RateEngineBindings, where a null entry is
 * skipped. Engine prices are thousandths of a dollar and are converted on the way out.
 */
#include "rating/CInternationalRate.h"

#include "foundation/CanadianPostalCode.h"
#include "foundation/DebugLog.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/RoundUpToStep.h"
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

using namespace mailclass;

namespace {

// Pairs a class name with the function that reads its meter value. The function is handed to the
// meter snapshot on a match, so building the table reads nothing.
struct Classification {
    const char* name;  // compared exactly
    int (*read)();
};

// A class without a row, such as kMailInnovationsIntl, gets classification 0.
const Classification kClassifications[] = {
    {vocabulary::kPriorityMailIntl, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlLargeBox, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlSmallBox, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlMediumBox, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlDvdBox, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlLargeVideoBox, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlEnv, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailIntlPaddedEnv, ReadQrbPMIDiscount},
    {vocabulary::kPriorityMailExpressIntl, ReadQrbEMIDiscount},
    {vocabulary::kPriorityMailExpressIntlEnv, ReadQrbEMIDiscount},
    {"Priority Mail Express Intl Flat Rate Box", ReadQrbEMIDiscount},
    {vocabulary::kPriorityMailExpressIntlFlatRatePaddedEnv, ReadQrbEMIDiscount},
    {vocabulary::kFirstClassMailIntl, ReadQrbFCMIDiscount},
    {vocabulary::kFirstClassMailIntlFlats, ReadQrbFCMIDiscount},
};

// The engine takes whole inches. The cast alone would cut 10.25 to 10, so the value is first
// brought to a one-inch step.
int WholeInches(double inches) { return static_cast<int>(RoundUpToStep(inches, 1.0)); }

}  // namespace

// The settings parameter is moved from, so the log flag is read from m_settings. That works
// because the header declares m_settings before m_log, and members are initialised in declaration
// order.
CInternationalRate::CInternationalRate(CSettings settings, int daysAdvance)
    : m_settings(std::move(settings)),
      m_daysAdvance(daysAdvance),
      m_log(m_settings.IsDebugLogEnabled() != 0) {}

CInternationalRate::~CInternationalRate() = default;

void CInternationalRate::SetLength(const char* inches) { m_length = rateunits::InchesFromText(inches); }
void CInternationalRate::SetWidth(const char* inches) { m_width = rateunits::InchesFromText(inches); }
void CInternationalRate::SetHeight(const char* inches) { m_height = rateunits::InchesFromText(inches); }

void CInternationalRate::SetMachinable(const char* flag) {
    // The word FALSE in any letter case gives 0; null, empty or other text gives 1. The value
    // takes effect at the next SetMailClass.
    m_requestedMachinable = (flag != nullptr && EqualsNoCase(flag, "FALSE")) ? 0 : 1;
}

void CInternationalRate::SetWeight(int pounds, int ounces) {
    m_pounds = pounds;
    m_ounces = ounces;
    // 2 pounds 3 ounces become 35. Pounds and ounces are also kept apart because the fee weight
    // helpers take them as a pair.
    m_totalOunces = pounds * 16 + ounces;
}

void CInternationalRate::SetMailClass(const std::string& name) {
    m_mailClass = name;
    // Rate passes m_machinable to the engine by address, so the engine may change it. Starting
    // from the request again keeps one class's answer out of the next.
    m_machinable = m_requestedMachinable;
    // A name that is not found leaves the service code and shape as they were, 0 and 3 on a new
    // object.
    if (const EngineClass* c = FindInternationalClass(name)) {
        m_serviceCode = c->serviceCode;
        m_shape = c->shape;
    }
    // This may read the meter, so ShareMeterValues has to come before SetMailClass for the shared
    // snapshot to be used.
    m_rateClassification = GetRateClassification(name);
}

// Looks the name up with exact case and returns the meter value of the first matching row. It does
// not store the result; SetMailClass does that.
int CInternationalRate::GetRateClassification(const std::string& name) {
    for (const Classification& c : kClassifications) {
        if (name == c.name) return Meter().Get(c.read);
    }
    return 0;
}

std::string CInternationalRate::DateText() const { return MailingDateText(m_daysAdvance); }

// Prepares engine-ready copies of the shipment, calls one of three rate entries and formats the
// postage. Service, weight and classification are local copies, so what the engine writes to them
// or the class rule below changes does not reach the members that the fee methods use.
std::string CInternationalRate::Rate() {
    int service = m_serviceCode;
    // Weight goes to the engine in tenths of an ounce: 35 ounces become 350.
    int weight = m_totalOunces * 10;
    int postage = 0;
    const int length = WholeInches(m_length);
    const int width = WholeInches(m_width);
    const int height = WholeInches(m_height);
    char country[RATEABI_INTL_COUNTRY_BUFFER];
    rateunits::CopyToBuffer(country, sizeof country, m_shipTo.GetRateCountry());

    if (EqualsNoCase(m_mailClass, vocabulary::kMailInnovationsIntl)) {
        // Up to 64 ounces this class is priced as First Class, from 65 as Priority. m_serviceCode
        // stays as SetMailClass left it.
        service = m_totalOunces <= 64 ? kIntlFirstClass : kIntlPriority;
    }
    char origin[RATEABI_ZIP_BUFFER];
    rateunits::CopyToBuffer(origin, sizeof origin, m_settings.GetOriginZip());
    std::string postalText = m_shipTo.GetPostalCode();
    if (EqualsNoCase(m_shipTo.GetRateCountry(), "CANADA")) postalText = CanadianPostalCode(postalText);
    std::string postal = postalText;  // writable copy for the engine
    // The added terminator belongs to the string's own characters, so an empty postal code still
    // gives the engine one writable character.
    postal.push_back('\0');
    // Passed to the wrapper and to GetIntlRate2018; GetIntlRate2015Apr has no such parameter.
    const int documents = EqualsNoCase(m_contentsType, "DOCUMENTS") ? 1 : 0;
    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, DateText());
    char scratch[RATEABI_INTL_SCRATCH_BUFFER] = "";
    int rateClassification = m_rateClassification;

    // Captures by reference, so the log shows the values at the moment of the call. The country is
    // a parameter because the wrapper route logs the code and the others log the name.
    auto fields = [&](const char* countryText) {
        return fw::Format("country: %s, service code: %d, m_Shape: %d, weight: %d, height: %d, width: %d, "
                          "length: %d, postal: %s, origin: %s ",
                          countryText, service, m_shape, weight, height, width, length, postal.c_str(), origin);
    };

    int result = 0;
    if (CRateWrapper::m_bWrapperInUse) {
        char code[RATEABI_COUNTRY_CODE_BUFFER] = "";
        char info[RATEABI_COUNTRY_INFO_BUFFER] = "";
        char extra[RATEABI_COUNTRY_EXTRA_BUFFER] = "";
        // The wrapper wants a country code, not the name, and the engine's own entry supplies it.
        // Without that entry the code stays empty.
        if (RateEngineBindings.GetCountryInfo != nullptr) {
            RateEngineBindings.GetCountryInfo(country, code, info, extra);
        }
        m_log.Write("InternationalRate::Rate(UsingWrapper) - Before calling GetIntlRate()\n" + fields(code));
        // GetIntlRate answers 1 for success, while the engine entries answer 0. Both branches
        // below convert to the engine's convention so that one check at the end serves all routes.
        if (theRateWrapper.GetIntlRate(code, service, m_shape, &weight, height, width, length, &m_machinable,
                                       &rateClassification, &postage, scratch, 0, &postal[0], origin, date,
                                       documents)) {
            result = 0;
        } else {
            // This is non-zero after a failure: the export's error code, or -1 when the export is
            // not bound.
            result = theRateWrapper.m_nLastResult;
            m_log.Write("Failed to get international rate. " + theRateWrapper.m_strLastError);
            postage = 0;
        }
        m_log.Write(
            fw::Format("InternationalRate::Rate(UsingWrapper) - After GetIntlRate()\nresult: %d, postage: %0.3f",
                       result, rateunits::ThousandthsToDollars(postage)));
    } else if (RateEngineBindings.GetIntlRate2018 != nullptr) {
        // The 2018 entry is preferred; the 2015 one is tried when the 2018 one is not bound.
        m_log.Write("InternationalRate::Rate() - Before calling GetIntlRate2018()\n" + fields(country));
        result = RateEngineBindings.GetIntlRate2018(country, service, m_shape, &weight, height, width, length,
                                                    &m_machinable, &rateClassification, &postage, scratch, 0,
                                                    &postal[0], origin, date, documents);
        m_log.Write(fw::Format("InternationalRate::Rate() - After GetIntlRate2018()\nresult: %d, postage: %0.3f",
                               result, rateunits::ThousandthsToDollars(postage)));
    } else if (RateEngineBindings.GetIntlRate2015Apr != nullptr) {
        m_log.Write("InternationalRate::Rate() - Before calling GetIntlRate2015Apr()\n" + fields(country));
        result = RateEngineBindings.GetIntlRate2015Apr(country, service, m_shape, &weight, height, width, length,
                                                       &m_machinable, &rateClassification, &postage, scratch, 0,
                                                       &postal[0], origin, date);
        m_log.Write(fw::Format("InternationalRate::Rate() - After GetIntlRate2015Apr()\nresult: %d, postage: %0.3f",
                               result, rateunits::ThousandthsToDollars(postage)));
    } else {
        result = -1;  // no international entry bound: nothing to call
    }

    // Any non-zero result gives an empty text, which callers can tell from a real price of 0.00.
    if (result != 0) {
        m_log.Write(
            fw::Format("InternationalRate::Rate() - ERROR! Result: %d, Postage: %d, RateClass: %d, Service: %d, "
                       "Country: %s",
                       result, postage, rateClassification, service, country));
        return "";
    }
    // A postage of 23450 becomes "23.45".
    return fw::Format("%.2f", rateunits::ThousandthsToDollars(postage));
}

// Prices a single extra service by name. The answer is in dollars, and 0 when neither route is
// available.
double CInternationalRate::GetOptionRate(const std::string& serviceName, double declaredValue) {
    const int option = InternationalOptionBit(serviceName);
    // Registered is priced for First Class alone; GetOptionsRate applies the same condition.
    if (option == kOptRegistered && m_serviceCode != kIntlFirstClass) return 0.0;
    const int cents = rateunits::DollarsToCents(declaredValue);
    char country[100];
    rateunits::CopyToBuffer(country, sizeof country, m_shipTo.GetRateCountry());
    const int weight = rateunits::FeeWeightTenths(m_pounds, m_ounces);
    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, DateText());

    double rate = 0.0;
    if (CRateWrapper::m_bWrapperInUse) {
        // The wrapper method has already divided by 1000, unlike the direct entry below, which
        // still needs the conversion. Classification, weight and date matter on this route alone.
        theRateWrapper.GetOptionalServiceRate(option, m_serviceCode, cents, country, m_rateClassification, 0, weight,
                                              date, &rate);
    } else if (RateEngineBindings.GetOptionalServiceRate != nullptr) {
        rate = rateunits::ThousandthsToDollars(
            RateEngineBindings.GetOptionalServiceRate(option, m_serviceCode, cents, country));
    }
    return rate;
}

// Collects the checked services as bits in one mask and has them priced by a single
// OptionalServiceFee request.
double CInternationalRate::GetOptionsRate(const IRatingHost& host, double declaredValue) {
    int option = 0;
    if (host.IsServiceChecked(vocabulary::kUspsTracking)) option |= kOptTracking;
    if (host.IsServiceChecked(vocabulary::kSignatureConfirmation)) option |= kOptSignature;
    if (m_serviceCode == kIntlFirstClass && host.IsServiceChecked(vocabulary::kRegisteredMail))
        option |= kOptRegistered;
    if (host.IsServiceChecked(vocabulary::kReturnReceipt)) option |= kOptReturnReceipt;
    if (host.IsServiceChecked(vocabulary::kRestrictedDelivery)) option |= kOptRestrictedDelivery;
    // Insurance joins the mask when there is a declared value and the settings choose USPS.
    // Express has a bit of its own.
    if (declaredValue > 0 && EqualsNoCase(m_settings.GetInsuranceType(), "USPS")) {
        option |= m_serviceCode == kIntlExpress ? kOptExpressInsurance : kOptUspsInsurance;
    }

    OptionalServiceFeeRequest request;
    request.rater = "InternationalRate";
    request.option = option;
    request.service = m_serviceCode;
    request.declaredCents = rateunits::DollarsToCents(declaredValue);
    request.country = m_shipTo.GetRateCountry();
    request.weight = rateunits::FeeWeightTenths(m_pounds, m_ounces);
    request.date = DateText();
    // The threshold is in whole dollars and the request wants cents: 100 becomes 10000.
    request.freeInsuranceCents = GetFreeInsuranceThreshold() * 100;
    request.rateClassification = m_rateClassification;
    request.engineRateClassification = m_rateClassification;
    return OptionalServiceFee(request, m_log);
}

// Prices insurance of one type. The type is compared with exact case, and an unknown type gives 0.
double CInternationalRate::GetInsuranceRate(const std::string& insuranceType, double declaredValue,
                                            const IRatingHost& host) {
    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, DateText());
    char country[RATEABI_COUNTRY_INFO_BUFFER];
    rateunits::CopyToBuffer(country, sizeof country, m_shipTo.GetRateCountry());
    const int cents = rateunits::DollarsToCents(declaredValue);
    const bool wrapper = CRateWrapper::m_bWrapperInUse != 0;
    double rate = 0.0;

    if (insuranceType == "Corvana") {
        // True for Express, and for a First Class parcel with tracking checked; a First Class item
        // of another shape gives false. The direct entry receives it, the wrapper does not.
        const bool flag = m_serviceCode == kIntlExpress ||
                          (m_serviceCode == kIntlFirstClass && m_shape == kShapeParcel &&
                           host.IsServiceChecked(vocabulary::kUspsTracking));
        if (wrapper) {
            char state[RATEABI_STATE_BUFFER];
            rateunits::CopyToBuffer(state, sizeof state, m_shipTo.GetState());
            char origin[RATEABI_ZIP_BUFFER];
            rateunits::CopyToBuffer(origin, sizeof origin, m_settings.GetOriginZip());
            // This call takes the rating weight, while the USPS branch below uses the fee weight.
            theRateWrapper.GetOstrelInsuranceRate(m_serviceCode, cents, country, m_rateClassification,
                                                  rateunits::RatingWeightTenths(m_pounds, m_ounces), date, state,
                                                  origin, &rate);
        } else if (RateEngineBindings.GetCorvanaInsuranceFee2015 != nullptr) {
            rate = rateunits::ThousandthsToDollars(RateEngineBindings.GetCorvanaInsuranceFee2015(
                m_serviceCode, cents, Meter().Get(ReadZarvelAccountLevel), flag ? 1 : 0, m_shipTo.IsMilitary(), country, date));
        }
    } else if (insuranceType == "USPS") {
        // First Class has no USPS insurance fee here, just as its free threshold is 0.
        if (m_serviceCode == kIntlFirstClass) return 0.0;
        const int option = m_serviceCode == kIntlExpress ? kOptExpressInsurance : kOptUspsInsurance;
        const int weight = rateunits::FeeWeightTenths(m_pounds, m_ounces);
        if (wrapper) {
            theRateWrapper.GetOptionalServiceRate(option, m_serviceCode, cents, country, m_rateClassification, 0,
                                                  weight, date, &rate);
        } else if (RateEngineBindings.GetOptionalServiceRate2015 != nullptr) {
            rate = rateunits::ThousandthsToDollars(RateEngineBindings.GetOptionalServiceRate2015(
                option, m_serviceCode, cents, country, m_rateClassification, 0, 0, weight, date));
        }
    }
    return rate;
}

// Gives the free insurance amount in whole dollars. First Class gets 0 before either route is
// asked; then the wrapper decides, or else the shape picks a meter value.
int CInternationalRate::GetFreeInsuranceThreshold() {
    if (m_serviceCode == kIntlFirstClass) return 0;
    if (CRateWrapper::m_bWrapperInUse) {
        char date[RATEABI_DATE_BUFFER];
        rateunits::CopyToBuffer(date, sizeof date, DateText());
        int threshold = 0;
        theRateWrapper.GetFreeInsuranceThreshold(m_serviceCode, m_shape, date, &threshold);
        return threshold;
    }
    // Shape 8, for example, reads the flat threshold and shape 12 the RRB one. A shape not listed
    // gets 0.
    switch (m_shape) {
        case 3:
            return Meter().Get(ReadQrbPMParcelFreeInsuranceThreshold);
        case 5: case 6: case 8: case 9: case 10: case 11: case 18: case 19: case 20:
            return Meter().Get(ReadQrbPMFlatFreeInsuranceThreshold);
        case 12: case 13: case 21:
            return Meter().Get(ReadQrbPMRRBFreeInsuranceThreshold);
        default:
            return 0;
    }
}
