/*
 * Exercises the CSettings methods that work on single INI sections: flags, window position,
 * display lists, ship-from ids, package types, connectors and mail class renames. A test usually
 * writes the INI text it needs, calls a few methods, and then checks both the getters and the raw
 * text in the file. Stored gives that raw text, with "<absent>" for a key that does not exist, so
 * a missing key and an empty value can be told apart. Only the package type search runs the full
 * Load; the other cases rely on methods that read or write their own section.
 */
#include "SettingsTestSupport.h"

#include "foundation/CSettings.h"

#include <cstring>

namespace {

using Sections = SettingsTest;

// Value-initialising the record clears whatever the name does not fill. The copy has no length
// check, so the name and its terminator must fit in Name.
PackagingType Type(const char* name, double length, double width, double height) {
    PackagingType type{};
    strcpy(type.Name, name);
    type.Length = length;
    type.Width = width;
    type.Height = height;
    return type;
}

}  // namespace

// The same object is asked before and after the file changes, with no Load between, so a value
// cached in the object would fail the second group of checks.
TEST_F(Sections, FlagsAreReadFromTheFileAtEveryCall) {
    CSettings s;
    // With no INI file yet these are the defaults: the terms and conditions warning starts on, the
    // other flags start off.
    EXPECT_EQ(0, s.IsDebugLogEnabled());
    EXPECT_FALSE(s.IsAutoUpdateVerifiedAddress());
    EXPECT_EQ(0, s.IsConsolidatorEnabled());
    EXPECT_EQ(0, s.IsSbrLabelsEnabled());
    EXPECT_EQ(1, s.GetShowTermsAndConditionsWarning());
    EXPECT_EQ(0, s.GetSimulateEffectiveDate());
    EXPECT_EQ("", s.GetFdxDefaultCountry());

    // The values 3 and 2 show how the numbers are treated: DebugLog keeps its 3 as a level, while
    // EnableConsolidator=2 comes back as 1.
    WriteIni("[Setup]\nDebugLog=3\nAutoUpdateVerifiedAddress=2\nEnableConsolidator=2\nEnableSBRLabels=0\n"
             "SimulateEffectiveDate=1\nShowTermsAndConditionsWarning=0\n[Connector-Fdx]\nDefaultCountry=CA\n");
    EXPECT_EQ(3, s.IsDebugLogEnabled());
    EXPECT_FALSE(s.IsAutoUpdateVerifiedAddress());  // only exactly 1 is on
    EXPECT_EQ(1, s.IsConsolidatorEnabled());
    EXPECT_EQ(0, s.IsSbrLabelsEnabled());
    EXPECT_EQ(1, s.GetSimulateEffectiveDate());
    EXPECT_EQ(0, s.GetShowTermsAndConditionsWarning());
    EXPECT_EQ("CA", s.GetFdxDefaultCountry());

    CSettings other;  // another object sees a write at once
    other.SetConsolidatorEnabled(0);
    other.SetSbrLabelsEnabled(1);
    other.SetShowTermsAndConditionsWarning(1);
    EXPECT_EQ(0, s.IsConsolidatorEnabled());
    EXPECT_EQ(1, s.IsSbrLabelsEnabled());
    // The setters write to the file themselves; no Save is called before the raw text is checked.
    EXPECT_EQ("0", Stored("Setup", "EnableConsolidator"));
    EXPECT_EQ("1", Stored("Setup", "ShowTermsAndConditionsWarning"));
    WriteIni("[Setup]\nAutoUpdateVerifiedAddress=1\n");
    EXPECT_TRUE(s.IsAutoUpdateVerifiedAddress());
}

// SaveWindowPosition may write the two position keys and nothing else, so other unsaved changes in
// the object stay out of the file.
TEST_F(Sections, WindowPositionIsSavedAlone) {
    CSettings s;
    s.SetLeftPosition(120);
    s.SetTopPosition(45);
    // This unsaved ZIP is the probe: a full save would put it in the file, and the last check
    // would then find 11111 instead of "<absent>".
    s.SetOriginZip("11111");
    s.SaveWindowPosition();
    EXPECT_EQ("120", Stored("Setup", "LeftPosition"));
    EXPECT_EQ("45", Stored("Setup", "TopPosition"));
    EXPECT_EQ("<absent>", Stored("Setup", "OriginZip"));
}

