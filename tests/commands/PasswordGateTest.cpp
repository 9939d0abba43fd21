// The password gate over section Password: open, right, wrong, cancel, and a
// password set up in clear replaced by its salted hash on first use.
#include "app/PasswordGate.h"
#include "app/PasswordHash.h"

#include "tests/setup_support/SetupTestSupport.h"

namespace {

class Gate : public SetupDialogTest {
protected:
    GateAnswer Run(const char* title, const char* typed /* nullptr: Cancel */) {
        ++prompts;
        return RunPasswordGate(nullptr, IniPath(), title, [typed](HWND, std::string& text) {
            if (!typed) return false;
            text = typed;
            return true;
        });
    }
    int prompts = 0;
};

struct GateCase {
    const char* stored;  // nullptr: no key
    const char* typed;   // nullptr: Cancel
    GateAnswer answer;
    const char* message;
};

}  // namespace

TEST_F(Gate, AnswersByTable) {
    const GateCase cases[] = {
        {nullptr, "x", GateAnswer::Open, ""},
        {"", "x", GateAnswer::Open, ""},
        {"Secret", "Secret", GateAnswer::Passed, ""},
        {"Secret", "secret", GateAnswer::Refused, "Invalid password."},
        {"Secret", "", GateAnswer::Refused, "Invalid password."},
        {"Secret", nullptr, GateAnswer::Cancelled, ""},
    };
    for (const GateCase& c : cases) {
        UseIni(c.stored ? std::string("[Password]\nSetup Weight=") + c.stored + "\n" : std::string("[Setup]\n"));
        m_messages.clear();
        EXPECT_EQ(c.answer, Run("Setup Weight", c.typed)) << (c.stored ? c.stored : "(none)") << " / "
                                                          << (c.typed ? c.typed : "(cancel)");
        EXPECT_EQ(c.message, LastMessage());
        if (!m_messages.empty()) {
            EXPECT_EQ("Setup Weight", m_messages.back().caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_messages.back().type & MB_ICONMASK);
        }
    }
}

TEST_F(Gate, AClearPasswordBecomesASaltedHashOnFirstUseAndStillOpens) {
    UseIni("[Password]\nBuy Postage=Open Sesame\nSetup Rating=Other\n");
    EXPECT_EQ(GateAnswer::Refused, Run("Buy Postage", "open sesame"));
    EXPECT_EQ("Open Sesame", Stored("Password", "Buy Postage"));  // a wrong try changes nothing
    EXPECT_EQ(GateAnswer::Passed, Run("Buy Postage", "Open Sesame"));
    const std::string stored = Stored("Password", "Buy Postage");
    EXPECT_TRUE(IsHashedFunctionPassword(stored)) << stored;
    EXPECT_EQ(std::string::npos, IniText().find("Open Sesame"));
    EXPECT_EQ("Other", Stored("Password", "Setup Rating"));
    EXPECT_EQ(GateAnswer::Passed, Run("Buy Postage", "Open Sesame"));
    EXPECT_EQ(stored, Stored("Password", "Buy Postage"));  // hashed once, then kept
    EXPECT_EQ(GateAnswer::Refused, Run("Buy Postage", "Open Sesame "));
    EXPECT_EQ(GateAnswer::Refused, Run("Buy Postage", stored.c_str()));  // the hash is no password
}

TEST_F(Gate, HashesAreSaltedAndSeparate) {
    const std::string a = HashFunctionPassword("pw"), b = HashFunctionPassword("pw");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(FunctionPasswordMatches(a, "pw"));
    EXPECT_TRUE(FunctionPasswordMatches(b, "pw"));
    EXPECT_FALSE(FunctionPasswordMatches(a, "pW"));
    EXPECT_FALSE(FunctionPasswordMatches(a.substr(0, a.size() - 1), "pw"));
}

// Worked out apart from the program (Python's hashlib): the first round hashes
// the salt's hex text then the password, each of the other 9,999 the previous
// digest then the salt's hex text. Passwords stored by an earlier release must
// keep opening the gate.
TEST_F(Gate, KnownSaltAndPasswordGiveTheKnownHash) {
    const std::string salt = "00112233445566778899aabbccddeeff";
    const std::string expected =
        "$sha256$00112233445566778899aabbccddeeff$63f5ac5ce028001a3cac39837fc0208e8e78f9a5b12536f7854cd8fc73fd15c4";
    EXPECT_EQ(expected, HashFunctionPassword("Open Sesame", salt));
    EXPECT_TRUE(FunctionPasswordMatches(expected, "Open Sesame"));
    EXPECT_FALSE(FunctionPasswordMatches(expected, "Open Sesame "));
}
