/*
 * Prices a shipment's option bits through one of two DLL routes and turns the answer into dollars.
 * The request's texts are first copied into local buffers, then the wrapper is asked while it is
 * in use, otherwise the bound engine entry. A wrapper failure returns at once and does not fall
 * back to the engine. Since failure gives 0.0, only the log tells it from a fee of zero.
 */
#include "rating/OptionalServiceFee.h"

#include "framework/Format.h"
#include "rating/CRateWrapper.h"
#include "rating/RateEngineAbi.h"
#include "rating/RateEngineBindings.h"
#include "rating/RateUnits.h"

double OptionalServiceFee(const OptionalServiceFeeRequest& r, const RatingLog& log) {
    // Both callees take the option bits by address, so they get a local copy and the const request
    // stays as it was.
    int option = r.option;
    char country[100];
    rateunits::CopyToBuffer(country, sizeof country, r.country);
    char date[RATEABI_DATE_BUFFER];
    rateunits::CopyToBuffer(date, sizeof date, r.date);
    int fee = 0;
    auto logBefore = [&](const char* callee) {
        log.Write(fw::Format("%s::GetOptionsRate() - Before calling %s()\n"
                             "option: %d, service code: %d, declaredvalue: %d, countryName: %s, rateClassification: %d, "
                             "freeinsurancethreshold: %d, zone: %d, weight: %d",
                             r.rater, callee, option, r.service, r.declaredCents, country, r.rateClassification,
                             r.freeInsuranceCents, r.zone, r.weight));
    };

    if (CRateWrapper::m_bWrapperInUse) {
        if (r.logWrapperCall) logBefore("RateBridge->GetOptionalServiceFee");
        if (!theRateWrapper.GetOptionalServiceFee(&option, r.service, r.declaredCents, country, &fee,
                                                  r.rateClassification, r.freeInsuranceCents, r.zone, r.weight, date)) {
            // Logged even when logWrapperCall is off, as that flag governs only the lines framing
            // the call.
            log.Write("Error getting optional service fee: " + theRateWrapper.m_strLastError);
            return 0.0;
        }
        // A fee of 3500 thousandths becomes 3.5 dollars.
        const double rate = rateunits::ThousandthsToDollars(fee);
        if (r.logWrapperCall) log.Write(fw::Format("%s::GetOptionsRate() - returned rate: %f", r.rater, rate));
        return rate;
    }

    logBefore("GetOptionalServiceFee2015");
    // The entry is null until bound and again after ClearEntries, and calling through it then
    // would crash. The line above is logged even so.
    if (RateEngineBindings.GetOptionalServiceFee2015 == nullptr) {
        log.Write("Error getting optional service fee: GetOptionalServiceFee2015 not bound");
        return 0.0;
    }
    const int result = RateEngineBindings.GetOptionalServiceFee2015(&option, r.service, r.declaredCents, country, &fee,
                                                                     r.engineRateClassification, r.freeInsuranceCents,
                                                                     r.zone, r.weight, date);
    // A failure answer carries no fee, whatever the engine left in it.
    if (result != 0) {
        log.Write(fw::Format("Error getting optional service fee: GetOptionalServiceFee2015 returned %d", result));
        return 0.0;
    }
    const double rate = rateunits::ThousandthsToDollars(fee);
    log.Write(fw::Format("%s::GetOptionsRate() - option rate: %f", r.rater, rate));
    return rate;
}
