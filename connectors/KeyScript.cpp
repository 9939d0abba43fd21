/*
 * Turns a key script into a list of steps without sending any key. ParseKeyScript walks the text
 * once: a braced name is looked up in the key table, and a character outside braces becomes a key
 * code with or without Shift. Named steps point into the static table, so they stay valid for the
 * life of the program.
 */
#include "connectors/KeyScript.h"

#include <cctype>
#include <cstring>

namespace {

// Virtual-key codes, as the Windows keyboard defines them (kept here so the
// table stays plain data without windows.h).
enum : unsigned char {
    kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12, kPause = 0x13,
    kCapital = 0x14, kEscape = 0x1B, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25,
    kUp = 0x26, kRight = 0x27, kDown = 0x28, kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E, kNumpad0 = 0x60,
    kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F, kF1 = 0x70,
    kNumLock = 0x90, kScroll = 0x91, kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD,
    kOemPeriod = 0xBE, kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE,
};

// Fills a row for a key that is pressed and released; the other kinds are written out in the
// table.
#define TAP(name, vk, ext, pause) {name, vk, KeyKind::Tap, ext, pause}
// The number is joined to the name and added to the base code, so FKEY(12) is "f12" with code
// 0x7B.
#define FKEY(n) TAP("f" #n, static_cast<unsigned char>(kF1 + n - 1), false, true)
#define PAD(n) TAP("keypad " #n, static_cast<unsigned char>(kNumpad0 + n), false, true)

}  // namespace

// Order matters, because a lookup takes the first name that begins with the text: "f1" has to
// stand before "f10", and "ctrl" before "ctrlon". The extended flag separates keys that share a
// code: "home" has it and "keypad home" does not, while for Enter it is the keypad key that has
// it.
const KeyName kKeyNameTable[] = {
    TAP("ctrl", kControl, true, false), TAP("lctrl", kControl, false, false),
    TAP("alt", kMenu, true, false), TAP("lalt", kMenu, false, false),
    TAP("enter", kReturn, false, true), TAP("tab", kTab, false, true),
    TAP("esc", kEscape, false, true), TAP("escape", kEscape, false, true),
    TAP("backspace", kBack, false, true),
    TAP("insert", kInsert, true, true), TAP("delete", kDelete, true, true),
    TAP("home", kHome, true, true), TAP("end", kEnd, true, true),
    TAP("pageup", kPrior, true, true), TAP("pgup", kPrior, true, true),
    TAP("pagedown", kNext, true, true), TAP("pgdn", kNext, true, true),
    TAP("up", kUp, true, true), TAP("down", kDown, true, true),
    TAP("left", kLeft, true, true), TAP("right", kRight, true, true),
    FKEY(1), FKEY(2), FKEY(3), FKEY(4), FKEY(5), FKEY(6), FKEY(7), FKEY(8), FKEY(9), FKEY(10), FKEY(11), FKEY(12),
    FKEY(13), FKEY(14), FKEY(15), FKEY(16), FKEY(17), FKEY(18), FKEY(19), FKEY(20), FKEY(21), FKEY(22), FKEY(23),
    FKEY(24),
    TAP("print screen", kSnapshot, true, true), TAP("scroll lock", kScroll, false, true),
    TAP("pause", kPause, false, true),
    PAD(0), PAD(1), PAD(2), PAD(3), PAD(4), PAD(5), PAD(6), PAD(7), PAD(8), PAD(9),
    TAP("keypad .", kDecimal, false, true), TAP("keypad /", kDivide, true, true),
    TAP("keypad *", kMultiply, false, true), TAP("keypad -", kSubtract, false, true),
    TAP("keypad +", kAdd, false, true), TAP("keypad enter", kReturn, true, true),
    TAP("keypad up", kUp, false, true), TAP("keypad down", kDown, false, true),
    TAP("keypad left", kLeft, false, true), TAP("keypad right", kRight, false, true),
    TAP("keypad home", kHome, false, true), TAP("keypad end", kEnd, false, true),
    TAP("keypad pageup", kPrior, false, true), TAP("keypad pgup", kPrior, false, true),
    TAP("keypad pagedown", kNext, false, true), TAP("keypad pgdn", kNext, false, true),
    TAP("keypad insert", kInsert, false, true), TAP("keypad delete", kDelete, false, true),
    {"shifton", kShift, KeyKind::Press, false, false}, {"shiftoff", kShift, KeyKind::Release, false, false},
    {"ctrlon", kControl, KeyKind::Press, false, false}, {"ctrloff", kControl, KeyKind::Release, false, false},
    {"alton", kMenu, KeyKind::Press, false, false}, {"altoff", kMenu, KeyKind::Release, false, false},
    {"capslock on", kCapital, KeyKind::CapsLockOn, false, false},
    {"capslock off", kCapital, KeyKind::CapsLockOff, false, false},
    {"numlock on", kNumLock, KeyKind::NumLockOn, true, false},
    {"numlock off", kNumLock, KeyKind::NumLockOff, true, false},
};
#undef TAP
#undef FKEY
#undef PAD

