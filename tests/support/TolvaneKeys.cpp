/*
 * Defines the registry paths of the label program and the meter, and deletes their branches and
 * the key container. No call names the preferences path: key names ignore case, so it lies below
 * the first branch.
 */
#include "tests/support/TolvaneKeys.h"

#include "foundation/CWYVregistry.h"

#include <windows.h>
#include <wincrypt.h>

namespace testsupport {

const char kZarvelUser[] = "Software\\Tolvane\\Zarvel";
const char kZarvelMachine[] = "SOFTWARE\\Tolvane\\Zarvel";
const char kZarvelPreferences[] = "Software\\Tolvane\\zarvel\\Preferences";
const char kQrb[] = "Software\\Tolvane\\QRB";

void RemoveTolvaneKeys() {
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kZarvelUser);
    CWYVregistry::DeleteKey(HKEY_LOCAL_MACHINE, kZarvelMachine);
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kQrb);
    HCRYPTPROV unused = 0;
    CryptAcquireContextA(&unused, "QRBContainer", MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
}

}  // namespace testsupport
