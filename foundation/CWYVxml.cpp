/*
 * Wraps an MSXML document for reading and writing XML, with the last error kept as a code and a
 * text. Load parses a file or a string into the one document; RunQuery then serves tag, attribute
 * and XPath reads, using the elements indexed by name where it can and XPath otherwise. The
 * element builders use the same document to escape text, and those that go through MakeTextElement
 * replace what was loaded, so finish reading before building. Copies share the document and the
 * index but keep their own loaded flag and error. COM must be initialised on the thread before the
 * first use.
 */
#include "foundation/CWYVxml.h"

#include "foundation/TextEncoding.h"
#include "foundation/XmlElementsByName.h"
#include "framework/ComPtr.h"
#include "framework/Format.h"
#include "framework/OwnedHandle.h"
#include "framework/StageClock.h"

#include <windows.h>
#include <msxml2.h>

namespace {

// Not in the import libraries that come with the cross compiler.
const IID kIID_IXMLDOMDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Tried in this order; the first version that can be created is used, so the later ones matter
// only where 3.0 is not available.
const wchar_t* const kProgIds[] = {L"MSXML2.DOMDocument.3.0", L"MSXML2.DOMDocument.4.0", L"MSXML2.DOMDocument.5.0",
                                   L"MSXML2.DOMDocument.6.0"};

// Codes that go with these texts: 1 no objects, 2 not loaded, 3 file, 4 buffer, 5 COM error, 6 not
// found. Any other code comes from the parser itself, with its own reason.
const char kNoObjects[] = "Failed to load the MSXML objects.";
const char kNotLoaded[] = "Load() must be called first.";
const char kFileFailed[] = "Failed to load xml file.";
const char kBufferFailed[] = "Failed to load xml buffer.";
const char kQueryComError[] = "There was a COM error executing the query.";
const char kCreateComError[] = "There was a COM error creating the xml.";
const char kTagNotFound[] = "Tag not found in the xml document.";
const char kAttributeNotFound[] = "Tag and attribute not found in the xml document.";

// A BSTR owned for one call.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::string& text) {
        std::wstring wide = Widen(text);
        value_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    }
    ~Bstr() { SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return value_; }
    // For calls that return a BSTR through a pointer: the old string is freed first, since the
    // callee overwrites the pointer without freeing it.
    BSTR* out() {
        SysFreeString(value_);
        value_ = nullptr;
        return &value_;
    }
    std::string str() const { return Narrow(value_, value_ ? SysStringLen(value_) : 0); }

private:
    BSTR value_ = nullptr;
};

// A string VARIANT that frees itself.
class StringVariant {
public:
    explicit StringVariant(const std::string& text) {
        VariantInit(&value_);
        std::wstring wide = Widen(text);
        value_.vt = VT_BSTR;
        value_.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    }
    ~StringVariant() { VariantClear(&value_); }
    StringVariant(const StringVariant&) = delete;
    StringVariant& operator=(const StringVariant&) = delete;
    const VARIANT& get() const { return value_; }

private:
    VARIANT value_;
};

HRESULT SetProperty(IXMLDOMDocument2* document, const wchar_t* name, const VARIANT& value) {
    BSTR property = SysAllocString(name);
    HRESULT result = document->setProperty(property, value);
    SysFreeString(property);
    return result;
}

// Text from files and peers may carry a DTD whose entities reach for other
// files or hosts: refuse DTDs where the parser knows how, never resolve.
void PrepareForOutsideText(IXMLDOMDocument2* document) {
    // Synchronous, so that load returns with parsing finished and its result is final.
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    VARIANT prohibit;
    VariantInit(&prohibit);
    prohibit.vt = VT_BOOL;
    prohibit.boolVal = VARIANT_TRUE;
    SetProperty(document, L"ProhibitDTD", prohibit);  // older parsers lack it
}

