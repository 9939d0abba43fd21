#pragma once
// The one way the program reads and writes XML: a wrapper over one MSXML DOM
// document. Never throws; failures leave a code and text on the object.
#include <memory>
#include <string>
#include <vector>

struct IXMLDOMDocument2;
class XmlElementsByName;

class CWYVxml {
public:
    // The document is made at the first use; the thread that first uses the
    // wrapper must have initialised COM.
    CWYVxml();
    CWYVxml(const CWYVxml& other);  // shares the document
    CWYVxml& operator=(const CWYVxml& other);
    virtual ~CWYVxml();

    enum class AfterLoad { KeepFile, RemoveFile };
    // A name of an existing file is read as a file, anything else parsed as
    // text. RemoveFile removes the file in the open that reads it, parsed or
    // not (a handed-over file taken); FileRemoved() says whether it was.
    bool Load(const std::string& fileOrText, AfterLoad after = AfterLoad::KeepFile);
    bool FileRemoved() const { return m_fileRemoved; }

    std::string GetTagText(const std::string& tag, int n);
    std::string GetXPathText(const std::string& xpath, int n);
    std::string GetAttribute(const std::string& tag, const std::string& attribute, int n);
    int CountNodes(const std::string& xpath);

    // Load first, then query; "" or -1 when the load fails.
    std::string GetTagText(const std::string& fileOrText, const std::string& tag, int n);
    std::string GetXPathText(const std::string& fileOrText, const std::string& xpath, int n);
    std::string GetAttribute(const std::string& fileOrText, const std::string& tag, const std::string& attribute,
                             int n);
    int CountNodes(const std::string& fileOrText, const std::string& xpath);

    bool SetProperty(const std::string& name, const std::string& value);

    // With no text (null) just the opening tag "<name>"; "/Request" gives a
    // closing tag. With text this replaces the document by a scratch one.
    std::string MakeElement(const std::string& name, const char* text);
    std::string MakeElement(const std::string& name, const std::string& text);
    std::string MakeElementInt(const std::string& name, int value);
    std::string MakeOptionalElement(const std::string& name, const std::string& text);
    // Opening tag with escaped attributes in list order.
    std::string MakeOpenTag(const std::string& name, const std::vector<std::string>& attributeNames,
                            const std::vector<std::string>& attributeValues);
    // Whole element with text and attributes.
    std::string MakeElementWithAttributes(const std::string& name, const std::string& text,
                                          const std::vector<std::string>& attributeNames,
                                          const std::vector<std::string>& attributeValues);

    int GetErrorCode() const { return m_errorCode; }
    std::string GetErrorText() const { return m_errorText; }
    void ClearError();

private:
    enum Query { TagQuery, XPathQuery, AttributeQuery };
    void CreateDocument() const;
    bool CheckReady(bool needLoaded);
    void SetError(int code, const std::string& text);
    std::string RunQuery(Query kind, const std::string& expression, int n, const std::string& attribute);
    bool ElementsByNameReady();
    std::string MakeTextElement(const std::string& name, const std::string& text);
    bool BuildOpenTag(const std::string& name, const std::vector<std::string>& attributeNames,
                      const std::vector<std::string>& attributeValues, std::string& openTag);

    mutable IXMLDOMDocument2* m_document = nullptr;
    mutable std::shared_ptr<XmlElementsByName> m_elementsByName;  // shared with the document
    mutable bool m_created = false;
    mutable int m_objectsAvailable = 0;
    int m_loaded = 0;
    bool m_fileRemoved = false;
    int m_errorCode = 0;
    std::string m_errorText;
};
