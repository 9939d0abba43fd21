/*
 * Checks base64 coding in memory and through files, and the exception that carries a Windows error
 * code. Known pairs are run in both directions, then files test the line breaks, empty input and
 * failures. Failed calls must leave the caller's text as it was. The exception tests set the
 * thread's last error just before throwing, because that is where a missing code comes from.
 */
#include "foundation/CWYVbase64.h"
#include "foundation/CWYVException.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <optional>

using testsupport::TempPath;
using testsupport::WriteFileText;

TEST(CWYVbase64, Rfc4648Vectors) {
    // Lengths from 0 to 6 cover each kind of padding. The last pair has bytes above 127: ff fe fd
    // splits into 63, 63, 59 and 61, which gives "//79", and a sign carried along would spoil it.
    const char* cases[][2] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], CWYVbase64::Encode(std::string(c[0]), false));
        std::string decoded;
        ASSERT_TRUE(CWYVbase64::Decode(c[1], decoded));
        EXPECT_EQ(c[0], decoded);
    }
}

TEST(CWYVbase64, FileEncodingWithLineBreaks) {
    std::string path = TempPath("cwyvbase64.bin");
    std::string encoded;

    // 57 bytes are 19 groups of three and give 19 * 4 = 76 characters, exactly one line. No break
    // follows, as breaks only stand between lines.
    WriteFileText(path, std::string(57, 'a'));
    ASSERT_TRUE(CWYVbase64::EncodeFile(path, true, encoded));
    EXPECT_EQ(76u, encoded.size());
    EXPECT_EQ(std::string::npos, encoded.find('\n'));

    std::string bytes(58, '\0');
    // The values wrap past 255 (37 * 7 = 259 becomes 3), so the data mixes zero, control and high
    // bytes.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFileText(path, bytes);
    ASSERT_TRUE(CWYVbase64::EncodeFile(path, true, encoded));
    // The first 57 bytes fill a line of 76, then comes one break, and the byte left over gives 4
    // characters, two of them padding: 81 in all.
    ASSERT_EQ(76u + 1 + 4, encoded.size());
    EXPECT_EQ('\n', encoded[76]);
    EXPECT_EQ("==", encoded.substr(encoded.size() - 2));
    std::string decoded;
    ASSERT_TRUE(CWYVbase64::Decode(encoded, decoded));  // line breaks skipped
    EXPECT_EQ(bytes, decoded);

    ASSERT_TRUE(CWYVbase64::EncodeFile(path, false, encoded));
    EXPECT_EQ(std::string::npos, encoded.find('\n'));

    WriteFileText(path, "");
    // An empty file is a success and must overwrite this text, unlike a file that cannot be read.
    encoded = "stale";
    ASSERT_TRUE(CWYVbase64::EncodeFile(path, false, encoded));
    EXPECT_EQ("", encoded);
    DeleteFileA(path.c_str());
}

// A missing attachment must not be sent as the encoding of its own path.
TEST(CWYVbase64, FileThatCannotBeReadIsAFailure) {
    std::string encoded = "unchanged";
    EXPECT_FALSE(CWYVbase64::EncodeFile(TempPath("cwyvbase64_missing.log"), false, encoded));
    EXPECT_FALSE(CWYVbase64::EncodeFile("hello", false, encoded));
    EXPECT_EQ("unchanged", encoded);
}

TEST(CWYVbase64, DecodeRefusesMalformedText) {
    std::string decoded = "kept";
    // In turn: a character outside the alphabet, a lone character, padding in the middle, too much
    // padding and too little.
    for (const char* bad : {"Zm9v!", "Z", "Zm9=v", "Zm===", "Zg="})
        EXPECT_FALSE(CWYVbase64::Decode(bad, decoded)) << bad;
    EXPECT_EQ("kept", decoded);
    // A carriage return is skipped as well as the line feed.
    ASSERT_TRUE(CWYVbase64::Decode("Zm9v\r\nYmFy", decoded));
    EXPECT_EQ("foobar", decoded);
}

TEST(CWYVbase64, DecodeToFileWritesBinary) {
    std::string path = TempPath("cwyvbase64_out.bin");
    // Writing in text mode would turn the line feed into two characters, and the NUL shows that
    // the length is not taken from a terminator.
    ASSERT_TRUE(CWYVbase64::DecodeToFile(CWYVbase64::Encode(std::string("a\r\nb\0", 5), false), path));
    std::ifstream in(path, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string("a\r\nb\0", 5), contents);
    // Windows does not delete the file while this stream holds it open.
    in.close();
    DeleteFileA(path.c_str());
}

namespace {

// What `action` threw; nothing when it returned, so a helper that stops
// throwing fails the test instead of skipping its checks.
template <class Action>
std::optional<CWYVException> Thrown(Action action) {
    try {
        action();
    } catch (const CWYVException& e) {
        // Returned as a copy, since the exception itself ends with the handler. Other exception
        // types are not caught and reach the test framework.
        return e;
    }
    return std::nullopt;
}

}  // namespace

TEST(CWYVException, ZeroCodeTakesTheLastError) {
    // Must stand directly before the throw: another Windows call in between could change the last
    // error.
    SetLastError(ERROR_ACCESS_DENIED);
    std::optional<CWYVException> e = Thrown([] { CWYVException::Throw(0, "message", "detail"); });
    ASSERT_TRUE(e.has_value()) << "nothing was thrown";
    EXPECT_EQ(ERROR_ACCESS_DENIED, e->GetCode());
    EXPECT_EQ("message", e->GetErrorMessage());
    EXPECT_EQ("detail", e->GetDetail());
    EXPECT_STREQ("message", e->what());

    // Set again so that there is a code which could wrongly replace the 42.
    SetLastError(ERROR_ACCESS_DENIED);
    e = Thrown([] { CWYVException::Throw(42, "m", "d"); });
    ASSERT_TRUE(e.has_value()) << "nothing was thrown";
    EXPECT_EQ(42, e->GetCode());  // a code given is kept
}