// A new element of the document with the attributes set in list order.
bool BuildElement(IXMLDOMDocument2* document, const std::string& name, const std::vector<std::string>& names,
                  const std::vector<std::string>& values, IXMLDOMElement** element) {
    Bstr tagName(name);
    // The element belongs to the document but is not inserted into its tree, so the loaded content
    // stays as it was.
    if (FAILED(document->createElement(tagName.get(), element)) || !*element) return false;
    for (size_t i = 0; i < names.size(); ++i) {
        Bstr attributeName(names[i]);
        // Names without a value get an empty one: names a and b with the single value 1 give a="1"
        // b="". Surplus values are ignored.
        StringVariant value(i < values.size() ? values[i] : std::string());
        if (FAILED((*element)->setAttribute(attributeName.get(), value.get()))) return false;
    }
    return true;
}

bool HasDoctype(IXMLDOMDocument2* document) {
    fw::ComPtr<IXMLDOMDocumentType> doctype;
    // A document without a DOCTYPE still answers with a success code and a null pointer, so both
    // have to be tested.
    return SUCCEEDED(document->get_doctype(doctype.out())) && doctype;
}

// NotAFile makes Load treat its argument as XML text; Failed means the file was opened but could
// not be taken in, and Load reports that instead of parsing the name.
enum class FileRead { NotAFile, Failed, Read };

// The whole file as a stream for the parser. Read here, the parser opens no
// URL: a document loaded by its name goes through a URL moniker, which under
// Wine makes and destroys a window at every load.
// With `remove`, the file goes when this open closes (one open instead of a
// read and a delete, which under Wine cost four times a read); a file that
// cannot be opened so is read as before and `removed` stays false.
FileRead ReadFileIntoStream(const std::string& path, bool remove, fw::ComPtr<IStream>& stream, bool& removed) {
    fw::UniqueHandle file;
    // The handle closes when this function returns, so once this open succeeds the file is gone
    // before Load parses it, and also when reading it fails.
    if (remove)
        file.reset(CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    removed = static_cast<bool>(file);
    if (!file)
        file.reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileRead::NotAFile;
    LARGE_INTEGER size{};
    const LONGLONG kLargest = 256LL * 1024 * 1024;
    // The limit also keeps the size within a DWORD for the cast below.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargest) return FileRead::Failed;
    const DWORD length = static_cast<DWORD>(size.QuadPart);
    // An empty file still needs a real block, as a movable block of size zero comes back already
    // discarded and cannot be locked.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length ? length : 1);
    if (!memory) return FileRead::Failed;
    void* bytes = GlobalLock(memory);
    DWORD read = 0;
    const bool whole = bytes && ReadFile(file.get(), bytes, length, &read, nullptr) && read == length;
    if (bytes) GlobalUnlock(memory);
    // With TRUE the stream frees the block at its last release; only when no stream was made is it
    // freed here.
    if (!whole || FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.out()))) {
        GlobalFree(memory);
        return FileRead::Failed;
    }
    ULARGE_INTEGER streamSize{};
    streamSize.QuadPart = length;
    stream.get()->SetSize(streamSize);  // the block may be larger than the file
    return FileRead::Read;
}

// An attribute node's value as written in name="value": entity references
// stay as they stand.
template <typename OnComError, typename OnNotFound>
std::string AttributeText(IXMLDOMNode* attributeNode, const std::string& name, OnComError comError,
                          OnNotFound notFound) {
    Bstr xml;
    if (FAILED(attributeNode->get_xml(xml.out()))) return comError();
    std::string text = xml.str();
    // Skips the name, the equals sign and the opening quote. For id="42" the text has 7 characters
    // and skip is 4, so substr takes 7 - 4 - 1 = 2 of them: 42.
    size_t skip = name.size() + 2;
    if (text.size() < skip + 1) return notFound();
    return text.substr(skip, text.size() - skip - 1);
}