// A name missing from a display list counts as displayed, so only a stored 0 hides an entry.
TEST_F(Sections, DisplayListsShowAbsentNames) {
    CSettings s;
    EXPECT_EQ(1, s.IsDomesticClassDisplayed("Media Mail"));
    s.SetDomesticClassDisplayed("Media Mail", 0);
    // Any mark other than 0 is meant to be stored as 1; here the 5 ends up as "1" in
    // DisplayGlobal.
    s.SetGlobalClassDisplayed("Priority Mail Intl", 5);
    s.SetSpecialServiceDisplayed("HazMat", 0);
    // The name was stored as "Media Mail"; finding it in lower case works because profile key
    // names ignore case.
    EXPECT_EQ(0, s.IsDomesticClassDisplayed("media mail"));
    EXPECT_EQ("1", Stored("DisplayGlobal", "Priority Mail Intl"));
    EXPECT_EQ(0, s.IsSpecialServiceDisplayed("HazMat"));
    EXPECT_EQ(1, s.IsGlobalClassDisplayed("First Class Mail Intl"));
    // Auto-select has the opposite default from the display lists: an absent name means 0.
    EXPECT_EQ(0, s.GetAutoSelectSpecialService("Insurance"));
    WriteIni("[AutoSelectSpecialService]\nInsurance=1\n");
    EXPECT_EQ(1, s.GetAutoSelectSpecialService("Insurance"));
}

// Ids are numbered from 1 in the order they were added. AddShipFromId returns 1 for a new id and 0
// for one already in the list; the next test shows -1 for a refused one.
TEST_F(Sections, ShipFromIdsKeepTheirOrderAndLines) {
    CSettings s;
    EXPECT_EQ(0, s.GetShipFromCount());
    EXPECT_EQ("", s.GetShipFromId(1));
    EXPECT_EQ(1, s.AddShipFromId("Warehouse"));
    EXPECT_EQ(1, s.AddShipFromId("Store 2"));
    EXPECT_EQ(0, s.AddShipFromId("Warehouse"));
    EXPECT_EQ(2, s.GetShipFromCount());
    EXPECT_EQ("Warehouse", s.GetShipFromId(1));
    // Index 0 is treated like 1, while an index past the end gives an empty text.
    EXPECT_EQ("Warehouse", s.GetShipFromId(0));
    EXPECT_EQ("Store 2", s.GetShipFromId(2));
    EXPECT_EQ("", s.GetShipFromId(3));

    // The lines of an id live in an INI section that carries the id's name, under keys such as
    // Line1. A line that was never set reads as empty.
    s.SetShipFromLine("Warehouse", 1, "Acme Inc.");
    s.SetShipFromLine("Warehouse", 6, "Springfield");
    EXPECT_EQ("Acme Inc.", s.GetShipFromLine("Warehouse", 1));
    EXPECT_EQ("Springfield", s.GetShipFromLine("Warehouse", 6));
    EXPECT_EQ("", s.GetShipFromLine("Warehouse", 2));

    // Removal takes the id off the list, moves later ids down (Store 2 goes from 2 to 1) and
    // deletes the section with its lines.
    s.RemoveShipFrom("Warehouse");
    EXPECT_EQ(1, s.GetShipFromCount());
    EXPECT_EQ("Store 2", s.GetShipFromId(1));
    EXPECT_EQ("<absent>", Stored("Warehouse", "Line1"));

    // The file keeps names without surrounding blanks; the id is handled as kept.
    EXPECT_EQ(1, s.AddShipFromId(" Depot "));
    EXPECT_EQ("Depot", s.GetShipFromId(2));
    // The padded and the plain spelling must reach the same section: the line is set through "
    // Depot " and read through "Depot".
    s.SetShipFromLine(" Depot ", 1, "Dock 4");
    EXPECT_EQ("Dock 4", s.GetShipFromLine("Depot", 1));
    s.RemoveShipFrom(" Depot ");
    EXPECT_EQ("<absent>", Stored("Depot", "Line1"));
    // A result of 1, not 0, shows that removing the padded spelling really took Depot off the
    // list.
    EXPECT_EQ(1, s.AddShipFromId("Depot"));
}

