#pragma once
// Prices one domestic shipment in one mail class through the bound rate
// engine (ratekit directly, or the RateBridge wrapper), and the fees of its
// extra services and insurance. One rater per rating pass; not shared.
#include <string>

#include "foundation/CSettings.h"
#include "rating/MeterSnapshot.h"
#include "rating/RatingLog.h"
#include "foundation/CShipToAddress.h"

class IRatingHost;

class CDomesticRate {
public:
    // Takes what it needs of the settings when built; keeps no copy of them.
    CDomesticRate(const CSettings& settings, int daysAdvance);
    // With the debug-log flag read once for all the raters of one event.
    CDomesticRate(const CSettings& settings, int daysAdvance, bool debugLog);
    virtual ~CDomesticRate();
    // The meter's values come from `values`, shared with the other raters of
    // one event, instead of being read for this rater alone.
    void ShareMeterValues(MeterSnapshot& values) { m_sharedMeter = &values; }

    // Copies company, name, address lines 1-3, city, state, postal code and
    // ZIP+4; not the country.
    void SetShipTo(const CShipToAddress& address);
    // The ship-to's country as entered, normalised as the address does it.
    void SetShipToCountry(const std::string& country) { m_shipTo.SetCountry(country); }
    void SetLength(const char* inches);
    void SetWidth(const char* inches);
    void SetHeight(const char* inches);
    void SetMachinable(const char* flag);
    void SetWeight(int pounds, double ounces);
    void SetMailClass(const std::string& name, int nonRectangular);
    void SetSignatureConfirmation(int on) { m_signatureConfirmation = on ? 1 : 0; }
    void SetZone(int zone) { m_zone = zone; }
    int GetZone() const { return m_zone; }

    // Postage "%.2f" in dollars; empty when no price can be had.
    std::string Rate();

    // Fees in dollars (extra services and insurance).
    double GetOptionRate(const std::string& serviceName, double declaredValue);
    double GetOptionsRate(const IRatingHost& host, double declaredValue);
    double GetInsuranceRate(const std::string& insuranceType, double declaredValue);
    int GetFreeInsuranceThreshold();

    static bool IsExpressClass(const std::string& name);
    static bool IsPriorityClass(const std::string& name);
    static bool NewRatesInEffect(int daysAdvance);
    int GetRateClassification(const std::string& name);

    // Read back by tests and by the label job.
    int GetPostageClass() const { return m_postageClass; }
    int GetShape() const { return m_shape; }
    int GetRateClassificationValue() const { return m_rateClassification; }
    int GetMachinable() const { return m_machinable; }

private:
    double CallOptionalServiceFee(int option, double declaredValue, bool allServices);
    bool InsuranceIsUsps() const;

    std::string m_originZip;
    std::string m_insuranceType;
    std::string m_mailClass;
    CShipToAddress m_shipTo;
    int m_pounds = 0;
    double m_ounces = 0.0;
    int m_postageClass = 0;
    int m_zone = 0;
    double m_length = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_machinable = 1;
    int m_requestedMachinable = 1;
    int m_oversize = 0;
    int m_shape = 3;
    int m_rateClassification = 0;
    int m_signatureConfirmation = 0;
    int m_daysAdvance = 0;
    MeterSnapshot m_meter;
    MeterSnapshot* m_sharedMeter = nullptr;
    MeterSnapshot& Meter() { return m_sharedMeter ? *m_sharedMeter : m_meter; }
    RatingLog m_log;
};