// The named attribute of an element, as AttributeText gives it.
template <typename OnComError, typename OnNotFound>
std::string AttributeAsWritten(IXMLDOMNode* elementNode, const std::string& name, OnComError comError,
                               OnNotFound notFound) {
    fw::ComPtr<IXMLDOMElement> element;
    if (FAILED(elementNode->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.out()))) || !element)
        return comError();
    fw::ComPtr<IXMLDOMAttribute> attribute;
    Bstr attributeName(name);
    if (FAILED(element->getAttributeNode(attributeName.get(), attribute.out()))) return comError();
    if (!attribute) return notFound();
    return AttributeText(attribute.get(), name, comError, notFound);
}

// An element's text, or its whole XML when it holds several nodes.
HRESULT NodeValue(IXMLDOMNode* node, std::string& value) {
    fw::ComPtr<IXMLDOMNodeList> children;
    long count = 0;
    HRESULT result = node->get_childNodes(children.out());
    if (FAILED(result)) return result;
    if (children && FAILED(result = children->get_length(&count))) return result;
    Bstr text;
    // Up to one child node gives the bare text, so an element a holding only an element b with
    // text 5 reads as 5. Two or more children give the node's XML, its own tags included.
    result = count <= 1 ? node->get_text(text.out()) : node->get_xml(text.out());
    if (FAILED(result)) return result;
    value = text.str();
    return S_OK;
}

}  // namespace

CWYVxml::CWYVxml() = default;

// The document is made at the first use, not with the wrapper: many wrappers
// (the screen's, the label program's) are built at start-up and used later,
// and MSXML is a large library to load before the screen shows.
void CWYVxml::CreateDocument() const {
    if (m_created) return;
    // Set before the attempts: a failed creation is not tried again, and later calls report code 1
    // through CheckReady.
    m_created = true;
    for (const wchar_t* progId : kProgIds) {
        CLSID clsid;
        if (FAILED(CLSIDFromProgID(progId, &clsid))) continue;
        if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, kIID_IXMLDOMDocument2,
                                       reinterpret_cast<void**>(&m_document))) &&
            m_document) {
            m_objectsAvailable = 1;
            m_elementsByName = std::make_shared<XmlElementsByName>();
            return;
        }
        m_document = nullptr;
    }
}

CWYVxml::CWYVxml(const CWYVxml& other) { *this = other; }

// Each wrapper holds one counted reference. A later Load through either one changes the document
// and clears the index for both, so treat a copy as a second handle and not as a snapshot.
CWYVxml& CWYVxml::operator=(const CWYVxml& other) {
    if (this == &other) return *this;
    other.CreateDocument();  // a copy shares the one document
    if (other.m_document) other.m_document->AddRef();
    if (m_document) m_document->Release();
    m_document = other.m_document;
    m_elementsByName = other.m_elementsByName;
    // Keeps CreateDocument from making a second document, or from retrying where the source found
    // no MSXML.
    m_created = true;
    m_objectsAvailable = other.m_objectsAvailable;
    m_loaded = other.m_loaded;
    m_errorCode = other.m_errorCode;
    m_errorText = other.m_errorText;
    return *this;
}

CWYVxml::~CWYVxml() {
    if (m_document) m_document->Release();
}

void CWYVxml::ClearError() {
    m_errorCode = 0;
    m_errorText.clear();
}

void CWYVxml::SetError(int code, const std::string& text) {
    m_errorCode = code;
    m_errorText = text;
}

// Gate of the queries and builders: makes the document on first use and records why it is not
// usable. Without MSXML the answer is code 1 even when a load is also missing.
bool CWYVxml::CheckReady(bool needLoaded) {
    CreateDocument();
    if (!m_objectsAvailable) {
        SetError(1, kNoObjects);
        return false;
    }
    if (needLoaded && !m_loaded) {
        SetError(2, kNotLoaded);
        return false;
    }
    return true;
}

