/*
 * Asks the label web service to validate one address over SOAP and turns the reply into an
 * AddressValidationResult. Validate runs the whole path: it checks the credentials, fills
 * m_request from the typed address, posts the envelope built from it, reads the reply document
 * into m_reply and hands that to InterpretAddressReply. The steps pass their data through members,
 * so PrepareRequest must run before Send, and Send must succeed before m_reply means anything.
 * Server, port and requester are settled by the constructor.
 */
#include "app/AddressServiceClient.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVhttpTool.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsSectionNames.h"
#include "foundation/TextCase.h"
#include "foundation/TextFlag.h"
#include "foundation/TextReplace.h"
#include "foundation/WebReplyText.h"

#include <cstdlib>

namespace {

const char kServicePath[] = "/LabelService/RwsLabelService.asmx";
const char kServiceNamespace[] = "https://labelservice.corvana.com/LabelService/";
const char kRequesterId[] = "qlsw";
const int kSecurePort = 443;
const char kContentType[] = "text/xml; charset=utf-8";

const char kEnvelopeOpen[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
    "<soap:Body>";
const char kEnvelopeClose[] = "</soap:Body></soap:Envelope>";

using Field = std::string AddressRecord::*;

// The request's address elements, in the order the service's type lists them.
const std::pair<const char*, Field> kRequestFields[] = {
    {"Name", &AddressRecord::Name},
    {"Company", &AddressRecord::Company},
    {"Address1", &AddressRecord::Address1},
    {"Address2", &AddressRecord::Address2},
    {"Address3", &AddressRecord::Address3},
    {"City", &AddressRecord::City},
    {"State", &AddressRecord::State},
    {"Zip4", &AddressRecord::Zip4},
    {"PostalCode", &AddressRecord::PostalCode},
    {"CountryCode", &AddressRecord::CountryCode},
    {"DeliveryPoint", &AddressRecord::DeliveryPoint},
    {"Urbanization", &AddressRecord::Urbanization},
    {"FullAddress", &AddressRecord::FullAddress},
};

// The reply's validated address.
const std::pair<const char*, Field> kReplyFields[] = {
    {"Name", &AddressRecord::Name},
    {"Company", &AddressRecord::Company},
    {"Address1", &AddressRecord::Address1},
    {"Address2", &AddressRecord::Address2},
    {"Address3", &AddressRecord::Address3},
    {"City", &AddressRecord::City},
    {"State", &AddressRecord::State},
    {"PostalCode", &AddressRecord::PostalCode},
    {"Zip4", &AddressRecord::Zip4},
    {"CountryCode", &AddressRecord::CountryCode},
    {"Urbanization", &AddressRecord::Urbanization},
    {"FullAddress", &AddressRecord::FullAddress},
};

}  // namespace

// The declaration binds the prefix ns to the service's namespace. ParseResponse writes that same
// prefix into its queries, so the two must change together.
AddressServiceClient::AddressServiceClient()
    : m_servicePath(kServicePath),
      m_namespaceDeclaration(std::string("xmlns:ns='") + kServiceNamespace + "'") {
    ChooseServer();
}

AddressServiceClient::~AddressServiceClient() = default;

const char* AddressServiceClient::ServiceNamespace() { return kServiceNamespace; }

// Takes the server from the settings file, or the default when there is no settings path. A
// setting of "host:8443" gives host "host" and port 8443; "host" alone keeps port 443.
void AddressServiceClient::ChooseServer() {
    const std::string iniPath = CSettings().GetIniPath();
    std::string server = iniPath.empty() ? std::string(kDefaultAddressServer)
                                         : SettingsFile(iniPath).ReadText(settingssection::kSetup, "AddressServer",
                                                                          kDefaultAddressServer, 259);
    m_serverPort = kSecurePort;
    // "host:port" names another port; a host alone is served on 443.
    const size_t colon = server.rfind(':');
    // A text with more than one colon, such as a bare IPv6 address, is left whole. The digits test
    // is needed because atoi would read "80a" as 80.
    if (colon != std::string::npos && server.find(':') == colon && colon + 1 < server.size() &&
        server.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        const int port = std::atoi(server.c_str() + colon + 1);
        if (port > 0 && port < 65536) {
            m_serverPort = port;
            server.erase(colon);
        }
    }
    m_serverHost = server;
    m_requesterId = kRequesterId;
}

// Both texts must be filled in, or the call is refused. The first complete pair is stored; while
// it is held, a later call with another complete pair returns true and the stored pair stays in
// use.
bool AddressServiceClient::EnsureCredentials(const std::string& accountId, const std::string& passPhrase) {
    if (accountId.empty() || passPhrase.empty()) return false;
    if (m_accountId.empty() || m_passPhrase.empty()) {
        m_accountId = accountId;
        m_passPhrase = passPhrase;
    }
    return true;
}

// Clears the request, the reply and the error text first, so nothing of an earlier validation
// shows through. ParseResponse relies on this: it sets Residential only for a match and otherwise
// leaves the 0 given here. Address3, DeliveryPoint, CountryCode, Urbanization and FullAddress are
// not taken from the typed address and stay empty.
void AddressServiceClient::PrepareRequest(const AddressRecord& typed) {
    m_request = AddressRecord();
    m_reply = AddressServiceReply();
    m_errorText.clear();
    m_request.Name = typed.Name;
    // The service reads "&" in a firm name as a separator.
    m_request.Company = ReplaceAll(typed.Company, "&", "and");
    m_request.Address1 = typed.Address1;
    m_request.Address2 = typed.Address2;
    m_request.City = typed.City;
    m_request.State = typed.State;
    m_request.PostalCode = typed.PostalCode;
    m_request.Zip4 = typed.Zip4;
}

// ValidateAddress is written out literally because it carries the default namespace, which the
// unprefixed elements inside it inherit. The calls whose names start with "/" close the elements
// in reverse order of opening; moving one breaks the nesting.
std::string AddressServiceClient::BuildRequestBody() const {
    CWYVxml xml;  // a builder of its own: building replaces a wrapper's document
    std::string body = kEnvelopeOpen;
    body += std::string("<ValidateAddress xmlns=\"") + kServiceNamespace + "\">";
    body += xml.MakeElement("ValidateAddressRequest", nullptr);
    body += xml.MakeElement("RequesterID", m_requesterId);
    body += xml.MakeElement("CertifiedIntermediary", nullptr);
    body += xml.MakeElement("AccountID", m_accountId);
    body += xml.MakeElement("PassPhrase", m_passPhrase);
    body += xml.MakeElement("/CertifiedIntermediary", nullptr);
    body += xml.MakeElement("Address", nullptr);
    for (const auto& field : kRequestFields) body += xml.MakeOptionalElement(field.first, m_request.*field.second);
    body += xml.MakeElement("/Address", nullptr);
    body += xml.MakeElement("/ValidateAddressRequest", nullptr);
    body += xml.MakeElement("/ValidateAddress", nullptr);
    body += kEnvelopeClose;
    return body;
}

// True means that a reply arrived, loaded as XML and was parsed, even if its status refuses the
// address. On false, m_errorText holds the reason and m_reply keeps the defaults from
// PrepareRequest.
bool AddressServiceClient::Send() {
    CWYVhttpTool http;
    http.SetServer(m_serverHost);
    http.SetObject(m_servicePath);
    http.SetPort(m_serverPort);
    http.SetSecure(1);
    http.UsePost();
    // The body is built in the code page; the tool sends it as the UTF-8 this declares.
    http.SetContentType(kContentType);
    if (!http.SendRequest(BuildRequestBody())) {
        m_errorText = http.GetErrorText();
        return false;
    }
    std::string text;
    if (!ReplyToXmlText(http.GetResponse(), text)) {
        m_errorText = "The reply is not an XML document.";
        return false;
    }
    if (!m_replyDocument.Load(text)) {
        m_errorText = m_replyDocument.GetErrorText();
        return false;
    }
    // Must come before ParseResponse: an XPath query that uses an undeclared prefix fails.
    m_replyDocument.SetProperty("SelectionNamespaces", m_namespaceDeclaration);
    ParseResponse();
    return true;
}

// Each value is looked up by name at any depth, so the nesting of the reply does not matter. An
// empty Status text becomes 0 through atoi, which has no message in the status table.
void AddressServiceClient::ParseResponse() {
    auto value = [this](const char* name) { return m_replyDocument.GetXPathText(std::string("//ns:") + name, 1); };
    m_reply.Status = std::atoi(value("Status").c_str());
    m_reply.StatusMessage = AddressStatusMessage(m_reply.Status);
    m_reply.CleansingResult = value("AddressCleansingResult");
    m_reply.AddressMatch = IsTrue(value("AddressMatch")) ? 1 : 0;
    if (m_reply.AddressMatch) m_reply.Residential = IsTrue(value("ResidentialDeliveryIndicator")) ? 1 : 0;
    // Read whatever the match: a reply without one still says which city,
    // state and ZIP it found valid, and that is compared with the typed ones.
    m_reply.CityStateZipOk = IsTrue(value("CityStateZipOK")) ? 1 : 0;
    for (const auto& field : kReplyFields) m_reply.Address.*field.second = value(field.first);
    // The service's own error text is only a fallback for statuses missing from the table. Status
    // 12507 keeps "Invalid passphrase" whatever ErrorMessage says, while an unlisted status
    // without a match takes ErrorMessage, or stays "Unknown status code." when that is empty.
    if (!m_reply.AddressMatch && !HasOwnStatusMessage(m_reply.Status)) {
        const std::string error = value("ErrorMessage");
        if (!error.empty()) m_reply.StatusMessage = error;
    }
}

// The return value tells whether a reply was interpreted, not whether the address is good; that is
// in result.ResultCode. The result is reset first, so a false return leaves it at its defaults.
bool AddressServiceClient::Validate(const AddressRecord& typed, bool military, const std::string& accountId,
                                    const std::string& passPhrase, AddressValidationResult& result) {
    result = AddressValidationResult();
    if (!EnsureCredentials(accountId, passPhrase)) return false;
    PrepareRequest(typed);
    if (!Send()) return false;
    result = InterpretAddressReply(m_reply, typed, military);
    return true;
}
