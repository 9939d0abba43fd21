#include "app/CAddress.h"

CAddress::CAddress() { ClearAddress(); }

CAddress::~CAddress() = default;

// The request, the reply and their reading belong to the validation client.
bool CAddress::Validate() { return false; }

void CAddress::UseValidatedAddress() {}
