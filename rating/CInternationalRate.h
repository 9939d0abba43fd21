#pragma once
// Prices one shipment to another country in one international mail class
// through the bound rate engine or the RateBridge wrapper, and the fees of
// its extra services and insurance. One rater per rating pass.
#include <string>

#include "foundation/CSettings.h"
#include "rating/MeterSnapshot.h"
#include "rating/RatingLog.h"
#include "foundation/CShipToAddress.h"

class IRatingHost;

class CInternationalRate {
public:
    CInternationalRate(CSettings settings, int daysAdvance);
    virtual ~CInternationalRate();
    // The meter's values come from `values`, shared with the other raters of
    // one event, instead of being read for this rater alone.
    void ShareMeterValues(MeterSnapshot& values) { m_sharedMeter = &values; }

    // Copies the address, its rate country included.
    void SetShipTo(const CShipToAddress& address) { m_shipTo = address; }
    void SetContentsType(const std::string& contentsType) { m_contentsType = contentsType; }
    void SetLength(const char* inches);
    void SetWidth(const char* inches);
    void SetHeight(const char* inches);
    void SetMachinable(const char* flag);
    void SetWeight(int pounds, int ounces);
    void SetMailClass(const std::string& name);

    // Postage "%.2f" in dollars; empty when no price can be had.
    std::string Rate();

    double GetOptionRate(const std::string& serviceName, double declaredValue);
    double GetOptionsRate(const IRatingHost& host, double declaredValue);
    double GetInsuranceRate(const std::string& insuranceType, double declaredValue, const IRatingHost& host);
    int GetFreeInsuranceThreshold();

    int GetRateClassification(const std::string& name);

    int GetServiceCode() const { return m_serviceCode; }
    int GetShape() const { return m_shape; }
    int GetRateClassificationValue() const { return m_rateClassification; }

private:
    std::string DateText() const;

    std::string m_mailClass;
    std::string m_contentsType;
    CShipToAddress m_shipTo;
    CSettings m_settings;
    int m_pounds = 0;
    int m_ounces = 0;
    int m_totalOunces = 0;
    int m_serviceCode = 0;
    double m_length = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_machinable = 0;
    int m_requestedMachinable = 0;
    int m_shape = 3;
    int m_rateClassification = 0;
    int m_daysAdvance = 0;
    MeterSnapshot m_meter;
    MeterSnapshot* m_sharedMeter = nullptr;
    MeterSnapshot& Meter() { return m_sharedMeter ? *m_sharedMeter : m_meter; }
    RatingLog m_log;
};