// Because an id is also used as a section name, an id equal to a program section would let
// ship-from calls overwrite or delete settings. Such ids are therefore refused with -1, in any
// letter case.
TEST_F(Sections, ShipFromIdsThatNameProgramSectionsAreRefused) {
    // MyCustomSection is no program section, but it already exists in the file, and that alone is
    // enough for a refusal.
    WriteIni("[Setup]\nOriginZip=12345\n[Priority Mail]\nCount=1\nRule1=Ground,0,1120,1,8\n[MyCustomSection]\nX=1\n");
    CSettings s;
    // The list mixes program sections, mail class names, characters with a meaning in INI syntax,
    // the empty id and an existing section. Retail Ground is refused although the file has no such
    // section.
    for (const char* id : {"Setup", "setup", "Layouts", "PackagingTypes", "ShipFromLabels", "Internal", "Password",
                           "CustomsInformation", "Lookup", "Priority Mail", "Retail Ground", "a=b", "[x]", "x]",
                           "", "MyCustomSection"}) {
        EXPECT_EQ(-1, s.AddShipFromId(id)) << id;
    }
    // The profile functions ignore blanks around section and key names.
    for (const char* id : {" Setup", "Setup ", "\tPassword", " Priority Mail ", " MyCustomSection"})
        EXPECT_EQ(-1, s.AddShipFromId(id)) << id;
    EXPECT_FALSE(CSettings::IsValidShipFromId("Parcel Select"));
    EXPECT_TRUE(CSettings::IsValidShipFromId("Main Warehouse"));
    // None of the refused ids may have left an entry in the list.
    EXPECT_EQ(0, s.GetShipFromCount());

    // Writing a line through a refused id is dropped without a result to check, so the test looks
    // for the key itself.
    s.SetShipFromLine("Setup", 1, "should not land");
    EXPECT_EQ("<absent>", Stored("Setup", "Line1"));
    s.SetShipFromLine(" Setup ", 2, "should not land");
    EXPECT_EQ("<absent>", Stored("Setup", "Line2"));
    // Line3 is planted directly in the file, so the empty answer below comes from refusing the id
    // and not from a missing key.
    WritePrivateProfileStringA("Setup", "Line3", "not a ship-from line", IniPath().c_str());
    EXPECT_EQ("", s.GetShipFromLine(" Setup", 3));

    // A hand-made id naming a program section: removing it leaves that section alone.
    WritePrivateProfileStringA("ShipFromLabels", "Setup", "", IniPath().c_str());
    // The hand-made entry does leave the list, as the count of 0 shows, but OriginZip in the Setup
    // section must survive.
    s.RemoveShipFrom("Setup");
    EXPECT_EQ("12345", Stored("Setup", "OriginZip"));
    EXPECT_EQ(0, s.GetShipFromCount());
    s.RemoveShipFrom("Priority Mail");
    EXPECT_EQ("1", Stored("Priority Mail", "Count"));
    // The entry is planted again because the first removal took it away; this time the id is given
    // with blanks around it.
    WritePrivateProfileStringA("ShipFromLabels", "Setup", "", IniPath().c_str());
    s.RemoveShipFrom(" Setup ");
    EXPECT_EQ("12345", Stored("Setup", "OriginZip"));
    // Removing an id that was never added leaves a section of that name alone.
    s.RemoveShipFrom("MyCustomSection");
    EXPECT_EQ("1", Stored("MyCustomSection", "X"));
}

// An empty name ends the table. Record 2 is left empty, so the filled record 3 after it is not
// written and Count becomes 2.
TEST_F(Sections, SavePackagingTypesStopsAtTheFirstEmptyName) {
    CSettings s;
    PackagingType table[128] = {};
    // Sizes are stored with two decimals: 8.5 becomes 8.50 and 4.126 is rounded to 4.13.
    table[0] = Type("Small Box", 10, 8.5, 4.126);
    table[1] = Type("Tube", 30.5, 3, 3);
    table[3] = Type("After the gap", 1, 1, 1);
    s.SavePackagingTypes(table);
    EXPECT_EQ("2", Stored("PackagingTypes", "Count"));
    EXPECT_EQ("Small Box,10.00,8.50,4.13", Stored("PackagingTypes", "PackagingType1"));
    EXPECT_EQ("Tube,30.50,3.00,3.00", Stored("PackagingTypes", "PackagingType2"));
    EXPECT_EQ("<absent>", Stored("PackagingTypes", "PackagingType3"));
    s.LoadPackagingTypes();
    EXPECT_EQ(2, s.GetPackagingTypeCount());

    PackagingType none[128] = {};
    // Saving an empty table must also delete the old entries; otherwise PackagingType1 would
    // remain beside a Count of 0.
    s.SavePackagingTypes(none);
    EXPECT_EQ("0", Stored("PackagingTypes", "Count"));
    EXPECT_EQ("<absent>", Stored("PackagingTypes", "PackagingType1"));
    s.LoadPackagingTypes();
    EXPECT_EQ(0, s.GetPackagingTypeCount());
}

