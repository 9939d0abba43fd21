// The meter's values kept across rating events: read once while the branch
// holding them is unchanged, read again after any change to it.
#include "rating/MeterWatch.h"

#include "TolvaneTestKeys.h"
#include "foundation/ZarvelRegistry.h"

#include <gtest/gtest.h>

using namespace TolvaneTestKeys;

namespace {

int g_reads = 0;
int CountedDiscount() {
    ++g_reads;
    return ReadQrbPMFlatDiscount();
}

class MeterWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAll();
        g_reads = 0;
    }
    void TearDown() override { RemoveAll(); }

    // One event's reading of the discount and the account level.
    std::pair<int, int> Event() {
        MeterSnapshot& values = m_watch.ForThisEvent();
        return {values.Get(CountedDiscount), values.Get(ReadZarvelAccountLevel)};
    }

    MeterWatch m_watch;
};

TEST_F(MeterWatchTest, ValuesAreKeptUntilTheBranchChanges) {
    SetQrb("PMFlatDiscount", "2");
    SetZarvel("Type", "24");
    EXPECT_EQ(std::make_pair(2, 40), Event());
    EXPECT_EQ(std::make_pair(2, 40), Event());
    EXPECT_EQ(1, g_reads);

    SetQrb("PMFlatDiscount", "3");
    EXPECT_EQ(std::make_pair(3, 40), Event());
    SetZarvel("Type", "8");
    EXPECT_EQ(std::make_pair(3, 20), Event());
    EXPECT_EQ(std::make_pair(3, 20), Event());
    EXPECT_EQ(3, g_reads);
}

// The meter installed again: the branch removed and written anew.
TEST_F(MeterWatchTest, ABranchRemovedAndWrittenAgainIsReadAgain) {
    SetQrb("PMFlatDiscount", "2");
    EXPECT_EQ(2, Event().first);
    RemoveAll();
    SetQrb("PMFlatDiscount", "5");
    EXPECT_EQ(5, Event().first);
    RemoveAll();
    EXPECT_EQ(ReadQrbPMFlatDiscount(), Event().first);  // the default of an absent value
    SetQrb("PMFlatDiscount", "7");
    EXPECT_EQ(7, Event().first);
}

TEST_F(MeterWatchTest, WithoutTheBranchEveryEventReadsAfresh) {
    Event();
    Event();
    EXPECT_EQ(2, g_reads);
}

}  // namespace
