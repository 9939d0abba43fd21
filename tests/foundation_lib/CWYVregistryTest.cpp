/*
 * Writes, reads and deletes values under one test key of the current user and checks what the
 * registry helpers make of them. The key is removed before and after each test, so no test sees
 * another's values. Values that the helpers would not write themselves, such as empty or
 * unterminated ones, are planted directly through the Windows calls.
 */
#include "foundation/CWYVregistry.h"

#include <gtest/gtest.h>

namespace {

const char kTestKey[] = "Software\\QuenloftShipperTests\\Registry";

class CWYVregistryTest : public ::testing::Test {
protected:
    // Also clears what a run cut short may have left. The result is ignored, since normally there
    // is no key to delete.
    void SetUp() override { CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kTestKey); }
    void TearDown() override { CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kTestKey); }

    // Stores exactly the bytes and the type given, with no terminator added. It creates the key
    // when needed and returns void because ASSERT_EQ can only leave a void function.
    static void SetRaw(const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 &key, nullptr));
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

}  // namespace

TEST_F(CWYVregistryTest, WrittenStringReadsBack) {
    ASSERT_TRUE(CWYVregistry::WriteString(HKEY_CURRENT_USER, kTestKey, "KPXStart", "NO"));
    std::string value;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "KPXStart", value));
    EXPECT_EQ("NO", value);
    std::vector<BYTE> raw;
    // The value was stored as text, so its closing NUL is not part of the bytes returned.
    ASSERT_TRUE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kTestKey, "KPXStart", raw));
    EXPECT_EQ((std::vector<BYTE>{'N', 'O'}), raw);  // the stored NUL is left out
}

TEST_F(CWYVregistryTest, MissingOrEmptyLeavesTheCallersValue) {
    std::string value = "default";
    // At this point the key itself does not exist. The next line creates it, so the following
    // checks cover a missing value in an existing key and then a value of no length.
    EXPECT_FALSE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "Missing", value));
    EXPECT_EQ("default", value);
    SetRaw("Empty", REG_BINARY, "", 0);
    EXPECT_FALSE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "Missing", value));
    EXPECT_FALSE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "Empty", value));
    EXPECT_EQ("default", value);
    std::vector<BYTE> raw = {1, 2};
    EXPECT_FALSE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kTestKey, "Empty", raw));
    // Unlike ReadString, ReadBinary does not keep what the caller had: the two bytes are gone
    // although it returned false.
    EXPECT_TRUE(raw.empty());
    EXPECT_FALSE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, "Software\\QuenloftShipperTests\\Nope", "x", raw));
}

TEST_F(CWYVregistryTest, StringReadsAnyTypeUpToItsNul) {
    // The fourth byte lies behind the NUL: the text read is "ab", the binary read gives all 4.
    const char bytes[] = {'a', 'b', 0, 'c'};
    SetRaw("Binary", REG_BINARY, bytes, sizeof bytes);
    std::string value;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "Binary", value));
    EXPECT_EQ("ab", value);
    // A size of 3 leaves out the terminator, so the reader has to find the end from the stored
    // size.
    SetRaw("Unterminated", REG_SZ, "xyz", 3);
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "Unterminated", value));
    EXPECT_EQ("xyz", value);
    std::vector<BYTE> raw;
    ASSERT_TRUE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kTestKey, "Binary", raw));
    EXPECT_EQ(4u, raw.size());  // binary values keep every byte
}

TEST_F(CWYVregistryTest, DefaultValueByEmptyName) {
    // In the registry an empty name stands for the key's default value.
    ASSERT_TRUE(CWYVregistry::WriteString(HKEY_CURRENT_USER, kTestKey, "", "default text"));
    std::string value;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kTestKey, "", value));
    EXPECT_EQ("default text", value);
}

TEST_F(CWYVregistryTest, NumbersBinaryAndDeletion) {
    // The top bit is set, so a detour through a signed number would show.
    ASSERT_TRUE(CWYVregistry::WriteDword(HKEY_CURRENT_USER, kTestKey, "N", 0xdeadbeef));
    DWORD number = 0;
    ASSERT_TRUE(CWYVregistry::ReadDword(HKEY_CURRENT_USER, kTestKey, "N", number));
    EXPECT_EQ(0xdeadbeefu, number);
    // Starts with a zero byte, which would end the value at once if it were handled as text.
    const BYTE blob[] = {0, 1, 2};
    ASSERT_TRUE(CWYVregistry::WriteBinary(HKEY_CURRENT_USER, kTestKey, "B", blob, sizeof blob));
    std::vector<BYTE> raw;
    ASSERT_TRUE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kTestKey, "B", raw));
    EXPECT_EQ((std::vector<BYTE>{0, 1, 2}), raw);

    EXPECT_TRUE(CWYVregistry::DeleteValue(HKEY_CURRENT_USER, kTestKey, "N"));
    EXPECT_FALSE(CWYVregistry::ReadDword(HKEY_CURRENT_USER, kTestKey, "N", number));
    // Writing creates the keys missing on the path. The subkey is there because RegDeleteKey
    // refuses a key that has one, so DeleteKey must remove what lies below first.
    ASSERT_TRUE(CWYVregistry::WriteString(HKEY_CURRENT_USER, std::string(kTestKey) + "\\Sub", "v", "1"));
    EXPECT_TRUE(CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kTestKey));
    std::string value;
    EXPECT_FALSE(CWYVregistry::ReadString(HKEY_CURRENT_USER, std::string(kTestKey) + "\\Sub", "v", value));
}
