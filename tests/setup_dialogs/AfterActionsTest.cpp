// What the main dialog's handlers compare and rebuild after a setup dialog,
// and how it reaches each one.
#include "setup/SetupAfterActions.h"
#include "setup/SetupEntries.h"
#include "setup/SetupText.h"

#include "tests/setup_support/SetupTestSupport.h"

#include <cstring>
#include <set>

using AfterActions = SetupDialogTest;

// Mode 0 gives an empty label, while 1 and 2 name their mode. Each pass rewrites the file and
// reloads m_settings, so the label comes from a loaded value.
TEST_F(AfterActions, PostageModeLabel) {
    struct Case {
        const char* stored;
        const char* label;
    };
    for (const Case& c : {Case{"0", ""}, Case{"1", "Test Mode"}, Case{"2", "Demo Mode"}}) {
        UseIni(std::string("[Setup]\nTestMode=") + c.stored + "\n");
        EXPECT_EQ(c.label, PostageModeLabel(m_settings)) << c.stored;
    }
}

TEST_F(AfterActions, GeneralSetupChanges) {
    UseIni("[Setup]\nOriginZip=98101\nValidateAddress=TRUE\nIgnoreAddressResults=FALSE\nEnableConsolidator=0\n");
    // The note keeps its own values: this one note is compared three times while m_settings moves
    // on, so differences add up against the first state of the file.
    const GeneralSetupNote note = NoteGeneralSetup(m_settings);
    GeneralSetupChanges changes = CompareGeneralSetup(note, m_settings);
    EXPECT_FALSE(changes.originZip || changes.addressChecks || changes.consolidator);

    // One changed address setting is enough to raise addressChecks, and it must leave the other
    // two flags down.
    m_settings.SetIgnoreAddressResults(1);
    changes = CompareGeneralSetup(note, m_settings);
    EXPECT_TRUE(changes.addressChecks);
    EXPECT_FALSE(changes.originZip || changes.consolidator);

    m_settings.SetOriginZip("10001");
    m_settings.SetConsolidatorEnabled(1);  // written to the file at once
    changes = CompareGeneralSetup(note, m_settings);
    EXPECT_TRUE(changes.originZip);
    EXPECT_TRUE(changes.consolidator);
}

TEST_F(AfterActions, ShipFromComboIsRebuiltAndKeepsItsSelection) {
    UseIni("[ShipFromLabels]\nWarehouse=\nDock=\n");
    // An empty second argument adds no entry, so the list is the fixed text followed by the
    // [ShipFromLabels] keys in file order.
    std::vector<std::string> entries = ShipFromEntries(m_settings, "");
    EXPECT_EQ((std::vector<std::string>{"Use label layout address", "Warehouse", "Dock"}), entries);
    EXPECT_EQ(2, ShipFromSelection(entries, "Dock"));
    EXPECT_EQ(0, ShipFromSelection(entries, "dock"));  // exactly the noted text
    // A text that is no longer in the list falls back to index 0, the label layout entry, so the
    // result is a valid index even after a label was removed.
    EXPECT_EQ(0, ShipFromSelection(entries, "Removed"));

    // A non-empty second argument is appended after the labels: three entries are there already,
    // so it gets index 3.
    entries = ShipFromEntries(m_settings, "Use lookup address");
    EXPECT_EQ("Use lookup address", entries.back());
    EXPECT_EQ(3, ShipFromSelection(entries, "Use lookup address"));
}

