#pragma once
// Shared pieces of the rating tests: the meter's registry values, settings
// for a rater and a shipping screen that answers the raters' questions.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/CSettings.h"
#include "rating/IRatingHost.h"

// The meter's values under HKCU "Software\Tolvane\QRB", emptied before and after.
class MeterRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tolvane\\QRB"); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tolvane\\QRB"); }
    static void SetMeterValue(const char* name, const char* value) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tolvane\\QRB", 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(strlen(value) + 1));
        RegCloseKey(key);
    }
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