bool CWYVxml::Load(const std::string& fileOrText, AfterLoad after) {
    fw::StageTimer stage("document read");
    ClearError();
    // Dropped first, so that a load that fails at any later step leaves no old content readable.
    // The name index is cleared below for the same reason: its elements belong to the previous
    // content.
    m_loaded = 0;
    m_fileRemoved = false;
    if (!CheckReady(false)) return false;
    m_elementsByName->Clear();

    fw::ComPtr<IStream> stream;
    const FileRead read = ReadFileIntoStream(fileOrText, after == AfterLoad::RemoveFile, stream, m_fileRemoved);
    const bool isFile = read != FileRead::NotAFile;
    if (read == FileRead::Failed) {
        SetError(3, kFileFailed);
        return false;
    }
    PrepareForOutsideText(m_document);
    VARIANT_BOOL parsed = VARIANT_FALSE;
    HRESULT result;
    if (isFile) {
        VARIANT source;
        VariantInit(&source);
        source.vt = VT_UNKNOWN;
        // Borrowed from the ComPtr without AddRef, so this VARIANT must not be cleared.
        source.punkVal = stream.get();
        result = m_document->load(source, &parsed);
    } else {
        Bstr text(fileOrText);
        result = m_document->loadXML(text.get(), &parsed);
    }
    // Malformed XML does not land here: the parser then answers S_FALSE with parsed false, and the
    // details are fetched further down.
    if (FAILED(result)) {
        SetError(isFile ? 3 : 4, isFile ? kFileFailed : kBufferFailed);
        return false;
    }
    m_loaded = parsed == VARIANT_TRUE ? 1 : 0;
    if (m_loaded && HasDoctype(m_document)) {
        // Parsers that ignore ProhibitDTD still must not hand such a document on.
        m_loaded = 0;
        SetError(isFile ? 3 : 4, isFile ? kFileFailed : kBufferFailed);
        return false;
    }
    if (!m_loaded) {
        fw::ComPtr<IXMLDOMParseError> parseError;
        long code = 0;
        Bstr reason;
        if (SUCCEEDED(m_document->get_parseError(parseError.out())) && parseError) {
            parseError->get_errorCode(&code);
            parseError->get_reason(reason.out());
        }
        // A failed load must never read as success to the caller.
        if (code == 0)
            SetError(isFile ? 3 : 4, isFile ? kFileFailed : kBufferFailed);
        else
            SetError(static_cast<int>(code), reason.str());
    }
    return m_loaded != 0;
}

std::string CWYVxml::RunQuery(Query kind, const std::string& expression, int n, const std::string& attribute) {
    ClearError();
    if (!CheckReady(true)) return std::string();

    // A missing tag and a COM error both read as "" with no error for tags.
    auto comError = [&]() {
        if (kind != TagQuery) SetError(5, kQueryComError);
        return std::string();
    };
    auto notFound = [&]() {
        if (kind == XPathQuery) SetError(6, kTagNotFound);
        if (kind == AttributeQuery) SetError(6, kAttributeNotFound);
        return std::string();
    };

    std::string value;
    // A plain name (and attribute) is looked up in the elements walked at
    // load; "xmlns" is a declaration to the DOM but no attribute to XPath.
    const bool plainAttribute =
        kind == AttributeQuery && XmlElementsByName::IsPlainName(attribute) && attribute != "xmlns";
    // Once the index is ready its answer is final: a tag it does not hold is reported as not found
    // without asking XPath.
    if ((kind == TagQuery || plainAttribute) && XmlElementsByName::IsPlainName(expression) &&
        ElementsByNameReady()) {
        IXMLDOMNode* node = m_elementsByName->Find(expression, n);
        if (!node) return notFound();
        if (kind == AttributeQuery) return AttributeAsWritten(node, attribute, comError, notFound);
        if (FAILED(NodeValue(node, value))) return comError();
        return value;
    }

    StringVariant xpath("XPath");
    // MSXML 3.0 starts with the older XSL pattern language, so XPath is selected before each
    // query. The leading :: reaches the helper above, which the member SetProperty would hide.
    if (FAILED(::SetProperty(m_document, L"SelectionLanguage", xpath.get()))) return comError();

    std::string query = expression;
    // The parentheses make n count over the whole document: (//item)[2] is its second item,
    // whereas //item[2] would be the second within each parent.
    if (kind == TagQuery) query = fw::Format("(//%s)[%d]", expression.c_str(), n);
    if (kind == AttributeQuery) query = fw::Format("(//%s)[%d]/@%s", expression.c_str(), n, attribute.c_str());

    fw::ComPtr<IXMLDOMNodeList> nodes;
    Bstr queryText(query);
    if (FAILED(m_document->selectNodes(queryText.get(), nodes.out()))) return comError();
    if (!nodes) return notFound();
    long length = 0;
    if (FAILED(nodes->get_length(&length))) return comError();
    // Tag and attribute expressions already carry the position, so their list holds at most one
    // node, at index 0. For a free expression n is applied here; n = 0 gives -1 and counts as not
    // found.
    long index = kind == XPathQuery ? n - 1 : 0;
    if (index < 0 || index >= length) return notFound();
    fw::ComPtr<IXMLDOMNode> node;
    if (FAILED(nodes->get_item(index, node.out()))) return comError();
    if (!node) return notFound();

    if (kind == AttributeQuery) return AttributeText(node.get(), attribute, comError, notFound);
    if (FAILED(NodeValue(node.get(), value))) return comError();
    return value;
}

