#pragma once
// Shared pieces of the rating tests: the meter's registry values, settings
// for a rater and a shipping screen that answers the raters' questions.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/CSettings.h"
#include "rating/IRatingHost.h"
#include "tests/support/TestRegistry.h"

// The meter's values under HKCU "Software\Tolvane\QRB", emptied before and after.
class MeterRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, testsupport::kQrb); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, testsupport::kQrb); }
    static void SetMeterValue(const char* name, const char* value) { testsupport::SetQrb(name, value); }
};

inline CSettings TestSettings(const std::string& originZip = "10001", const std::string& insurance = "Corvana") {
    CSettings settings;
    settings.SetOriginZip(originZip);
    settings.SetInsuranceType(insurance);
    return settings;
}

// The shipping screen's ticked services and selected class.
class FakeRatingHost : public IRatingHost {
public:
    std::set<std::string> ticked;
    std::string selectedClass;
    int IsServiceChecked(const std::string& serviceName) const override { return ticked.count(serviceName) ? 1 : 0; }
    std::string GetSelectedMailClass() const override { return selectedClass; }
};
