#pragma once
// Key scripts: text typed as it stands, with named keys in braces ("{f9}",
// "{alton}c{altoff}"). Turning a script into key steps is plain logic; the
// device sends the steps.
#include <string>
#include <vector>

enum class KeyKind { Tap, Press, Release, CapsLockOn, CapsLockOff, NumLockOn, NumLockOff };

struct KeyName {
    const char* name;  // lower case
    unsigned char virtualKey;
    KeyKind kind;
    bool extended;
    bool pause;  // pause KeyDelay ms after it
};

// The named keys in table order; the first row whose name begins with a
// braced text (any case) is the one used.
extern const KeyName kKeyNameTable[];
extern const int kKeyNameCount;
const KeyName* FindKeyName(const std::string& bracedText);

struct KeyStep {
    enum Type { Named, UnknownName, Character } type;
    const KeyName* key;        // Named
    unsigned char virtualKey;  // Character
    bool shift;                // Character: Shift held around the tap
};

// The steps of a script. A "{" without a later "}" ends the script there.
std::vector<KeyStep> ParseKeyScript(const std::string& script);

// The key (and Shift) that types a character: US layout for the printable
// punctuation, the upper-case code without Shift for everything else.
KeyStep CharacterStep(char c);
