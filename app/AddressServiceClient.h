#pragma once
// The SOAP client of the label web service's ValidateAddress operation, one
// per CAddress and copied with it. Only its place is held here: the request,
// the reply and their records come with the validation client itself.
class AddressServiceClient {
public:
    AddressServiceClient() = default;
    virtual ~AddressServiceClient() = default;
};
