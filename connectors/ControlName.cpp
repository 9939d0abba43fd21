/*
 * Splits a control name into its kind word and either a number or a child path, then derives the
 * kind from how the word begins.
 */
#include "connectors/ControlName.h"

#include <cctype>
#include <cstdlib>

namespace {

// Only the word is lowered, so the prefix must be given in lower case.
bool BeginsNoCase(const std::string& word, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= word.size() || std::tolower(static_cast<unsigned char>(word[i])) != prefix[i]) return false;
    return true;
}

ControlKind KindOf(const std::string& word) {
    static const struct {
        const char* prefix;
        ControlKind kind;
    } kKinds[] = {{"list", ControlKind::List},
                  {"check", ControlKind::Check},
                  {"button", ControlKind::Button},
                  {"combo", ControlKind::Combo}};
    // A word that matches no prefix, such as "Edit" or an empty one, counts as Text.
    for (const auto& k : kKinds)
        if (BeginsNoCase(word, k.prefix)) return k.kind;
    return ControlKind::Text;
}

}  // namespace

ControlName ParseControlName(const std::string& name) {
    ControlName result;
    const size_t hash = name.find('#');
    const size_t digit = name.find_first_of("0123456789");
    // "#" marks a path only ahead of the first digit: "Edit#1;2" is a path, "Edit5#1" is
    // identifier 5. "Edit#" is valid with an empty path.
    if (hash != std::string::npos && (digit == std::string::npos || hash < digit)) {
        result.byPath = true;
        result.kindWord = name.substr(0, hash);
        result.path = name.substr(hash + 1);
    } else {
        if (digit == std::string::npos) return result;
        result.kindWord = name.substr(0, digit);
        result.id = std::atoi(name.c_str() + digit);
    }
    result.kind = KindOf(result.kindWord);
    result.valid = true;
    return result;
}
