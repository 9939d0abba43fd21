#pragma once
// A small, strict XML reader for job files: it accepts only well-formed XML
// whose bytes are valid in the encoding the declaration names (no declaration:
// UTF-8), refuses any document type declaration, and gives back the element
// tree with references resolved. Text stays in the document's own encoding.
#include <string>
#include <utility>
#include <vector>

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // character data directly inside, joined
    std::vector<XmlElement> children;

    // Value of the attribute, empty when absent.
    std::string Attribute(const std::string& attributeName) const;
    // First direct child of that name, or null.
    const XmlElement* Child(const std::string& childName) const;
    // Text of the first direct child of that name, empty when absent.
    std::string ChildText(const std::string& childName) const;
};

struct JobDocument {
    XmlElement root;
    std::string encoding;  // as declared, lower case; "utf-8" when undeclared
};

// True and `document` filled when `bytes` is a well-formed document; false
// with `error` telling why otherwise.
bool ParseJobDocument(const std::string& bytes, JobDocument& document, std::string& error);
