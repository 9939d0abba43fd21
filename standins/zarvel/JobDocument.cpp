/*
 * Parses an XML job document from bytes into a tree of XmlElement, which callers then search by
 * name. ParseJobDocument reads the declaration to learn the encoding, checks the bytes against it,
 * and hands the rest to Parser. There Element and Content call each other once per nesting level,
 * moving one shared position forward. The first failure is kept with its byte position and stops
 * the parse. Text stays in the document's own encoding and is not converted.
 */
#include "standins/zarvel/JobDocument.h"

#include <cctype>
#include <cstdlib>

// The name must match exactly, including case. An absent attribute and an empty one both give an
// empty string.
std::string XmlElement::Attribute(const std::string& attributeName) const {
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName) return attribute.second;
    return std::string();
}

// Looks at direct children only and returns the first match. The pointer refers into this
// element's own list, so it is good only while that list is unchanged.
const XmlElement* XmlElement::Child(const std::string& childName) const {
    for (const auto& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

std::string XmlElement::ChildText(const std::string& childName) const {
    const XmlElement* child = Child(childName);
    return child ? child->text : std::string();
}

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The ranges leave out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
bool IsLegalCodePoint(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool ValidUtf8(const std::string& bytes, std::string& error) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte tells how many continuation bytes follow. For C3 A9, C3 gives 1, A9 passes
        // the 10xxxxxx test below, and `i` moves on by 2.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // C0 and C1 could only start a two-byte form of a character that fits in one byte.
        if (extra < 0 || (extra == 1 && c < 0xC2)) {
            error = "byte not valid in UTF-8";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the input is
            // refused without reading past it.
            if (i + k >= bytes.size() || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                error = "byte not valid in UTF-8";
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

bool ValidWindows1252(const std::string& bytes, std::string& error) {
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        // These five byte values have no character assigned in windows-1252.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
            error = "byte not defined in windows-1252";
            return false;
        }
    }
    return true;
}

// Recursive-descent parser over one string. It holds a reference, so the string must outlive the
// parser. Methods that consume input expect the position to be at their opening characters and
// leave it just after what they read. Fail only records the error, so a caller has to return or
// test m_ok before it goes on.
class Parser {
public:
    Parser(const std::string& bytes, bool utf8) : m_s(bytes), m_utf8(utf8) {}

    bool Document(XmlElement& root, std::string& error) {
        SkipMisc();
        // With no document type there are no custom entities, so Reference needs to know just the
        // five built-in ones.
        if (m_ok && StartsWith("<!DOCTYPE")) Fail("document type declarations are not accepted");
        if (m_ok && !(Peek() == '<')) Fail("no root element");
        if (m_ok) Element(root);
        if (m_ok) SkipMisc();
        if (m_ok && m_pos != m_s.size()) Fail("content after the root element");
        error = m_error;
        return m_ok;
    }

    size_t Position() const { return m_pos; }

private:
    // Returns a zero character past the end, which no syntax test accepts. A zero byte in the
    // input looks the same, so loops use AtEnd to tell the two apart.
    char Peek(size_t ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : '\0'; }
    bool AtEnd() const { return m_pos >= m_s.size(); }
    bool StartsWith(const char* text) const { return m_s.compare(m_pos, std::char_traits<char>::length(text), text) == 0; }
    void Fail(const std::string& why) {
        // Only the first failure sets the message; later ones, met while the calls unwind, do not
        // overwrite it.
        if (m_ok) m_error = why + " at byte " + std::to_string(m_pos);
        m_ok = false;
    }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) ++m_pos;
    }
    static bool IsNameStart(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 letter stays whole
        // without being decoded.
        return std::isalpha(u) || c == '_' || c == ':' || u >= 0x80;
    }
    static bool IsNameChar(char c) {
        return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    }
    bool CheckChar(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') {
            Fail("control character");
            return false;
        }
        return true;
    }

    std::string Name() {
        if (!IsNameStart(Peek())) {
            Fail("name expected");
            return std::string();
        }
        size_t start = m_pos;
        while (!AtEnd() && IsNameChar(Peek())) ++m_pos;
        return m_s.substr(start, m_pos - start);
    }

    // Writes a code point in the document's encoding. For 0xE9, UTF-8 output is C3 (C0 | 3) and A9
    // (80 | 29), while a single-byte document gets the one byte E9.
    void AppendCodePoint(unsigned long c, std::string& out) {
        if (m_utf8) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        } else {
            // In single-byte documents a reference to 80 through 9F, or to anything above FF,
            // becomes a question mark instead of an error.
            out += (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) ? static_cast<char>(c) : '?';
        }
    }

    // At '&': one entity or character reference into `out`.
    void Reference(std::string& out) {
        size_t semicolon = m_s.find(';', m_pos);
        // Limits the body to 11 characters, so a stray '&' does not pair up with a semicolon far
        // away in the text.
        if (semicolon == std::string::npos || semicolon - m_pos > 12) {
            Fail("unterminated reference");
            return;
        }
        std::string body = m_s.substr(m_pos + 1, semicolon - m_pos - 1);
        // Moved before the body is examined, so errors below give the position after the
        // reference.
        m_pos = semicolon + 1;
        if (body == "amp") out += '&';
        else if (body == "lt") out += '<';
        else if (body == "gt") out += '>';
        else if (body == "quot") out += '"';
        else if (body == "apos") out += '\'';
        else if (body.size() > 1 && body[0] == '#') {
            bool hex = body[1] == 'x';
            std::string digits = body.substr(hex ? 2 : 1);
            if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
                Fail("bad character reference");
                return;
            }
            // The length limit still lets through numbers such as 9999999999. Where unsigned long
            // has 32 bits, strtoul returns its maximum, which the next check refuses.
            unsigned long c = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
            if (!IsLegalCodePoint(c)) {
                Fail("character reference to an illegal character");
                return;
            }
            AppendCodePoint(c, out);
        } else {
            Fail("unknown entity");
        }
    }

    void Comment() {  // at "<!--"
        // The search starts behind the four opening characters, so their dashes cannot serve as
        // the end of the comment too.
        size_t end = m_s.find("-->", m_pos + 4);
        if (end == std::string::npos) return Fail("unterminated comment");
        if (m_s.substr(m_pos + 4, end - m_pos - 4).find("--") != std::string::npos) return Fail("'--' in a comment");
        for (size_t i = m_pos; i < end; ++i)
            if (!CheckChar(m_s[i])) return;
        m_pos = end + 3;
    }

    void ProcessingInstruction() {  // at "<?"
        m_pos += 2;
        std::string target = Name();
        if (!m_ok) return;
        // ParseJobDocument has already cut off a proper declaration, so one met here stands in the
        // wrong place, for example after leading blanks.
        if (Lower(target) == "xml") return Fail("misplaced XML declaration");
        size_t end = m_s.find("?>", m_pos);
        if (end == std::string::npos) return Fail("unterminated processing instruction");
        m_pos = end + 2;
    }

    void SkipMisc() {
        while (m_ok) {
            SkipSpace();
            if (StartsWith("<!--")) Comment();
            else if (StartsWith("<?")) ProcessingInstruction();
            else break;
        }
    }

    // Reads the start tag and its attributes, then leaves the text, children and end tag to
    // Content. A tag ending in "/>" returns early, with no text or children.
    void Element(XmlElement& element) {  // at '<'
        ++m_pos;
        element.name = Name();
        if (!m_ok) return;
        for (;;) {
            // Noted before the blanks are skipped, and needed only if another attribute follows:
            // `<a b="1">` passes, `<a b="1"c="2">` does not.
            bool hadSpace = IsSpace(Peek());
            SkipSpace();
            if (StartsWith("/>")) {
                m_pos += 2;
                return;
            }
            if (Peek() == '>') {
                ++m_pos;
                break;
            }
            if (!hadSpace) return Fail("space expected between attributes");
            std::string name = Name();
            if (!m_ok) return;
            SkipSpace();
            if (Peek() != '=') return Fail("'=' expected");
            ++m_pos;
            SkipSpace();
            char quote = Peek();
            if (quote != '"' && quote != '\'') return Fail("quoted attribute value expected");
            ++m_pos;
            std::string value;
            while (m_ok && !AtEnd() && Peek() != quote) {
                char c = Peek();
                if (c == '<') return Fail("'<' in an attribute value");
                if (c == '&') {
                    // The decoded character goes straight into the value and is not scanned again,
                    // so &quot; does not end the value and &lt; is allowed.
                    Reference(value);
                    continue;
                }
                if (!CheckChar(c)) return;
                value += c;
                ++m_pos;
            }
            if (!m_ok) return;
            if (AtEnd()) return Fail("unterminated attribute value");
            ++m_pos;
            for (const auto& existing : element.attributes)
                if (existing.first == name) return Fail("attribute given twice");
            element.attributes.emplace_back(name, value);
        }
        Content(element);
    }

    // Reads up to and including the matching end tag. Text pieces are joined across child
    // elements, so `<a>x<b/>y</a>` has the text "xy" and does not record where the child stood.
    void Content(XmlElement& element) {
        while (m_ok) {
            if (AtEnd()) return Fail("element '" + element.name + "' not closed");
            char c = Peek();
            if (c == '<') {
                if (StartsWith("</")) {
                    m_pos += 2;
                    std::string name = Name();
                    if (!m_ok) return;
                    if (name != element.name) return Fail("'" + name + "' closes '" + element.name + "'");
                    SkipSpace();
                    if (Peek() != '>') return Fail("'>' expected");
                    ++m_pos;
                    return;
                }
                // Comments and CDATA also begin with "<!", so they must be tested before the
                // general "<!" case that refuses declarations.
                if (StartsWith("<!--")) {
                    Comment();
                } else if (StartsWith("<![CDATA[")) {
                    size_t end = m_s.find("]]>", m_pos + 9);
                    if (end == std::string::npos) return Fail("unterminated CDATA section");
                    for (size_t i = m_pos + 9; i < end; ++i)
                        if (!CheckChar(m_s[i])) return;
                    // Copied as it stands: '&' and '<' have no special meaning inside CDATA.
                    element.text += m_s.substr(m_pos + 9, end - m_pos - 9);
                    m_pos = end + 3;
                } else if (StartsWith("<?")) {
                    ProcessingInstruction();
                } else if (StartsWith("<!")) {
                    return Fail("markup declaration in content");
                } else {
                    element.children.emplace_back();
                    // The nested call adds only to the child's own list, so the reference to the
                    // last child holds until it returns.
                    Element(element.children.back());
                }
            } else if (c == '&') {
                Reference(element.text);
            } else {
                if (StartsWith("]]>")) return Fail("']]>' in text");
                if (!CheckChar(c)) return;
                element.text += c;
                ++m_pos;
            }
        }
    }

    const std::string& m_s;
    bool m_utf8;
    size_t m_pos = 0;
    bool m_ok = true;
    std::string m_error;
};

