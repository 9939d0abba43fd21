// Which classes and services the lists hold, and which class starts selected.
#include "tests/screen_support/ScreenFixture.h"

#include "foundation/MailClassVocabulary.h"
#include "resources/MainDialogIds.h"

#include <algorithm>

namespace {

std::vector<std::string> Names(const std::vector<ClassRow>& rows) {
    std::vector<std::string> names;
    for (const ClassRow& row : rows) names.push_back(row.name);
    return names;
}

// Keeps the list's order, which the comparisons rely on. A hidden name that the list lacks removes
// nothing and raises no error, so a misspelt one shows up as a row too many in the expectation.
template <class List>
std::vector<std::string> Without(const List& list, std::initializer_list<const char*> hidden) {
    std::vector<std::string> names;
    for (const auto& item : list) {
        // As a std::string the name is compared with the hidden ones by its text, even where the
        // list holds plain character pointers.
        const std::string name = item;
        if (std::find(hidden.begin(), hidden.end(), name) == hidden.end()) names.push_back(name);
    }
    return names;
}

struct Key {
    const char* section;
    const char* name;
    const char* value;
};

// The second list goes after the first, as the screen is expected to show it. With an empty second
// list this simply turns a vocabulary list into a vector of strings.
template <class A, class B>
std::vector<std::string> Join(const A& a, const B& b) {
    std::vector<std::string> names(a.begin(), a.end());
    names.insert(names.end(), b.begin(), b.end());
    return names;
}


}  // namespace

TEST_F(PlainScreen, ClassesShownFollowDestinationDisplaySettingsAndConsolidator) {
    using namespace vocabulary;
    const struct Case {
        const char* label;
        const char* country;
        std::vector<Key> keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"domestic", "", {}, Join(kDomesticClasses, std::vector<std::string>())},
        {"hidden rows leave no gap", "",
         {{"DisplayDomestic", "Parcel Select", "0"}, {"DisplayDomestic", "Priority Mail Express", "0"}},
         Without(kDomesticClasses, {"Parcel Select", "Priority Mail Express"})},
        {"consolidator rows at the end", "", {{"Setup", "EnableConsolidator", "1"}},
         Join(kDomesticClasses, kDomesticConsolidatorClasses)},
        {"international", "Spain", {}, Join(kInternationalClasses, std::vector<std::string>())},
        {"international with consolidator", "Spain",
         {{"Setup", "EnableConsolidator", "1"}, {"DisplayGlobal", "First Class Mail Intl Flats", "0"}},
         Join(Without(kInternationalClasses, {"First Class Mail Intl Flats"}), kInternationalConsolidatorClasses)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // gtest sets the fixture up once per test, so the loop restarts it by hand for each case.
        // Keys of one case must not reach the next: Parcel Select, hidden in the second, is
        // expected back in the third.
        TearDown();
        SetUp();
        for (const Key& key : c.keys) SetKey(key.section, key.name, key.value);
        // The keys are already written at this point, and no refill is asked for afterwards: the
        // list checked is the one that entering the address leaves.
        EnterAddress({"Pat", "", "1 Main", "Town", "", "30301", "", c.country});
        EXPECT_EQ(c.expected, Names(Classes()));
        // The first row left is the one selected, and front() needs at least one; the case with no
        // rows has its own test below.
        EXPECT_EQ(c.expected.front(), Selected());
    }
}

TEST_F(PlainScreen, EveryDomesticClassHiddenLeavesNothingToPriceOrPrint) {
    for (const char* name : vocabulary::kDomesticClasses) SetKey("DisplayDomestic", name, "0");
    EnterDomestic("30301");
    TypeWeight("2", "0");
    EXPECT_TRUE(Classes().empty());
    EXPECT_EQ("", Selected());
    EXPECT_EQ("$0.00", Text(IDC_POSTAGE_TOTAL));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
}

TEST_F(PlainScreen, ServicesListedByDisplaySettingsWithReturnLabelsOnlyWhenEnabled) {
    const std::vector<std::string> all(vocabulary::kSpecialServices.begin(), vocabulary::kSpecialServices.end());
    EXPECT_EQ(all, Services());

    // Neither key shows until the list is filled again, hence the explicit calls below.
    SetKey("DisplaySpecialService", "HazMat", "0");
    SetKey("DisplaySpecialService", "Pay-on-Use Returns Label", "1");
    m_dialog->FillServicesList();
    // The return label is still missing although its display key is 1: it also needs
    // EnableSBRLabels, and then comes last.
    EXPECT_EQ(Without(all, {"HazMat"}), Services());

    SetKey("Setup", "EnableSBRLabels", "1");
    m_dialog->FillServicesList();
    EXPECT_EQ(Join(Without(all, {"HazMat"}), std::vector<std::string>{"Pay-on-Use Returns Label"}), Services());
}

TEST_F(PlainScreen, AutomaticTicksRunTheServiceRules) {
    SetKey("AutoSelectSpecialService", "Fragile Items", "1");
    SetKey("AutoSelectSpecialService", "USPS Tracking/eDelCon", "1");
    SetKey("AutoSelectSpecialService", "Signature Confirmation", "1");
    SetKey("AutoSelectSpecialService", "HazMat", "1");
    // Four services are set to be ticked, but filling the list applies the exclusions between them
    // as well, so two remain.
    m_dialog->FillServicesList();
    // Signature Confirmation unticks the tracking above it, Fragile Items the HazMat above it.
    EXPECT_EQ(std::vector<std::string>({"Signature Confirmation", "Fragile Items"}), Ticked());
}

