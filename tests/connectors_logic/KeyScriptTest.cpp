// Key scripts turned into key steps: named keys by the beginning of their
// name, characters by the US layout, and where a script ends.
#include "connectors/KeyScript.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Writes the steps as one line that the cases can compare: a named key in braces, "?" for an
// unknown name, otherwise the virtual key as a number with "+" in front when Shift is held. "!"
// thus reads "+49", Shift with the 1 key.
std::string Describe(const std::vector<KeyStep>& steps) {
    std::string text;
    for (const KeyStep& step : steps) {
        if (!text.empty()) text += ' ';
        if (step.type == KeyStep::UnknownName) text += "?";
        else if (step.type == KeyStep::Named) text += std::string("{") + step.key->name + "}";
        else text += (step.shift ? "+" : "") + std::to_string(step.virtualKey);
    }
    return text;
}

TEST(KeyScriptTest, TableHasEveryNamedKey) {
    // Pins the size of the table, so a key added or removed must be counted here as well.
    EXPECT_EQ(86, kKeyNameCount);
    const KeyName* enter = FindKeyName("enter");
    ASSERT_NE(nullptr, enter);
    EXPECT_EQ(VK_RETURN, enter->virtualKey);
    EXPECT_TRUE(enter->pause);
    EXPECT_EQ(VK_F24, FindKeyName("F24")->virtualKey);
    EXPECT_EQ(VK_NUMPAD7, FindKeyName("keypad 7")->virtualKey);
    // On Windows the extended flag tells apart keys that share a virtual key, such as Enter and
    // the keypad's Enter, or Home and the keypad's Home. A wrong flag would send the other key of
    // the pair.
    EXPECT_TRUE(FindKeyName("keypad /")->extended);
    EXPECT_FALSE(FindKeyName("keypad *")->extended);
    EXPECT_TRUE(FindKeyName("keypad enter")->extended);
    EXPECT_FALSE(FindKeyName("keypad home")->extended);
    EXPECT_TRUE(FindKeyName("home")->extended);
    EXPECT_TRUE(FindKeyName("numlock on")->extended);
    // The kind separates a key that is held or let go from a plain stroke, which is what lets
    // "{alton}c{altoff}" type Alt+C.
    EXPECT_EQ(KeyKind::Press, FindKeyName("alton")->kind);
    EXPECT_EQ(KeyKind::Release, FindKeyName("shiftoff")->kind);
    EXPECT_EQ(KeyKind::CapsLockOff, FindKeyName("capslock off")->kind);
}

// The braced text must be the beginning of a name, in either case, and not the other way round:
// "pg" finds pgup, "enterx" finds nothing. Where several names begin alike, these cases fix which
// one answers: "e" is enter although esc fits too, "f1" is not f10, and an empty text gives ctrl.
TEST(KeyScriptTest, NamedKeysMatchByTheBeginningOfTheirName) {
    const struct {
        const char* braced;
        const char* name;  // null: no row
    } cases[] = {
        {"f9", "f9"},     {"F9", "f9"},         {"f1", "f1"},       {"f10", "f10"},   {"e", "enter"},
        {"", "ctrl"},     {"esc", "esc"},       {"escape", "escape"}, {"ALT", "alt"}, {"lalt", "lalt"},
        {"pg", "pgup"},   {"keypad p", "keypad pageup"}, {"nosuchkey", nullptr}, {"f25", nullptr},
        {"enterx", nullptr},
    };
    for (const auto& c : cases) {
        const KeyName* key = FindKeyName(c.braced);
        if (!c.name) {
            EXPECT_EQ(nullptr, key) << c.braced;
        } else {
            ASSERT_NE(nullptr, key) << c.braced;
            EXPECT_STREQ(c.name, key->name) << c.braced;
        }
    }
}

// An unknown name takes up a step and the script goes on, so "{nosuchkey}x" still types x. A brace
// that is never closed ends the script but keeps the steps before it, while a lone "}" is an
// ordinary character. Letters give the same step in either case, without Shift.
TEST(KeyScriptTest, ScriptsBecomeSteps) {
    const struct {
        const char* script;
        std::string steps;
    } cases[] = {
        {"{f9}", "{f9}"},
        {"{F9}", "{f9}"},
        {"{f5}{f5}{enter}", "{f5} {f5} {enter}"},
        {"{alton}c{altoff}", "{alton} 67 {altoff}"},
        {"{nosuchkey}x", "? 88"},
        {"ab{f9", "65 66"},
        {"AB", "65 66"},
        {"12.5", "49 50 190 53"},
        {"a b", "65 32 66"},
        {"!", "+49"},
        {"-_", "189 +189"},
        {"a}b", "65 +221 66"},
        {"", ""},
        {"{", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.steps, Describe(ParseKeyScript(c.script))) << c.script;
}

// Characters on one key differ only in Shift: "=" and "+" are both VK_OEM_PLUS, and "2" and "@"
// share the 2 key.
TEST(KeyScriptTest, PunctuationFollowsTheUsLayout) {
    const struct {
        char c;
        unsigned char vk;
        bool shift;
    } cases[] = {
        {'"', VK_OEM_7, true},  {'\'', VK_OEM_7, false}, {'(', '9', true},        {',', VK_OEM_COMMA, false},
        {'/', VK_OEM_2, false}, {':', VK_OEM_1, true},   {'@', '2', true},        {'[', VK_OEM_4, false},
        {'\\', VK_OEM_5, false}, {'`', VK_OEM_3, false},  {'|', VK_OEM_5, true},   {'~', VK_OEM_3, true},
        {'=', VK_OEM_PLUS, false}, {'+', VK_OEM_PLUS, true}, {'?', VK_OEM_2, true}, {'#', '3', true},
    };
    for (const auto& c : cases) {
        const KeyStep step = CharacterStep(c.c);
        EXPECT_EQ(c.vk, step.virtualKey) << c.c;
        EXPECT_EQ(c.shift, step.shift) << c.c;
    }
    EXPECT_EQ(VK_RETURN, CharacterStep('\r').virtualKey);
    // Virtual keys of letters equal their capital ASCII codes, so a small z must be raised to 'Z'.
    EXPECT_EQ('Z', CharacterStep('z').virtualKey);
}

}  // namespace
