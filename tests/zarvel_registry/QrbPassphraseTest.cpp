#include "foundation/ZarvelRegistry.h"

#include "TolvaneTestKeys.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace TolvaneTestKeys;

namespace {

const char kPhrase[] = "Correct horse 42!";

class QrbPassphrase : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAll();
        folder_ = MakeTempFolder("qrb-passphrase-test");
    }
    void TearDown() override {
        RemoveAll();
        RemoveFolder(folder_);
    }

    // Installs a meter holding `phrase` through the stand-in installer.
    void InstallPhrase(const std::string& phrase) {
        std::string fixture = folder_ + "meter.ini";
        WriteFileText(fixture, "[QRB]\r\nOriginZIP=98101\r\n[Meter]\r\nPassPhrase=" + phrase + "\r\n");
        std::string output;
        ASSERT_EQ(0, RunProgram(testsupport::ProgramFolder() + "zarvel-install.exe", "\"" + fixture + "\"",
                                &output))
            << output;
    }

    std::vector<BYTE> ReadQrbBinary(const char* name) {
        std::vector<BYTE> data;
        CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kQrb, name, data);
        return data;
    }

    std::string folder_;
};

}  // namespace

// The meter enciphers the phrase with its terminating zero; the text ends there.
TEST_F(QrbPassphrase, DeciphersWhatTheMeterStored) {
    InstallPhrase(kPhrase);
    EXPECT_EQ(kPhrase, ReadQrbSettings());
    EXPECT_EQ(kPhrase, ReadQrbSettings());  // the key stays usable
}

TEST_F(QrbPassphrase, StoredValuesDoNotHoldThePhraseInClear) {
    InstallPhrase(kPhrase);
    std::string phrase = kPhrase;
    for (const char* name : {"Settings", "Offset"}) {
        std::vector<BYTE> stored = ReadQrbBinary(name);
        ASSERT_FALSE(stored.empty()) << name;
        auto found = std::search(stored.begin(), stored.end(), phrase.begin(), phrase.end());
        EXPECT_TRUE(found == stored.end()) << name;
    }
}

TEST_F(QrbPassphrase, EmptyWithoutTheKeyContainer) {
    InstallPhrase(kPhrase);
    std::vector<BYTE> offset = ReadQrbBinary("Offset");
    std::vector<BYTE> settings = ReadQrbBinary("Settings");
    RemoveAll();  // also removes the container
    CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kQrb, "Offset", offset.data(), static_cast<DWORD>(offset.size()));
    CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kQrb, "Settings", settings.data(),
                              static_cast<DWORD>(settings.size()));
    EXPECT_EQ("", ReadQrbSettings());
}

TEST_F(QrbPassphrase, EmptyWhenAValueIsMissingOrDamaged) {
    InstallPhrase(kPhrase);
    std::vector<BYTE> offset = ReadQrbBinary("Offset");
    std::vector<BYTE> settings = ReadQrbBinary("Settings");

    CWYVregistry::DeleteValue(HKEY_CURRENT_USER, kQrb, "Offset");
    EXPECT_EQ("", ReadQrbSettings());

    std::vector<BYTE> damaged = offset;
    damaged.back() ^= 0x5A;
    CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kQrb, "Offset", damaged.data(), static_cast<DWORD>(damaged.size()));
    EXPECT_EQ("", ReadQrbSettings());

    CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kQrb, "Offset", offset.data(), static_cast<DWORD>(offset.size()));
    EXPECT_EQ(kPhrase, ReadQrbSettings());
    CWYVregistry::DeleteValue(HKEY_CURRENT_USER, kQrb, "Settings");
    EXPECT_EQ("", ReadQrbSettings());

    // A cut-off cipher text fails its final block.
    CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kQrb, "Settings", settings.data(),
                              static_cast<DWORD>(settings.size() - 3));
    EXPECT_EQ("", ReadQrbSettings());
}

TEST_F(QrbPassphrase, EmptyWhenNothingIsInstalled) { EXPECT_EQ("", ReadQrbSettings()); }