const int kKeyNameCount = sizeof kKeyNameTable / sizeof kKeyNameTable[0];

const KeyName* FindKeyName(const std::string& bracedText) {
    for (const KeyName& row : kKeyNameTable) {
        // A text longer than the name cannot be its beginning; skipping it here also keeps the
        // loop below inside the name.
        if (bracedText.size() > std::strlen(row.name)) continue;
        bool same = true;
        // Only the given text is compared, so "page" finds "pageup" and "{shift}" finds "shifton",
        // which presses the key without releasing it. The names must stay in lower case, since
        // just the text is folded.
        for (size_t i = 0; i < bracedText.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(bracedText[i])) == row.name[i];
        if (same) return &row;
    }
    return nullptr;
}

// The digit and letter keys have their ASCII codes as virtual-key codes, so the table needs rows
// for punctuation alone. For example, "&" is the 7 key with Shift. There is no row for "{", which
// ParseKeyScript takes as the start of a name.
KeyStep CharacterStep(char c) {
    // Codes 33..47, 58..64, 91..96 and 124..126 on the US layout: key and Shift.
    static const struct {
        char c;
        unsigned char vk;
        bool shift;
    } kPunctuation[] = {
        {'!', '1', true},       {'"', kOem7, true},      {'#', '3', true},        {'$', '4', true},
        {'%', '5', true},       {'&', '7', true},        {'\'', kOem7, false},    {'(', '9', true},
        {')', '0', true},       {'*', '8', true},        {'+', kOemPlus, true},   {',', kOemComma, false},
        {'-', kOemMinus, false}, {'.', kOemPeriod, false}, {'/', kOem2, false},   {':', kOem1, true},
        {';', kOem1, false},    {'<', kOemComma, true},  {'=', kOemPlus, false},  {'>', kOemPeriod, true},
        {'?', kOem2, true},     {'@', '2', true},        {'[', kOem4, false},     {'\\', kOem5, false},
        {']', kOem6, false},    {'^', '6', true},        {'_', kOemMinus, true},  {'`', kOem3, false},
        {'|', kOem5, true},     {'}', kOem6, true},      {'~', kOem3, true},
    };
    for (const auto& p : kPunctuation)
        if (p.c == c) return KeyStep{KeyStep::Character, nullptr, p.vk, p.shift};
    // Both "a" and "A" give code 0x41 without Shift; a script that needs Shift held can use
    // {shifton} and {shiftoff}.
    return KeyStep{KeyStep::Character, nullptr, static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))),
                   false};
}

// "{alton}c{altoff}" gives three steps: the press of Alt, the character c and the release of Alt.
std::vector<KeyStep> ParseKeyScript(const std::string& script) {
    std::vector<KeyStep> steps;
    size_t i = 0;
    while (i < script.size()) {
        // A "}" outside braces is an ordinary character and gets typed.
        if (script[i] != '{') {
            steps.push_back(CharacterStep(script[i]));
            ++i;
            continue;
        }
        const size_t close = script.find('}', i + 1);
        // The steps collected so far are kept; the open brace and what follows it are dropped.
        if (close == std::string::npos) break;
        const KeyName* key = FindKeyName(script.substr(i + 1, close - i - 1));
        // An unknown name still yields a step, with a null key, so the type has to be checked
        // before the key is used.
        steps.push_back(KeyStep{key ? KeyStep::Named : KeyStep::UnknownName, key, 0, false});
        i = close + 1;
    }
    return steps;
}
