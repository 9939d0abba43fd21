/*
 * Parses the text first and converts only what parsed, else gives 0.
 */
#include "app/InsuredAmount.h"

#include "foundation/ParseAmount.h"

#include <cstdlib>

double InsuredAmount(const std::string& text) {
    const std::optional<std::string> amount = ParseAmount(text);
    return amount ? std::atof(amount->c_str()) : 0.0;
}