TEST_F(Sections, SavePackagingTypesReadsNoFurtherThan127Records) {
    CSettings s;
    // The array has exactly 127 elements, all of them filled below, so the save has to stop by its
    // own limit. Looking for an empty record at index 127 would read past the end of the array.
    PackagingType full[127];
    for (int i = 0; i < 127; ++i) full[i] = Type(("T" + std::to_string(i + 1)).c_str(), 1, 2, 3);
    s.SavePackagingTypes(full);  // no empty record follows
    EXPECT_EQ("127", Stored("PackagingTypes", "Count"));
    s.LoadPackagingTypes();
    EXPECT_EQ(127, s.GetPackagingTypeCount());
}

// Box and BOX both match "box". The length of 3 comes from the third entry, which shows that the
// search keeps the last match.
TEST_F(Sections, FindPackagingTypeIgnoresCaseAndTakesTheLastMatch) {
    WriteIni("[PackagingTypes]\nCount=3\nPackagingType1=Box,1,1,1\nPackagingType2=Tube,2,2,2\n"
             "PackagingType3=BOX,3,3,3\n");
    CSettings s;
    s.Load();
    EXPECT_DOUBLE_EQ(3, s.FindPackagingType("box").Length);
    EXPECT_DOUBLE_EQ(2, s.FindPackagingType("TUBE").Width);
    // A name that is not found gives an empty record with zero sizes, so callers can test Name to
    // see whether anything matched.
    PackagingType none = s.FindPackagingType("Crate");
    EXPECT_STREQ("", none.Name);
    EXPECT_DOUBLE_EQ(0, none.Height);
}

TEST_F(Sections, ConnectorSectionsLoadAndSaveAlone) {
    WriteIni("[Connector-Ups]\nReference2=Description\nClearDelay=9000\n[Connector-Fdx]\nInvoiceNumber=ReferenceID\n"
             "UseLegacyIntegration=1\n[Setup]\nOriginZip=55555\n");
    CSettings s;
    // Each of these calls reads its own connector section. The delay of 9000 is cut to the maximum
    // of 5000, and the absent FocusDelay becomes 0.
    s.LoadUpsConnector();
    s.LoadFdxConnector();
    EXPECT_STREQ("Description", s.GetUpsConnector().Reference2);
    EXPECT_EQ(5000, s.GetUpsConnector().ClearDelay);
    EXPECT_EQ(0, s.GetUpsConnector().FocusDelay);
    EXPECT_STREQ("ReferenceID", s.GetFdxConnector().InvoiceNumber);
    EXPECT_EQ(1, s.GetFdxConnector().UseLegacyIntegration);
    EXPECT_EQ("", s.GetOriginZip());  // nothing else was loaded

    // The settings are changed in a local copy and handed back through the setter; the file
    // changes only at the Save call that follows.
    UpsConnectorSettings ups = s.GetUpsConnector();
    strcpy(ups.Reference3, "RubberStamp3");
    ups.FocusDelay = 250;
    s.SetUpsConnector(ups);
    s.SaveUpsConnector();
    FdxConnectorSettings fdx = s.GetFdxConnector();
    fdx.UseLegacyIntegration = 0;
    s.SetFdxConnector(fdx);
    s.SaveFdxConnector();
    EXPECT_EQ("RubberStamp3", Stored("Connector-Ups", "Reference3"));
    EXPECT_EQ("250", Stored("Connector-Ups", "FocusDelay"));
    // The limited value is what gets saved, so the 9000 in the file is replaced by 5000.
    EXPECT_EQ("5000", Stored("Connector-Ups", "ClearDelay"));
    EXPECT_EQ("0", Stored("Connector-Fdx", "UseLegacyIntegration"));
    // A connector field without a value is written as an empty key, not left out.
    EXPECT_EQ("", Stored("Connector-Fdx", "ShipmentID"));
    EXPECT_EQ("55555", Stored("Setup", "OriginZip"));
    // The full Save writes TestMode, so its absence shows that the connector saves touched only
    // their own sections.
    EXPECT_EQ("<absent>", Stored("Setup", "TestMode"));
}