// The document's elements walked once per load, for tag queries.
bool CWYVxml::ElementsByNameReady() {
    // The walk happens at the first name query after a load. A failed one is remembered so that it
    // is not repeated, and RunQuery falls through to XPath.
    if (m_elementsByName->IsBuilt()) return true;
    if (m_elementsByName->HasFailed()) return false;
    StringVariant xpath("XPath");
    fw::ComPtr<IXMLDOMNodeList> nodes;
    Bstr everyElement("//*");
    if (FAILED(::SetProperty(m_document, L"SelectionLanguage", xpath.get())) ||
        FAILED(m_document->selectNodes(everyElement.get(), nodes.out())))
        nodes.reset();
    return m_elementsByName->Build(nodes.get());
}

std::string CWYVxml::GetTagText(const std::string& tag, int n) {
    return RunQuery(TagQuery, tag, n, std::string());
}

std::string CWYVxml::GetXPathText(const std::string& xpath, int n) {
    return RunQuery(XPathQuery, xpath, n, std::string());
}

std::string CWYVxml::GetAttribute(const std::string& tag, const std::string& attribute, int n) {
    return RunQuery(AttributeQuery, tag, n, attribute);
}

// Answers -1 on failure and 0 for a valid expression that matches nothing; the latter sets no
// error.
int CWYVxml::CountNodes(const std::string& xpath) {
    ClearError();
    if (!CheckReady(true)) return -1;
    StringVariant language("XPath");
    fw::ComPtr<IXMLDOMNodeList> nodes;
    Bstr query(xpath);
    long length = 0;
    if (FAILED(::SetProperty(m_document, L"SelectionLanguage", language.get())) ||
        FAILED(m_document->selectNodes(query.get(), nodes.out())) || (nodes && FAILED(nodes->get_length(&length)))) {
        SetError(5, kQueryComError);
        return -1;
    }
    if (!nodes) {
        SetError(6, kTagNotFound);
        return -1;
    }
    return static_cast<int>(length);
}

// One-step form: each call parses anew and leaves the document loaded for further reads. When the
// load fails, its error stays to be read.
std::string CWYVxml::GetTagText(const std::string& fileOrText, const std::string& tag, int n) {
    return Load(fileOrText) ? GetTagText(tag, n) : std::string();
}

std::string CWYVxml::GetXPathText(const std::string& fileOrText, const std::string& xpath, int n) {
    return Load(fileOrText) ? GetXPathText(xpath, n) : std::string();
}

std::string CWYVxml::GetAttribute(const std::string& fileOrText, const std::string& tag, const std::string& attribute,
                                  int n) {
    return Load(fileOrText) ? GetAttribute(tag, attribute, n) : std::string();
}

int CWYVxml::CountNodes(const std::string& fileOrText, const std::string& xpath) {
    return Load(fileOrText) ? CountNodes(xpath) : -1;
}

