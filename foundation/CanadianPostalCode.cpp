/*
 * Drops blanks and hyphens, then upper-cases the rest; length and letter-digit pattern are not
 * checked.
 */
#include "foundation/CanadianPostalCode.h"

#include "foundation/TextCase.h"

std::string CanadianPostalCode(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '-') compact += c;
    return UpperCase(compact);
}
