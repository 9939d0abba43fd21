#include "framework/Format.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(Format, FormatsLikePrintf) {
    EXPECT_EQ(fw::Format("%0.2f", 1.005 + 0.0001), "1.01");
    EXPECT_EQ(fw::Format("[%s] %s", "12:00:00", "100%"), "[12:00:00] 100%");
    EXPECT_EQ(fw::Format("%s", ""), "");
}

TEST(Format, LongTextIsNotCut) {
    std::string big(5000, 'x');
    EXPECT_EQ(fw::Format("<%s>", big.c_str()).size(), 5002u);
}

TEST(Platform, RunsUnderWineWithAnsiCodePage1252) {
    EXPECT_EQ(GetACP(), 1252u);
}