bool CWYVxml::SetProperty(const std::string& name, const std::string& value) {
    // Tested directly so that success leaves the last error alone; CheckReady is called just for
    // the code it records.
    if (!m_objectsAvailable || !m_loaded) {
        ClearError();
        CheckReady(true);
        return false;
    }
    StringVariant text(value);
    std::wstring wideName = Widen(name);
    return SUCCEEDED(::SetProperty(m_document, wideName.c_str(), text.get()));
}

// A null text gives a bare tag, so the name /Data writes a closing tag; an empty text gives an
// opening and a closing tag with nothing between. The name goes in as it stands, without escaping.
std::string CWYVxml::MakeElement(const std::string& name, const char* text) {
    ClearError();
    if (!CheckReady(false)) return std::string();
    if (!text) return fw::Format("<%s>", name.c_str());
    return MakeTextElement(name, text);
}

std::string CWYVxml::MakeElement(const std::string& name, const std::string& text) {
    return MakeElement(name, text.c_str());
}

std::string CWYVxml::MakeElementInt(const std::string& name, int value) {
    ClearError();
    if (!CheckReady(false)) return std::string();
    return MakeTextElement(name, fw::Format("%d", value));
}

std::string CWYVxml::MakeOptionalElement(const std::string& name, const std::string& text) {
    if (text.empty()) return std::string();
    return MakeElement(name, text.c_str());
}

// Escapes through a text node, so an ampersand in the text comes out as its entity. Loading the
// tiny root document first drops whatever was loaded, along with its name index.
std::string CWYVxml::MakeTextElement(const std::string& name, const std::string& text) {
    if (!Load("<root></root>")) return std::string();
    fw::ComPtr<IXMLDOMText> node;
    Bstr content(text);
    Bstr escaped;
    if (FAILED(m_document->createTextNode(content.get(), node.out())) || !node ||
        FAILED(node->get_xml(escaped.out()))) {
        SetError(5, kCreateComError);
        return std::string();
    }
    return fw::Format("<%s>%s</%s>", name.c_str(), escaped.str().c_str(), name.c_str());
}

// Lets MSXML escape the attribute values, then reopens the tag: an element without children is
// serialised ending in a slash and a bracket, and those two characters give way to a single
// closing bracket. The caller writes the content and the end tag.
bool CWYVxml::BuildOpenTag(const std::string& name, const std::vector<std::string>& attributeNames,
                           const std::vector<std::string>& attributeValues, std::string& openTag) {
    fw::ComPtr<IXMLDOMElement> element;
    Bstr xml;
    if (!BuildElement(m_document, name, attributeNames, attributeValues, element.out()) ||
        FAILED(element->get_xml(xml.out())))
        return false;
    std::string text = xml.str();
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "/>") != 0) return false;
    openTag = text.substr(0, text.size() - 2) + ">";
    return true;
}

// Unlike MakeTextElement this works without a load, so the loaded document can still be queried
// afterwards.
std::string CWYVxml::MakeOpenTag(const std::string& name, const std::vector<std::string>& attributeNames,
                                 const std::vector<std::string>& attributeValues) {
    ClearError();
    if (!CheckReady(false)) return std::string();
    std::string openTag;
    if (!BuildOpenTag(name, attributeNames, attributeValues, openTag)) {
        SetError(5, kCreateComError);
        return std::string();
    }
    return openTag;
}

// put_text escapes the text, and the serialised element comes back complete, so no end tag is to
// be added. Nothing is loaded here either.
std::string CWYVxml::MakeElementWithAttributes(const std::string& name, const std::string& text,
                                               const std::vector<std::string>& attributeNames,
                                               const std::vector<std::string>& attributeValues) {
    ClearError();
    if (!CheckReady(false)) return std::string();
    fw::ComPtr<IXMLDOMElement> element;
    Bstr content(text);
    Bstr xml;
    if (!BuildElement(m_document, name, attributeNames, attributeValues, element.out()) ||
        FAILED(element->put_text(content.get())) || FAILED(element->get_xml(xml.out()))) {
        SetError(5, kCreateComError);
        return std::string();
    }
    return xml.str();
}
