#pragma once
// The label web service's address validation: one SOAP 1.1 ValidateAddress
// request over HTTPS, and its reply read into an AddressServiceReply. Each
// ship-to address owns one client and copies it with itself. The calling
// thread must have initialised COM before constructing one.
//
// The server is key AddressServer of section Setup, "host" or "host:port"
// (port 443 when none is given); the service path is fixed.
#include "app/AddressRecord.h"
#include "app/AddressValidationResult.h"
#include "foundation/CWYVxml.h"

#include <string>

class AddressServiceClient {
public:
    AddressServiceClient();
    virtual ~AddressServiceClient();

    // The whole validation of a typed address (Name, Company, Address1,
    // Address2, City, State, PostalCode and Zip4 are used; `military`: an APO,
    // FPO or DPO address). True when a reply was received and interpreted,
    // and `result` says what it means; false with an empty `result` when
    // nothing was sent (no credentials) or no usable reply came back.
    bool Validate(const AddressRecord& typed, bool military, const std::string& accountId,
                  const std::string& passPhrase, AddressValidationResult& result);

    // The steps of Validate, in order.
    // Reads the server from the settings file; the requester id is built in.
    void ChooseServer();
    // False when either is empty. The first pair that arrives complete is
    // kept for the life of the client.
    bool EnsureCredentials(const std::string& accountId, const std::string& passPhrase);
    // Forgets the last request and reply and fills the request from `typed`.
    void PrepareRequest(const AddressRecord& typed);
    // The SOAP envelope of the prepared request, in the program's code page.
    std::string BuildRequestBody() const;
    // Posts the request and parses the reply; false when the post failed or
    // the reply is not an XML document.
    bool Send();

    // The address sent, and what the last reply said (its validated address,
    // which replaces the typed one only when AddressMatch is 1).
    const AddressRecord& GetRequest() const { return m_request; }
    const AddressRecord& GetReply() const { return m_reply.Address; }
    const AddressServiceReply& GetServiceReply() const { return m_reply; }
    // Why the last Send failed; "" after one that worked.
    std::string GetErrorText() const { return m_errorText; }

    std::string GetServerHost() const { return m_serverHost; }
    int GetServerPort() const { return m_serverPort; }
    std::string GetServicePath() const { return m_servicePath; }
    // The namespace of the service's request and reply elements.
    static const char* ServiceNamespace();

private:
    void ParseResponse();

    AddressRecord m_request;
    AddressServiceReply m_reply;
    std::string m_serverHost;
    int m_serverPort = 443;
    std::string m_servicePath;
    std::string m_namespaceDeclaration;
    std::string m_requesterId;
    std::string m_accountId;
    std::string m_passPhrase;
    CWYVxml m_replyDocument;
    std::string m_errorText;
};
