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

// Each text reader shapes what it reads: folders get their backslash, the
// balance becomes dollars, the status date is reordered; absent is a default.
TEST_F(ZarvelRegistry, TextValuesAreShapedByTheirReader) {
    using Store = void (*)(const std::string&, const std::string&);
    const Store zarvel = SetZarvel, meter = SetQrb;
    struct Case {
        Store store;
        const char* value;
        const char* stored;  // nullptr: absent
        std::string (*read)();
        const char* expected;
    } cases[] = {
        {zarvel, "ZarvelDirectory", nullptr, ReadZarvelDirectory, ""},
        {zarvel, "ZarvelDirectory", "C:\\Apps\\Zarvel", ReadZarvelDirectory, "C:\\Apps\\Zarvel\\"},
        {zarvel, "ZarvelDirectory", "C:\\Apps\\Zarvel\\", ReadZarvelDirectory, "C:\\Apps\\Zarvel\\"},
        {zarvel, "Type", nullptr, ReadZarvelType, ""},
        {zarvel, "Type", " 24", ReadZarvelType, " 24"},
        {meter, "Descending", nullptr, ReadQrbDescending, "$0.00"},
        {meter, "Descending", "123456", ReadQrbDescending, "$123.46"},
        {meter, "Descending", "0x3E8", ReadQrbDescending, "$1.00"},
        {meter, "LastStatusTime", nullptr, ReadQrbLastStatusTime, ""},
        {meter, "LastStatusTime", "20240315 14:05:00", ReadQrbLastStatusTime, "03/15/2024"},
    };
    for (const Case& c : cases) {
        RemoveAll();
        if (c.stored) c.store(c.value, c.stored);
        EXPECT_EQ(c.expected, c.read()) << c.value << " = " << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(ZarvelRegistry, DataFoldersFollowTheInstallMode) {
    struct Case {
        const char* vistaCompliant;  // nullptr: absent
        const char* shareMode;       // nullptr: absent
        bool compliant;
        const char* data;
        const char* userData;
    } cases[] = {
        // Not compliant: both folders are the program's folder.
        {nullptr, nullptr, false, "C:\\Apps\\Zarvel\\", "C:\\Apps\\Zarvel\\"},
        {"yes", nullptr, false, "C:\\Apps\\Zarvel\\", "C:\\Apps\\Zarvel\\"},  // exactly "YES" only
        // Compliant and shared: the machine's folders.
        {"YES", nullptr, true, "C:\\Shared\\Data\\", "C:\\Shared\\Layouts\\"},
        {"YES", "private", true, "C:\\Shared\\Data\\", "C:\\Shared\\Layouts\\"},  // exactly "Private" only
        // Compliant and private: the user's folders.
        {"YES", "Private", true, "C:\\Private\\Data\\", "C:\\Private\\Layouts\\"},
    };
    for (const Case& c : cases) {
        RemoveAll();
        SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel");
        SetZarvelMachine("AppDataDirectory", "C:\\Shared\\Data");
        SetZarvelMachine("UserDataDirectory", "C:\\Shared\\Layouts\\");
        SetZarvelPreference("AppDataDirectory", "C:\\Private\\Data");
        SetZarvelPreference("UserDataDirectory", "C:\\Private\\Layouts");
        if (c.vistaCompliant) SetZarvelMachine("VistaCompliant", c.vistaCompliant);
        if (c.shareMode) SetZarvelMachine("ShareMode", c.shareMode);
        const std::string label = std::string(c.vistaCompliant ? c.vistaCompliant : "-") + "/" +
                                  (c.shareMode ? c.shareMode : "-");
        EXPECT_EQ(c.compliant, ReadZarvelVistaCompliant()) << label;
        EXPECT_EQ(c.shareMode ? c.shareMode : "", ReadZarvelShareMode()) << label;
        EXPECT_EQ(c.data, ReadZarvelDataDirectory()) << label;
        EXPECT_EQ(c.userData, ReadZarvelUserDataDirectory()) << label;
    }
}

TEST_F(ZarvelRegistry, CompliantInstallWithoutTheValueGivesAnEmptyFolder) {
    SetZarvel("ZarvelDirectory", "C:\\Apps\\Zarvel");
    SetZarvelMachine("VistaCompliant", "YES");
    EXPECT_EQ("", ReadZarvelDataDirectory());
    EXPECT_EQ("", ReadZarvelUserDataDirectory());
}

TEST_F(ZarvelRegistry, AccountLevelOfTheAccountType) {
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
    struct Reader {
        int (*read)();
        const char* value;
    } readers[] = {{ReadQrbPMFlatFreeInsuranceThreshold, "PMFlatFreeInsuranceThreshold"},
                   {ReadQrbPMParcelFreeInsuranceThreshold, "PMParcelFreeInsuranceThreshold"},
                   {ReadQrbPMRRBFreeInsuranceThreshold, "PMRRBFreeInsuranceThreshold"}};
    struct Case {
        const char* text;  // nullptr: absent
        int expected;
    } cases[] = {{nullptr, 0}, {"50", 50}, {"100", 100}, {"abc", 0}};
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            RemoveAll();
            if (c.text) SetQrb(r.value, c.text);
            EXPECT_EQ(c.expected, r.read()) << r.value << " = " << (c.text ? c.text : "(absent)");
        }
    }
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

TEST_F(ZarvelRegistry, BinaryValueIsReadAsText) {
    testsupport::SetRegistryBinary(HKEY_CURRENT_USER, kQrb, "OriginZIP", {'7', '7', '0', '0', '2'});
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
