#include "foundation/ZarvelRegistry.h"

#include "TolvaneTestKeys.h"
#include "rating/CRateWrapper.h"

#include <gtest/gtest.h>

using namespace TolvaneTestKeys;

namespace {

class ZarvelRegistry : public ::testing::Test {
protected:
    void SetUp() override { RemoveAll(); }
    void TearDown() override {
        RemoveAll();
        CRateWrapper::m_bWrapperInUse = 0;
    }
};

}  // namespace

TEST_F(ZarvelRegistry, ZarvelDirectoryIsAFolder) {
    EXPECT_EQ("", ReadZarvelDirectory());
    SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel");
    EXPECT_EQ("C:\\Apps\\Zarvel\\", ReadZarvelDirectory());
    SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel\\");
    EXPECT_EQ("C:\\Apps\\Zarvel\\", ReadZarvelDirectory());
}

TEST_F(ZarvelRegistry, DataFoldersFollowTheInstallMode) {
    SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel");
    Set(HKEY_LOCAL_MACHINE, kZarvelMachine, "AppDataDirectory", "C:\\Shared\\Data");
    Set(HKEY_LOCAL_MACHINE, kZarvelMachine, "UserDataDirectory", "C:\\Shared\\Layouts\\");
    Set(HKEY_CURRENT_USER, kZarvelPreferences, "AppDataDirectory", "C:\\Private\\Data");
    Set(HKEY_CURRENT_USER, kZarvelPreferences, "UserDataDirectory", "C:\\Private\\Layouts");

    // Not compliant (absent): both folders are the program's folder.
    EXPECT_FALSE(ReadZarvelVistaCompliant());
    EXPECT_EQ("C:\\Apps\\Zarvel\\", ReadZarvelDataDirectory());
    EXPECT_EQ("C:\\Apps\\Zarvel\\", ReadZarvelUserDataDirectory());

    SetZarvelMachine("VistaCompliant", "yes");  // exactly "YES" only
    EXPECT_FALSE(ReadZarvelVistaCompliant());
    EXPECT_EQ("C:\\Apps\\Zarvel\\", ReadZarvelDataDirectory());

    SetZarvelMachine("VistaCompliant", "YES");
    SetZarvelMachine("ShareMode", "private");  // exactly "Private" only
    EXPECT_TRUE(ReadZarvelVistaCompliant());
    EXPECT_EQ("private", ReadZarvelShareMode());
    EXPECT_EQ("C:\\Shared\\Data\\", ReadZarvelDataDirectory());
    EXPECT_EQ("C:\\Shared\\Layouts\\", ReadZarvelUserDataDirectory());

    SetZarvelMachine("ShareMode", "Private");
    EXPECT_EQ("C:\\Private\\Data\\", ReadZarvelDataDirectory());
    EXPECT_EQ("C:\\Private\\Layouts\\", ReadZarvelUserDataDirectory());
}

TEST_F(ZarvelRegistry, CompliantInstallWithoutTheValueGivesAnEmptyFolder) {
    SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel");
    SetZarvelMachine("VistaCompliant", "YES");
    EXPECT_EQ("", ReadZarvelDataDirectory());
    EXPECT_EQ("", ReadZarvelUserDataDirectory());
}

TEST_F(ZarvelRegistry, AccountTypeAndLevel) {
    EXPECT_EQ("", ReadZarvelType());
    int absentLevel = ReadZarvelAccountLevel();
    EXPECT_TRUE(absentLevel != 10 && absentLevel != 20 && absentLevel != 30 && absentLevel != 40);
    struct Case {
        const char* type;
        int level;
    } cases[] = {{"4", 10}, {"8", 20}, {"12", 30}, {"24", 40}, {" 24", 40}};
    for (const Case& c : cases) {
        SetZarvel("Type", c.type);
        EXPECT_EQ(c.type, ReadZarvelType());
        EXPECT_EQ(c.level, ReadZarvelAccountLevel()) << c.type;
    }
}

TEST_F(ZarvelRegistry, ValuesAreReadAnewOnEveryCall) {
    SetQrb("OriginZIP", "98101");
    EXPECT_EQ("98101", ReadQrbOriginZIP());
    SetQrb("OriginZIP", "10001");
    EXPECT_EQ("10001", ReadQrbOriginZIP());
    RemoveAll();
    EXPECT_EQ("", ReadQrbOriginZIP());
}

TEST_F(ZarvelRegistry, AccountNumberFollowsTheWrapperRoute) {
    SetQrb("SerialNumber", "S-1");
    SetQrb("QXDUserName", "Q-2");
    CRateWrapper::m_bWrapperInUse = 0;
    EXPECT_EQ("S-1", ReadQrbAccountNumber());
    CRateWrapper::m_bWrapperInUse = 1;
    EXPECT_EQ("Q-2", ReadQrbAccountNumber());
}

