#include "framework/Format.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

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
    using WineVersion = const char* (*)();
    auto version = reinterpret_cast<WineVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    ASSERT_NE(version, nullptr) << "the test programs are meant to run under Wine";
    std::printf("running under Wine %s\n", version());
}

#include "framework/Seams.h"

TEST(Seams, HooksReplaceThePlatformAndCanBeRemoved) {
    std::string seen;
    fw::SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT) {
        seen = caption + ":" + text;
        return IDYES;
    });
    EXPECT_EQ(fw::ShowMessage(nullptr, "Really?", "Corvana Quenloft Shipper", MB_YESNO), IDYES);
    EXPECT_EQ(seen, "Corvana Quenloft Shipper:Really?");
    fw::SetMessageBoxHook(nullptr);

    fw::SetClockHook([] { return std::time_t(1000); });
    EXPECT_EQ(fw::CurrentTime(), 1000);
    fw::SetClockHook(nullptr);
    EXPECT_GT(fw::CurrentTime(), 1000);

    fw::SetFolderOverride(fw::Folder::CommonAppData, "C:\\data");
    EXPECT_EQ(fw::GetFolder(fw::Folder::CommonAppData), "C:\\data\\");
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    std::string real = fw::GetFolder(fw::Folder::CommonAppData);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '\\');
    EXPECT_NE(fw::GetFolder(fw::Folder::Program).find(":\\"), std::string::npos);
}
