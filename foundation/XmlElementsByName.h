#pragma once
// A loaded document's elements by name, in document order, found in one walk:
// a tag query is then a lookup, not an XPath run over the whole document (an
// exchange document is asked for some 160 tags, most of them absent).
#include <map>
#include <string>
#include <vector>

struct IXMLDOMNodeList;
struct IXMLDOMNode;

class XmlElementsByName {
public:
    XmlElementsByName() = default;
    ~XmlElementsByName();
    XmlElementsByName(const XmlElementsByName&) = delete;
    XmlElementsByName& operator=(const XmlElementsByName&) = delete;

    // Forget the document: the next Ready walks it again.
    void Clear();
    bool IsBuilt() const { return m_state == State::Built; }
    bool HasFailed() const { return m_state == State::Failed; }
    // Indexes every element of the document, as "//*" lists them. False when
    // the walk failed; the caller then asks the parser itself until Clear.
    bool Build(IXMLDOMNodeList* everyElement);
    // The nth (from 1) element of that name outside any namespace, the one
    // "(//name)[n]" selects; null when there is none.
    IXMLDOMNode* Find(const std::string& name, int n) const;

    // A name an XPath name test reads as just that name (no axis, prefix,
    // predicate or wildcard), so a lookup answers what the XPath would.
    static bool IsPlainName(const std::string& name);

private:
    enum class State { Empty, Built, Failed };
    State m_state = State::Empty;
    std::map<std::string, std::vector<IXMLDOMNode*>> m_elements;  // each holds a reference
};