TEST_F(ZarvelRegistry, TextReadersReturnTheirValueOrEmpty) {
    struct Reader {
        std::string (*read)();
        const char* value;
    } readers[] = {
        {ReadQrbOriginZIP, "OriginZIP"},
        {ReadQrbDaysAdvance, "DaysAdvance"},
        {ReadQrbEMail, "EMail"},
        {ReadQrbOwner, "Owner"},
        {ReadQrbBlockedEMICountries, "BlockedEMICountries"},
        {ReadQrbBlockedFCMICountries, "BlockedFCMICountries"},
        {ReadQrbBlockedPMICountries, "BlockedPMICountries"},
        {ReadQrbEMFileLocation, "EMFileLocation"},
        {ReadQrbEMStartDate, "EMStartDate"},
        {ReadQrbEMEndDate, "EMEndDate"},
        {ReadQrbEMIFileLocation, "EMIFileLocation"},
        {ReadQrbEMIStartDate, "EMIStartDate"},
        {ReadQrbEMIEndDate, "EMIEndDate"},
        {ReadQrbFCPSFileLocation, "FCPSFileLocation"},
        {ReadQrbFCPSStartDate, "FCPSStartDate"},
        {ReadQrbFCPSEndDate, "FCPSEndDate"},
        {ReadQrbFCPISFileLocation, "FCPISFileLocation"},
        {ReadQrbFCPISStartDate, "FCPISStartDate"},
        {ReadQrbFCPISEndDate, "FCPISEndDate"},
        {ReadQrbPMFileLocation, "PMFileLocation"},
        {ReadQrbPMStartDate, "PMStartDate"},
        {ReadQrbPMEndDate, "PMEndDate"},
        {ReadQrbPMIFileLocation, "PMIFileLocation"},
        {ReadQrbPMIStartDate, "PMIStartDate"},
        {ReadQrbPMIEndDate, "PMIEndDate"},
    };
    for (const Reader& r : readers) EXPECT_EQ("", r.read()) << r.value;
    for (const Reader& r : readers) SetQrb(r.value, std::string("v-") + r.value);
    for (const Reader& r : readers) EXPECT_EQ(std::string("v-") + r.value, r.read()) << r.value;
}

TEST_F(ZarvelRegistry, IndexedRateFileNames) {
    SetQrb("PMFileLocation", "pm.rate");
    SetQrb("PMFileLocation3", "pm3.rate");
    SetQrb("PMStartDate", "01/01/2026");
    SetQrb("PMStartDate2", "02/01/2026");
    SetQrb("PMEndDate", "12/31/2026");
    SetQrb("PMEndDate1", "01/31/2026");
    EXPECT_EQ("pm.rate", ReadQrbRateFileLocation("PM", 0));
    EXPECT_EQ("pm.rate", ReadQrbRateFileLocation("PM", -1));
    EXPECT_EQ("pm3.rate", ReadQrbRateFileLocation("PM", 3));
    EXPECT_EQ("", ReadQrbRateFileLocation("PM", 2));
    EXPECT_EQ("01/01/2026", ReadQrbRateFileStartDate("PM", 0));
    EXPECT_EQ("02/01/2026", ReadQrbRateFileStartDate("PM", 2));
    EXPECT_EQ("12/31/2026", ReadQrbRateFileEndDate("PM", 0));
    EXPECT_EQ("01/31/2026", ReadQrbRateFileEndDate("PM", 1));
}

TEST_F(ZarvelRegistry, DimensionConfiguratorNames) {
    SetQrb("DimensionConfiguratorsPMFileLocation", "dims.pm");
    SetQrb("DimensionConfiguratorsSPStartDate", "03/01/2026");
    SetQrb("DimensionConfiguratorsEMEndDate", "04/01/2026");
    EXPECT_EQ("dims.pm", ReadQrbDimensionConfiguratorsFileLocation("PM"));
    EXPECT_EQ("", ReadQrbDimensionConfiguratorsFileLocation("EM"));
    EXPECT_EQ("03/01/2026", ReadQrbDimensionConfiguratorsStartDate("SP"));
    EXPECT_EQ("04/01/2026", ReadQrbDimensionConfiguratorsEndDate("EM"));
}

TEST_F(ZarvelRegistry, DiscountsDefaultToOneAndReadWholeNumbers) {
    struct Reader {
        int (*read)();
        const char* value;
    } readers[] = {
        {ReadQrbEMFlatDiscount, "EMFlatDiscount"},     {ReadQrbEMIDiscount, "EMIDiscount"},
        {ReadQrbEMParcelDiscount, "EMParcelDiscount"}, {ReadQrbFCMIDiscount, "FCMIDiscount"},
        {ReadQrbFCParcelDiscount, "FCParcelDiscount"}, {ReadQrbPMFlatDiscount, "PMFlatDiscount"},
        {ReadQrbPMIDiscount, "PMIDiscount"},           {ReadQrbPMParcelDiscount, "PMParcelDiscount"},
        {ReadQrbPSDiscount, "PSDiscount"},             {ReadQrbRRBDiscount, "RRBDiscount"},
        {ReadQrbSPDiscount, "SPDiscount"},
    };
    struct Case {
        const char* text;  // nullptr: absent
        int expected;
    } cases[] = {{nullptr, 1}, {"", 1}, {"0", 0}, {"3", 3}, {"none", 0}, {" 7", 7}};
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            RemoveAll();
            if (c.text) SetQrb(r.value, c.text);
            EXPECT_EQ(c.expected, r.read()) << r.value << " = " << (c.text ? c.text : "(absent)");
        }
    }
}