TEST_F(AfterActions, EveryEntryOfTheMainDialog) {
    struct Expected {
        int command;
        const char* dialog;
        const char* password;
        SetupAfter after;
        bool busy;
    };
    // Two dialogs are reached by two commands each: CSetupWeight by 32779 and 1099, CSetupShipFrom
    // by 32797 and 303. Each command still has an entry of its own.
    const Expected expected[] = {
        {32778, "CSetupGeneral", "Setup General", SetupAfter::AfterOk, true},
        {32779, "CSetupWeight", "Setup Weight", SetupAfter::AfterOk, true},
        {1099, "CSetupWeight", "Setup Weight", SetupAfter::AfterOk, true},
        {32780, "CSetupRating", "Setup Rating", SetupAfter::AfterOk, true},
        {32781, "CSetupIntegration", "Setup Integration", SetupAfter::Always, true},
        {32782, "CSetupDomestic", "Setup Domestic", SetupAfter::Always, true},
        {32783, "CSetupGlobal", "Setup International", SetupAfter::Always, true},
        {32804, "CSetupConsolidator", "Setup Consolidator", SetupAfter::Always, true},
        {32797, "CSetupShipFrom", "Setup Ship From", SetupAfter::Always, true},
        {303, "CSetupShipFrom", "Setup Ship From", SetupAfter::Always, true},
        {1150, "CSetupPackageTypes", nullptr, SetupAfter::AfterOk, true},
        {1039, "CSetupInsuranceDlg", nullptr, SetupAfter::AfterOk, false},
        {101, "CSelectDomesticMailClasses", nullptr, SetupAfter::AfterOk, false},
        {1016, "CSelectSpecialServicesDlg", nullptr, SetupAfter::AfterOk, false},
    };
    std::set<const SetupEntry*> seen;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.command);
        // The assertion ends the test on a null entry, before the lines below read through the
        // pointer.
        const SetupEntry* entry = FindSetupEntry(e.command);
        ASSERT_NE(nullptr, entry);
        seen.insert(entry);
        EXPECT_STREQ(e.dialog, entry->dialog);
        if (e.password)
            EXPECT_STREQ(e.password, entry->passwordTitle);
        else
            EXPECT_EQ(nullptr, entry->passwordTitle);
        EXPECT_EQ(e.after, entry->after);
        EXPECT_EQ(e.busy, entry->busyWhileOpen);
    }
    // Counting distinct pointers catches an entry without a row above as well as two commands that
    // share one entry. A new entry therefore needs a row here.
    EXPECT_EQ(kSetupEntryCount, seen.size());
    EXPECT_EQ(nullptr, FindSetupEntry(0));
    // 32798 directly follows the known 32797, so the lookup has to match exact numbers and not a
    // range.
    EXPECT_EQ(nullptr, FindSetupEntry(32798));
}

TEST(SetupText, RubberStampsAndInsuranceAsShownAndStored) {
    EXPECT_EQ("Rubber Stamp 7", RubberStampShown("RubberStamp7"));
    EXPECT_EQ("", RubberStampShown(""));
    // The number may have several digits; only the blanks differ between the shown and the stored
    // form.
    EXPECT_EQ("RubberStamp100", RubberStampStored("Rubber Stamp 100"));
    EXPECT_EQ("3rd Party Insurance", InsuranceTypeShown("UPIC"));
    EXPECT_EQ("USPS", InsuranceTypeShown("USPS"));
}

TEST(SetupText, WhatTheSettingsCanKeep) {
    // 127 characters is the longest name accepted; one more is refused.
    EXPECT_TRUE(IsStorablePackageTypeName(std::string(127, 'a')));
    EXPECT_FALSE(IsStorablePackageTypeName(std::string(128, 'a')));
    // A stored package type is a comma-separated line such as "Small Box,8.00,6.00,4.00", so a
    // comma inside the name would shift the dimensions after it.
    EXPECT_FALSE(IsStorablePackageTypeName("Box, small"));
    EXPECT_FALSE(IsStorablePackageTypeName(""));
    EXPECT_TRUE(IsStorableRuleService("Next Day Air"));
    EXPECT_FALSE(IsStorableRuleService("Next Day, Air"));
    // Blanks, tabs and line ends go from both ends, but the blank between 12 and 3 stays.
    EXPECT_EQ("12 3", TrimBlanks(" \t12 3\r\n"));
}