// A class name can be a value, a key or a section name, and the rename has to handle all three.
// Default services and lookup entries hold it as a value, display lists, layouts and postback
// entries as a key, and the rules sit in a section of that name.
TEST_F(Sections, RenameMailClassMovesEverySectionThatNamesIt) {
    // The old name appears here in several letter cases, because stored values are compared
    // without regard to case: "parcel post" and "PARCEL POST" are both replaced.
    WriteIni(
        "[Setup]\nDefaultDomesticService=parcel post\nDefaultGlobalService=Parcel Post\n"
        "[DisplayDomestic]\nParcel Post=0\n[DisplayGlobal]\nParcel Post=0\n"
        "[Layouts]\nParcel Post=C:\\L\\pp.lyt\n"
        "[LookupTransformMailClass]\nPP=Parcel Post\nGRD=PARCEL POST\nPM=Priority Mail\n"
        "[PostbackTransformMailClass]\nParcel Post=PPOST\n"
        "[Parcel Post]\nCount=3\nRule1=Ground,0,1120,1,8\nRule2=\nRule3=3 Day Select,0,100,1,4\n");
    CSettings s;
    // The flags 0 and 1 choose the domestic side only, so DefaultGlobalService and DisplayGlobal
    // must keep the old name.
    s.RenameMailClass("Parcel Post", "Standard Post", 0, 1);
    EXPECT_EQ("Standard Post", Stored("Setup", "DefaultDomesticService"));
    EXPECT_EQ("Parcel Post", Stored("Setup", "DefaultGlobalService"));
    EXPECT_EQ("<absent>", Stored("DisplayDomestic", "Parcel Post"));
    EXPECT_EQ("0", Stored("DisplayDomestic", "Standard Post"));
    EXPECT_EQ("0", Stored("DisplayGlobal", "Parcel Post"));
    EXPECT_EQ("<absent>", Stored("DisplayGlobal", "Standard Post"));
    EXPECT_EQ("C:\\L\\pp.lyt", Stored("Layouts", "Standard Post"));
    EXPECT_EQ("<absent>", Stored("Layouts", "Parcel Post"));
    EXPECT_EQ("Standard Post", Stored("LookupTransformMailClass", "PP"));
    EXPECT_EQ("Standard Post", Stored("LookupTransformMailClass", "GRD"));
    EXPECT_EQ("Priority Mail", Stored("LookupTransformMailClass", "PM"));
    EXPECT_EQ("PPOST", Stored("PostbackTransformMailClass", "Standard Post"));
    EXPECT_EQ("<absent>", Stored("PostbackTransformMailClass", "Parcel Post"));
    // Rules keep their numbers: the empty Rule2 is not copied, Rule3 stays Rule3 and Count stays
    // 3.
    EXPECT_EQ("3", Stored("Standard Post", "Count"));
    EXPECT_EQ("Ground,0,1120,1,8", Stored("Standard Post", "Rule1"));
    EXPECT_EQ("<absent>", Stored("Standard Post", "Rule2"));
    EXPECT_EQ("3 Day Select,0,100,1,4", Stored("Standard Post", "Rule3"));
    EXPECT_EQ("<absent>", Stored("Parcel Post", "Count"));

    // With the flags reversed, the second call renames the global side, and DisplayGlobal carries
    // its 0 over to the new name.
    s.RenameMailClass("Parcel Post", "Standard Post", 1, 0);
    EXPECT_EQ("Standard Post", Stored("Setup", "DefaultGlobalService"));
    EXPECT_EQ("0", Stored("DisplayGlobal", "Standard Post"));
}

// An absent old display key counts as displayed. The rename writes that 1 under the new name,
// replacing the 0 already stored there.
TEST_F(Sections, RenameWritesTheNewDisplayKeyEvenWhenTheOldIsAbsent) {
    WriteIni("[DisplayDomestic]\nRetail Ground=0\n[Setup]\nDefaultDomesticService=Auto Select\n");
    CSettings s;
    s.RenameMailClass("Standard Post", "Retail Ground", 0, 1);
    EXPECT_EQ("1", Stored("DisplayDomestic", "Retail Ground"));
    // A default service that names some other class is left as it is, and no layout key is created
    // when the old name had none.
    EXPECT_EQ("Auto Select", Stored("Setup", "DefaultDomesticService"));
    EXPECT_EQ("<absent>", Stored("Layouts", "Retail Ground"));
    // A rename onto the same name in another case deletes nothing.
    s.RenameMailClass("Retail Ground", "RETAIL GROUND", 0, 1);
    // Profile keys ignore case, so both spellings are one key; deleting the old name after writing
    // the new one would remove the value just written.
    EXPECT_EQ("1", Stored("DisplayDomestic", "Retail Ground"));
}