// Reads the declaration's pseudo-attributes; false on a malformed declaration.
bool ReadDeclaration(const std::string& bytes, size_t& end, std::string& encoding, std::string& error) {
    end = 0;
    encoding = "utf-8";
    // A blank must follow "<?xml", so "<?xml-stylesheet" is not taken for a declaration. Without a
    // declaration, `end` stays 0 and the encoding utf-8. The size test comes before bytes[5] is
    // read.
    if (bytes.compare(0, 5, "<?xml") != 0 || bytes.size() < 6 ||
        !(bytes[5] == ' ' || bytes[5] == '\t' || bytes[5] == '\r' || bytes[5] == '\n'))
        return true;
    size_t close = bytes.find("?>");
    if (close == std::string::npos) {
        error = "unterminated XML declaration";
        return false;
    }
    // For `<?xml version="1.0" encoding="UTF-8"?>` this is ` version="1.0" encoding="UTF-8"`; the
    // loop then takes one name and quoted value per round and stores the encoding as "utf-8".
    std::string body = bytes.substr(5, close - 5);
    end = close + 2;
    bool sawVersion = false;
    size_t i = 0;
    auto skip = [&] { while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\r' || body[i] == '\n')) ++i; };
    for (;;) {
        skip();
        if (i >= body.size()) break;
        size_t nameStart = i;
        while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
        std::string name = body.substr(nameStart, i - nameStart);
        skip();
        if (i >= body.size() || body[i] != '=') {
            error = "malformed XML declaration";
            return false;
        }
        ++i;
        skip();
        if (i >= body.size() || (body[i] != '"' && body[i] != '\'')) {
            error = "malformed XML declaration";
            return false;
        }
        char quote = body[i++];
        size_t valueEnd = body.find(quote, i);
        if (valueEnd == std::string::npos) {
            error = "malformed XML declaration";
            return false;
        }
        std::string value = body.substr(i, valueEnd - i);
        i = valueEnd + 1;
        if (name == "version") {
            if (value != "1.0") {
                error = "unsupported XML version";
                return false;
            }
            sawVersion = true;
        } else if (name == "encoding") {
            encoding = Lower(value);
        } else if (name != "standalone") {
            // A standalone entry is accepted and its value ignored.
            error = "unknown pseudo-attribute in the XML declaration";
            return false;
        }
    }
    if (!sawVersion) {
        error = "XML declaration without version";
        return false;
    }
    return true;
}

}  // namespace

bool ParseJobDocument(const std::string& bytes, JobDocument& document, std::string& error) {
    // Clears whatever an earlier parse left. After a failure the document may hold the part of the
    // tree read so far, so its content counts only when true is returned.
    document = JobDocument();
    error.clear();
    size_t declarationEnd = 0;
    std::string encoding;
    if (!ReadDeclaration(bytes, declarationEnd, encoding, error)) return false;
    bool utf8;
    if (encoding == "utf-8" || encoding == "us-ascii") {
        if (!ValidUtf8(bytes, error)) return false;
        utf8 = true;
    } else if (encoding == "windows-1252") {
        if (!ValidWindows1252(bytes, error)) return false;
        utf8 = false;
    } else if (encoding == "iso-8859-1") {
        // Every byte value maps to a character in iso-8859-1, so there is no byte check.
        utf8 = false;
    } else {
        error = "unsupported encoding '" + encoding + "'";
        return false;
    }
    document.encoding = encoding;
    std::string body = bytes.substr(declarationEnd);
    // `body` is a named local because the parser only refers to it. Error positions count from its
    // start, just after the declaration.
    Parser parser(body, utf8);
    return parser.Document(document.root, error);
}