TEST_F(ZarvelRegistry, DiscountByPrefixUsesTheCallersDefault) {
    EXPECT_EQ(1, ReadQrbDiscount("ExtraServices", 1));
    EXPECT_EQ(0, ReadQrbDiscount("MM", 0));
    SetQrb("MMDiscount", "");
    EXPECT_EQ(0, ReadQrbDiscount("MM", 0));
    SetQrb("MMDiscount", "5");
    SetQrb("FCRetailDiscount", "x");
    EXPECT_EQ(5, ReadQrbDiscount("MM", 0));
    EXPECT_EQ(0, ReadQrbDiscount("FCRetail", 4));
    EXPECT_EQ(2, ReadQrbCriticalMailDiscount());
}

TEST_F(ZarvelRegistry, FreeInsuranceThresholdsDefaultToZero) {
    EXPECT_EQ(0, ReadQrbPMFlatFreeInsuranceThreshold());
    EXPECT_EQ(0, ReadQrbPMParcelFreeInsuranceThreshold());
    EXPECT_EQ(0, ReadQrbPMRRBFreeInsuranceThreshold());
    SetQrb("PMFlatFreeInsuranceThreshold", "50");
    SetQrb("PMParcelFreeInsuranceThreshold", "100");
    SetQrb("PMRRBFreeInsuranceThreshold", "abc");
    EXPECT_EQ(50, ReadQrbPMFlatFreeInsuranceThreshold());
    EXPECT_EQ(100, ReadQrbPMParcelFreeInsuranceThreshold());
    EXPECT_EQ(0, ReadQrbPMRRBFreeInsuranceThreshold());
}

TEST_F(ZarvelRegistry, ClassPermissionsAreOnUnlessNo) {
    struct Reader {
        bool (*read)();
        const char* value;
    } readers[] = {{ReadQrbCanUseCriticalMail, "CanUseCriticalMail"},
                   {ReadQrbCanUseParcelSelect, "CanUseParcelSelect"},
                   {ReadQrbCanUseStandardPost, "CanUseStandardPost"}};
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{nullptr, true}, {"no", false}, {"NO", false}, {"No", false},
                 {"N", true},     {"FALSE", true}, {"YES", true}, {"no ", true}};
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            RemoveAll();
            if (c.text) SetQrb(r.value, c.text);
            EXPECT_EQ(c.expected, r.read()) << r.value << " = " << (c.text ? c.text : "(absent)");
        }
    }
}

TEST_F(ZarvelRegistry, CubicPricingIsTrueIgnoringCase) {
    EXPECT_FALSE(ReadQrbCubicPricing());
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"TRUE", true}, {"true", true}, {"True", true}, {"1", false}, {"YES", false}, {"TRUE ", false}};
    for (const Case& c : cases) {
        SetQrb("CubicPricing", c.text);
        EXPECT_EQ(c.expected, ReadQrbCubicPricing()) << c.text;
    }
}

TEST_F(ZarvelRegistry, BalanceAndStatusDate) {
    EXPECT_EQ("$0.00", ReadQrbDescending());
    EXPECT_EQ("", ReadQrbLastStatusTime());
    SetQrb("Descending", "123456");
    EXPECT_EQ("$123.46", ReadQrbDescending());
    SetQrb("Descending", "0x3E8");
    EXPECT_EQ("$1.00", ReadQrbDescending());
    SetQrb("LastStatusTime", "20240315 14:05:00");
    EXPECT_EQ("03/15/2024", ReadQrbLastStatusTime());
}

TEST_F(ZarvelRegistry, BinaryValueIsReadAsText) {
    const char bytes[] = "77002";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kQrb, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                             nullptr));
    RegSetValueExA(key, "OriginZIP", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes), 5);
    RegCloseKey(key);
    EXPECT_EQ("77002", ReadQrbOriginZIP());
}

TEST_F(ZarvelRegistry, MeterValuesAreReadFreshAcrossAReinstalledMeter) {
    SetQrb("OriginZIP", "98101");
    EXPECT_EQ("98101", ReadQrbOriginZIP());
    SetQrb("OriginZIP", "10001");  // a changed value is seen at once
    EXPECT_EQ("10001", ReadQrbOriginZIP());

    RemoveAll();  // the meter's key goes away under any handle kept open
    EXPECT_EQ("", ReadQrbOriginZIP());
    SetQrb("OriginZIP", "60601");  // and comes back, re-installed
    EXPECT_EQ("60601", ReadQrbOriginZIP());
    RemoveAll();
    SetQrb("OriginZIP", "30301");  // deleted and re-created between two reads
    EXPECT_EQ("30301", ReadQrbOriginZIP());
}
