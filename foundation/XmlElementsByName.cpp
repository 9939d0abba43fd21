/*
 * Indexes a document's elements by name and answers for the nth of a name. Build takes a reference
 * on each node it keeps, and Clear, also run by the destructor and at the start of Build, gives
 * them back. The state tells an index not yet built from one whose walk failed.
 */
#include "foundation/XmlElementsByName.h"

#include "foundation/TextEncoding.h"
#include "framework/ComPtr.h"

#include <windows.h>
#include <msxml2.h>

namespace {

std::string TextOf(BSTR text) { return Narrow(text, text ? SysStringLen(text) : 0); }

// ASCII letters only, so a name with accented letters is not plain and is left out of the index.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

XmlElementsByName::~XmlElementsByName() { Clear(); }

void XmlElementsByName::Clear() {
    for (auto& entry : m_elements)
        for (IXMLDOMNode* node : entry.second) node->Release();
    m_elements.clear();
    m_state = State::Empty;
}

bool XmlElementsByName::IsPlainName(const std::string& name) {
    if (name.empty() || !IsNameStart(name[0])) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

bool XmlElementsByName::Build(IXMLDOMNodeList* everyElement) {
    Clear();
    // Set before the work, so an early return leaves the index marked as failed, not empty.
    m_state = State::Failed;
    long length = 0;
    if (!everyElement || FAILED(everyElement->get_length(&length))) return false;
    for (long i = 0; i < length; ++i) {
        fw::ComPtr<IXMLDOMNode> node;
        BSTR space = nullptr, name = nullptr;
        const bool read = SUCCEEDED(everyElement->get_item(i, node.out())) && node &&
                          SUCCEEDED(node->get_namespaceURI(&space)) && SUCCEEDED(node->get_nodeName(&name));
        // A name test without a prefix selects only elements in no namespace.
        const bool inNoNamespace = !space || SysStringLen(space) == 0;
        // Copied before the strings are freed; both are freed on the failure path too, where
        // either may be null.
        const std::string key = TextOf(name);
        SysFreeString(space);
        SysFreeString(name);
        if (!read) {
            Clear();
            m_state = State::Failed;
            return false;
        }
        if (!inNoNamespace || !IsPlainName(key)) continue;
        // This reference belongs to the map and outlives the local pointer; Clear releases it.
        node.get()->AddRef();
        m_elements[key].push_back(node.get());
    }
    m_state = State::Built;
    return true;
}

IXMLDOMNode* XmlElementsByName::Find(const std::string& name, int n) const {
    auto found = m_elements.find(name);
    if (found == m_elements.end() || n < 1 || static_cast<size_t>(n) > found->second.size()) return nullptr;
    // n counts from 1, so n = 1 gives index 0. The pointer is lent without a new reference and
    // ends with Clear, Build or the destructor.
    return found->second[n - 1];
}
