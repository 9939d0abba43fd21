/*
 * Checks how the domestic and global rule sets read a settings file, decide whether a shipment is
 * allowed, and write edited rules back. A typical test writes the file, loads it and asks about a
 * class, service, weight and, for domestic mail, zone. The editing tests clear, allocate and set
 * rules before saving, then check the file itself and what a second object reads from it. A rule
 * line holds a service, the lowest and highest ounces and, for domestic classes, the lowest and
 * highest zone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"

namespace {

// A settings file in the temporary folder, written from text and removed after.
class IniFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, folder);
        char name[MAX_PATH] = {0};
        // With 0 as its number, GetTempFileNameA picks a unique name and creates the file, so it
        // exists, empty, even before Write is called.
        GetTempFileNameA(folder, "rul", 0, name);
        m_path = name;
    }
    void TearDown() override { DeleteFileA(m_path.c_str()); }

    void Write(const std::string& text) {
        // Binary mode keeps the \r\n pairs as given, and truncation lets one test write the file
        // several times without old text remaining.
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string Read() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Value(const char* section, const char* key) const {
        char buffer[1024] = {0};
        GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof(buffer), m_path.c_str());
        return buffer;
    }

    std::string m_path;
};

using DomesticRulesTest = IniFixture;
using GlobalRulesTest = IniFixture;

TEST_F(DomesticRulesTest, EmptyServiceAllowsEveryNameEvenUnknownOnes) {
    // The rule covers 0 ounces only, yet 50 pounds passes below: with an empty service no rule is
    // consulted.
    Write("[Priority Mail]\r\nCount=1\r\nRule1=All,0,0,1,1\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    EXPECT_TRUE(rules.IsAllowed("Priority Mail", "", 50, 0, 8));
    EXPECT_TRUE(rules.IsAllowed("No Such Class", "", 1, 0, 1));
    // Once a service is given, an unknown class is refused, while a known class without rules is
    // allowed.
    EXPECT_FALSE(rules.IsAllowed("No Such Class", "Ground", 1, 0, 1));
    EXPECT_TRUE(rules.IsAllowed("Media Mail", "Ground", 70, 0, 8));  // class without rules
}

TEST_F(DomesticRulesTest, WeightAndZoneBoundsAreInclusive) {
    Write("[Priority Mail]\r\nCount=1\r\nRule1=All,0,16,1,8\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    // Pounds and ounces are added up: 1 lb 0 oz is 16 ounces, on the bound, and 1 lb 1 oz is 17,
    // over it. Zone 0 stands for an unknown zone and passes although it is below the lowest zone;
    // -1 gets no such exception.
    struct Case { int pounds, ounces, zone; bool allowed; } cases[] = {
        {1, 0, 8, true}, {1, 1, 8, false}, {1, 0, 9, false}, {1, 0, 0, true},
        {0, 0, 1, true}, {0, 5, 0, true},  {0, 5, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.allowed, rules.IsAllowed("Priority Mail", "Ground", c.pounds, c.ounces, c.zone))
            << c.pounds << " lb " << c.ounces << " oz zone " << c.zone;
    }
}

TEST_F(DomesticRulesTest, ServiceMatchesExactlyAndFirstAllowingRuleWins) {
    Write("[Parcel Select]\r\nCount=2\r\nRule1=Ground,0,10,1,8\r\nRule2=2nd Day Air,0,100,1,8\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    EXPECT_TRUE(rules.IsAllowed("Parcel Select", "Ground", 0, 10, 3));
    EXPECT_FALSE(rules.IsAllowed("Parcel Select", "ground", 0, 10, 3));
    // Rule2 would hold 11 ounces, but it names another service, so it cannot help Ground past the
    // 10 ounces of Rule1.
    EXPECT_FALSE(rules.IsAllowed("Parcel Select", "Ground", 0, 11, 3));
    // 6 lb 4 oz is exactly 100 ounces, the upper bound of Rule2.
    EXPECT_TRUE(rules.IsAllowed("Parcel Select", "2nd Day Air", 6, 4, 3));
    EXPECT_TRUE(rules.IsAllowed("parcel select", "Ground", 0, 1, 1));  // class names ignore case
}

TEST_F(DomesticRulesTest, RetailGroundAndStandardPostAreOneClass) {
    Write("[Retail Ground]\r\nCount=1\r\nRule1=Ground,0,16,1,8\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    EXPECT_EQ(1, rules.GetCount("Standard Post"));
    EXPECT_EQ(1, rules.GetCount("retail ground"));
    // The refusal proves that the Ground rule was found under the other name; a class without
    // rules would have allowed Express.
    EXPECT_FALSE(rules.IsAllowed("standard post", "Express", 0, 1, 1));
    EXPECT_TRUE(rules.IsAllowed("STANDARD POST", "Ground", 0, 1, 1));
}

TEST_F(DomesticRulesTest, ShortLinesKeepTheMissingFieldsOfANewRule) {
    Write("[Media Mail]\r\nCount=5\r\n"
          "Rule1=All,0,16,1\r\n"   // zones missing
          "Rule2=NoComma\r\n"      // no service
          "Rule3=All,0,16\r\n"     // highest ounces missing
          "Rule4=Air, 2 ,x5,3,7junk\r\n"
          "Rule5=\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    ASSERT_EQ(5, rules.GetCount("Media Mail"));
    // A field before the last counts only if a comma ends it, and otherwise keeps its starting
    // value of -1 or empty. So the zone 1 in Rule1 and the 16 in Rule3 are dropped. Numbers are
    // read leniently: " 2 " gives 2, "x5" gives 0 and "7junk" gives 7.
    struct Expect { const char* service; int lo, hi, lz, hz; } expected[] = {
        {"All", 0, 16, -1, -1}, {"", -1, -1, -1, -1}, {"All", 0, -1, -1, -1},
        {"Air", 2, 0, 3, 7},    {"", -1, -1, -1, -1},
    };
    for (int i = 0; i < 5; ++i) {
        std::string s;
        int lo, hi, lz, hz;
        // Indexes start at 0 while the file's keys start at 1, so index 0 is Rule1.
        ASSERT_TRUE(rules.GetRule("Media Mail", i, s, lo, hi, lz, hz));
        EXPECT_EQ(expected[i].service, s) << i;
        EXPECT_EQ(expected[i].lo, lo) << i;
        EXPECT_EQ(expected[i].hi, hi) << i;
        EXPECT_EQ(expected[i].lz, lz) << i;
        EXPECT_EQ(expected[i].hz, hz) << i;
    }
    // The zone-less rule allows by weight only while no zone is known.
    EXPECT_TRUE(rules.IsAllowed("Media Mail", "Ground", 1, 0, 0));
    // One pound is 16 ounces and fits Rule1, but zone 2 lies above its highest zone of -1.
    EXPECT_FALSE(rules.IsAllowed("Media Mail", "Ground", 1, 0, 2));
}

// A hand-written Count: more than the rules present gives rules that never
// match, a huge one is capped, a negative one forbids the class.
TEST_F(DomesticRulesTest, HandWrittenCounts) {
    // With Count=3, Rule2 and Rule3 are absent and match nothing, so Express stays refused. The -1
    // must be kept and not raised to 0, because a count of 0 means no rules and would allow
    // everything.
    struct Case {
        const char* count;
        const char* rule1;
        int expectedCount;
        bool groundAllowed;
        bool expressAllowed;
    } cases[] = {
        {"3", "Ground,0,16,1,8", 3, true, false},
        {"2000000000", "All,0,16,1,8", CClassRules::kMaxRulesPerClass, true, true},
        {"-1", "All,0,16,1,8", -1, false, false},
    };
    for (const Case& c : cases) {
        // The weight of 4 ounces and zone 2 fit Rule1 in each case, so the results differ only
        // through the count and the service.
        Write(std::string("[Priority Mail]\r\nCount=") + c.count + "\r\nRule1=" + c.rule1 + "\r\n");
        CDomesticRules rules;
        rules.Load(m_path);
        EXPECT_EQ(c.expectedCount, rules.GetCount("Priority Mail")) << "Count=" << c.count;
        EXPECT_EQ(c.groundAllowed, rules.IsAllowed("Priority Mail", "Ground", 0, 4, 2)) << "Count=" << c.count;
        EXPECT_EQ(c.expressAllowed, rules.IsAllowed("Priority Mail", "Express", 0, 4, 2)) << "Count=" << c.count;
    }
}

TEST_F(DomesticRulesTest, MissingFileAllowsEverything) {
    CDomesticRules rules;
    // The suffix gives a path that the fixture never creates.
    rules.Load(m_path + ".absent");
    for (const char* name : CDomesticRules::kClassNames) {
        EXPECT_EQ(0, rules.GetCount(name));
        EXPECT_TRUE(rules.IsAllowed(name, "Ground", 100, 0, 9));
    }
}

TEST_F(DomesticRulesTest, EditorRoundTripThroughSave) {
    // The Setup section belongs to no mail class; it is there to show that Save leaves it alone.
    Write("[Setup]\r\nOriginZip=10001\r\n[Media Mail]\r\nCount=1\r\nRule1=All,0,16,1,8\r\n");
    CDomesticRules rules;
    rules.Load(m_path);
    rules.ClearClass("Priority Mail");
    ASSERT_TRUE(rules.Allocate("Priority Mail", 2));
    ASSERT_TRUE(rules.SetRule("Priority Mail", 0, "Ground", 0, 32, 1, 4));
    ASSERT_TRUE(rules.SetRule("Priority Mail", 1, "All", 33, 70, 5, 8));
    // Two rules were allocated, so index 2 is one past the end and is refused without growing the
    // list.
    EXPECT_FALSE(rules.SetRule("Priority Mail", 2, "All", 0, 1, 1, 1));
    EXPECT_FALSE(rules.SetRule("Nope", 0, "All", 0, 1, 1, 1));
    rules.ClearClass("Media Mail");
    ASSERT_TRUE(rules.Save());

    EXPECT_EQ("2", Value("Priority Mail", "Count"));
    EXPECT_EQ("Ground,0,32,1,4", Value("Priority Mail", "Rule1"));
    EXPECT_EQ("All,33,70,5,8", Value("Priority Mail", "Rule2"));
    EXPECT_EQ("<none>", Value("Media Mail", "Count"));  // cleared class: section gone
    // A missing Count would look the same if only the keys had been removed, so the raw text is
    // searched for the section header too.
    EXPECT_EQ(std::string::npos, Read().find("[Media Mail]"));
    EXPECT_EQ("10001", Value("Setup", "OriginZip"));  // other sections untouched

    CDomesticRules reread;
    reread.Load(m_path);
    // Two pounds is 32 ounces, the upper bound of the first rule, and zone 4 is its highest zone.
    EXPECT_TRUE(reread.IsAllowed("Priority Mail", "Ground", 2, 0, 4));
    // In zone 5 the first rule fails by zone, and the second starts at 33 ounces, one above this
    // weight.
    EXPECT_FALSE(reread.IsAllowed("Priority Mail", "Ground", 2, 0, 5));
    EXPECT_TRUE(reread.IsAllowed("Priority Mail", "Air", 3, 0, 6));
}

TEST_F(DomesticRulesTest, SetRuleWithoutServiceKeepsTheService) {
    CDomesticRules rules;
    ASSERT_TRUE(rules.Allocate("Media Mail", 1));
    ASSERT_TRUE(rules.SetRule("Media Mail", 0, "Ground", 0, 1, 1, 1));
    // A null service means "leave it as it is", while the four numbers are still replaced.
    ASSERT_TRUE(rules.SetRule("Media Mail", 0, nullptr, 5, 6, 7, 8));
    std::string s;
    int lo, hi, lz, hz;
    ASSERT_TRUE(rules.GetRule("Media Mail", 0, s, lo, hi, lz, hz));
    EXPECT_EQ("Ground", s);
    EXPECT_EQ(5, lo);
    EXPECT_EQ(8, hz);
    EXPECT_FALSE(rules.GetRule("Media Mail", 1, s, lo, hi, lz, hz));
    EXPECT_FALSE(rules.GetRule("Media Mail", -1, s, lo, hi, lz, hz));
    EXPECT_FALSE(rules.Allocate("Nope", 1));
}

TEST_F(DomesticRulesTest, AllocatedRulesNeverMatchUntilSet) {
    CDomesticRules rules;
    ASSERT_TRUE(rules.Allocate("Media Mail", 1));
    // Zero weight and zone 0 would fit a rule filled with zeros, so the refusal shows that a new
    // rule does not start out that way.
    EXPECT_FALSE(rules.IsAllowed("Media Mail", "Ground", 0, 0, 0));
}

TEST_F(DomesticRulesTest, ServiceWithCommaIsRefusedAndFileUnchanged) {
    const std::string original = "[Priority Mail]\r\nCount=1\r\nRule1=All,0,16,1,8\r\n";
    Write(original);
    CDomesticRules rules;
    rules.Load(m_path);
    rules.ClearClass("Priority Mail");
    ASSERT_TRUE(rules.Allocate("Priority Mail", 1));
    // The comma separates fields in a rule line: this service would read back as "Next Day Air"
    // with the other fields shifted. SetRule accepts it, and Save is where it is refused.
    ASSERT_TRUE(rules.SetRule("Priority Mail", 0, "Next Day Air, Saver", 0, 16, 1, 8));
    EXPECT_FALSE(rules.Save());
    // The whole file is compared, so even the cleared class must not have been removed before the
    // refusal.
    EXPECT_EQ(original, Read());
}

TEST_F(GlobalRulesTest, AllRuleUpToFourPounds) {
    Write("[First Class Mail Intl]\r\nCount=1\r\nRule1=All,0,64\r\n");
    CGlobalRules rules;
    rules.Load(m_path);
    // Four pounds is 64 ounces, the inclusive bound; one ounce more is refused.
    EXPECT_TRUE(rules.IsAllowed("First Class Mail Intl", "Worldwide", 4, 0));
    EXPECT_FALSE(rules.IsAllowed("First Class Mail Intl", "Worldwide", 4, 1));
    EXPECT_TRUE(rules.IsAllowed("Priority Mail Intl", "Worldwide", 40, 0));
    EXPECT_FALSE(rules.IsAllowed("Priority Mail", "Worldwide", 0, 1));  // domestic name
}

TEST_F(GlobalRulesTest, HighestOuncesIsTheRestOfTheLine) {
    // Global rules have no zones, so in Rule1 the text after the second comma, "20,3,4", is read
    // as one number and gives 20. In Rule2 no comma follows the 7, so both weights stay at -1.
    Write("[Priority Mail Intl]\r\nCount=2\r\nRule1=Express,1,20,3,4\r\nRule2=Saver,7\r\n");
    CGlobalRules rules;
    rules.Load(m_path);
    std::string s;
    int lo = 0, hi = 0;
    ASSERT_TRUE(rules.GetRule("Priority Mail Intl", 0, s, lo, hi));
    EXPECT_EQ("Express", s);
    EXPECT_EQ(1, lo);
    EXPECT_EQ(20, hi);
    ASSERT_TRUE(rules.GetRule("Priority Mail Intl", 1, s, lo, hi));
    EXPECT_EQ("Saver", s);
    EXPECT_EQ(-1, lo);
    EXPECT_EQ(-1, hi);
}

TEST_F(GlobalRulesTest, SaveWritesThreeFieldsAndRoundTrips) {
    Write("");
    CGlobalRules rules;
    // Loading the empty file gives the object the path that Save writes to.
    rules.Load(m_path);
    ASSERT_TRUE(rules.Allocate("Priority Mail Intl Padded Env", 1));
    ASSERT_TRUE(rules.SetRule("Priority Mail Intl Padded Env", 0, "Worldwide Saver", 0, 64));
    ASSERT_TRUE(rules.Save());
    EXPECT_EQ("1", Value("Priority Mail Intl Padded Env", "Count"));
    EXPECT_EQ("Worldwide Saver,0,64", Value("Priority Mail Intl Padded Env", "Rule1"));

    CGlobalRules reread;
    reread.Load(m_path);
    EXPECT_TRUE(reread.IsAllowed("Priority Mail Intl Padded Env", "Worldwide Saver", 4, 0));
    // The service must match in full; "Worldwide" does not match as the start of "Worldwide
    // Saver".
    EXPECT_FALSE(reread.IsAllowed("Priority Mail Intl Padded Env", "Worldwide", 1, 0));
}

TEST_F(GlobalRulesTest, SaveWithoutLoadedPathFails) {
    CGlobalRules rules;
    EXPECT_FALSE(rules.Save());
}

}  // namespace
