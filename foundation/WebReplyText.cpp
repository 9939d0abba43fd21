/*
 * Checks that a reply begins like XML and brings it to the ANSI code page. A byte order mark and
 * leading blanks are dropped first, so the declaration is looked for at the start of what remains.
 */
#include "foundation/WebReplyText.h"

#include "foundation/TextCase.h"
#include "foundation/TextEncoding.h"

#include <windows.h>

namespace {

const char kUtf8Bom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named in the XML declaration; "" without one.
std::string DeclaredEncoding(const std::string& body) {
    if (body.compare(0, 5, "<?xml") != 0) return std::string();
    const std::string declaration = body.substr(0, body.find("?>"));
    const size_t name = declaration.find("encoding");
    if (name == std::string::npos) return std::string();
    size_t start = declaration.find_first_of("\"'", name);
    if (start == std::string::npos) return std::string();
    // The closing quote must be the same kind as the opening one: encoding='utf-8' gives utf-8.
    const size_t end = declaration.find(declaration[start], start + 1);
    if (end == std::string::npos) return std::string();
    return declaration.substr(start + 1, end - start - 1);
}

}  // namespace

bool ReplyToXmlText(const std::string& body, std::string& text) {
    text.clear();
    const bool bom = body.compare(0, 3, kUtf8Bom) == 0;
    size_t start = bom ? 3 : 0;
    while (start < body.size() && IsBlank(body[start])) ++start;
    // A path never begins with "<": such a reply is always parsed as text.
    if (start >= body.size() || body[start] != '<') return false;
    const std::string document = body.substr(start);
    const std::string encoding = DeclaredEncoding(document);
    // A byte order mark outweighs the declaration: with one, the body is decoded as UTF-8 even if
    // another encoding is named.
    const bool utf8 = bom || encoding.empty() || EqualsNoCase(encoding, "utf-8") || EqualsNoCase(encoding, "utf8");
    text = utf8 ? Utf8ToAnsi(document) : document;
    // Utf8ToAnsi answers an empty text when it cannot convert, which is reported as failure here.
    return !text.empty();
}
