/*
 * Wraps the ANSI registry calls; where an operation opens a key itself, an owning handle closes it
 * on every return path. Reads of text and raw bytes meet in QueryOpenKey, which sizes the buffer
 * and treats an empty value as missing; writes meet in SetValue, which creates the key. DWORD
 * reads go their own way with a fixed four-byte target. No state is kept between calls, so they
 * may come in any order.
 */
#include "foundation/CWYVregistry.h"

#include "framework/OwnedHandle.h"

namespace {

// The key opened (or created), else none.
fw::RegistryKey OpenKey(HKEY hive, const std::string& subKey, REGSAM access, bool create = false) {
    HKEY key = nullptr;
    // Creating opens an existing key as it stands, so writers need no check first; the plain open
    // leaves a missing key missing, so a read adds nothing to the registry.
    const LONG result = create ? RegCreateKeyExA(hive, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                                 nullptr, &key, nullptr)
                               : RegOpenKeyExA(hive, subKey.c_str(), 0, access, &key);
    return fw::RegistryKey(result == ERROR_SUCCESS ? key : nullptr);
}

// The raw bytes and type of a value of an open key. Most values fit the first
// buffer, so one query usually does (each is a server round trip).
LONG QueryOpenKey(HKEY key, const std::string& valueName, std::vector<BYTE>& data, DWORD& type) {
    // A 700-byte value fails the first call with ERROR_MORE_DATA and size set to 700, so the
    // buffer grows to that and the second call fetches it.
    std::vector<BYTE> buffer(512);
    DWORD size = static_cast<DWORD>(buffer.size());
    LONG result = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size);
    if (result == ERROR_MORE_DATA) {
        buffer.resize(size);
        result = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size);
    }
    if (result != ERROR_SUCCESS) return result;
    // Past this point the result holds at least one byte, which ReadBinary relies on when it calls
    // back().
    if (size == 0) return ERROR_FILE_NOT_FOUND;
    buffer.resize(size);
    data.swap(buffer);
    return ERROR_SUCCESS;
}

// The raw bytes and type of a value; false when missing or empty.
bool QueryValue(HKEY hive, const std::string& subKey, const std::string& valueName, std::vector<BYTE>& data,
                DWORD& type) {
    const fw::RegistryKey key = OpenKey(hive, subKey, KEY_READ);
    return key && QueryOpenKey(key.get(), valueName, data, type) == ERROR_SUCCESS;
}

// Bytes up to the first NUL, whatever the value's type.
std::string TextOf(const std::vector<BYTE>& data) {
    std::string text(reinterpret_cast<const char*>(data.data()), data.size());
    size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

bool SetValue(HKEY hive, const std::string& subKey, const std::string& valueName, DWORD type, const void* data,
              DWORD length) {
    const fw::RegistryKey key = OpenKey(hive, subKey, KEY_WRITE, true);
    if (!key) return false;
    return RegSetValueExA(key.get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data), length) ==
           ERROR_SUCCESS;
}

}  // namespace

bool CWYVregistry::ReadString(HKEY hive, const std::string& subKey, const std::string& valueName, std::string& value) {
    std::vector<BYTE> data;
    DWORD type = 0;
    if (!QueryValue(hive, subKey, valueName, data, type)) return false;
    std::string text = TextOf(data);
    if (text.empty()) return false;
    value = text;
    return true;
}

// Passes the status through instead of a bool, so the caller can tell a missing value from a
// deleted key. The key stays open; closing it is the caller's job.
LONG CWYVregistry::ReadStringFromKey(HKEY openKey, const std::string& valueName, std::string& value) {
    std::vector<BYTE> data;
    DWORD type = 0;
    LONG result = QueryOpenKey(openKey, valueName, data, type);
    if (result != ERROR_SUCCESS) return result;
    std::string text = TextOf(data);
    if (text.empty()) return ERROR_FILE_NOT_FOUND;
    value = text;
    return ERROR_SUCCESS;
}

bool CWYVregistry::ReadBinary(HKEY hive, const std::string& subKey, const std::string& valueName,
                              std::vector<BYTE>& data) {
    DWORD type = 0;
    if (!QueryValue(hive, subKey, valueName, data, type)) {
        data.clear();
        return false;
    }
    bool isString = type == REG_SZ || type == REG_EXPAND_SZ;
    // Takes off one NUL at most: the REG_SZ bytes a, b, 0 come back as two bytes, and a lone NUL
    // leaves data empty while the result is still true.
    if (isString && data.back() == 0) data.pop_back();
    return true;
}

bool CWYVregistry::WriteString(HKEY hive, const std::string& subKey, const std::string& valueName,
                               const std::string& text) {
    return SetValue(hive, subKey, valueName, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool CWYVregistry::ReadDword(HKEY hive, const std::string& subKey, const std::string& valueName, DWORD& value) {
    const fw::RegistryKey key = OpenKey(hive, subKey, KEY_READ);
    if (!key) return false;
    DWORD type = 0, number = 0, size = sizeof number;
    // The target is exactly four bytes, so a longer value fails the call; the type and size tests
    // then turn away strings and shorter values that would fit.
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof number)
        return false;
    value = number;
    return true;
}

bool CWYVregistry::WriteDword(HKEY hive, const std::string& subKey, const std::string& valueName, DWORD value) {
    return SetValue(hive, subKey, valueName, REG_DWORD, &value, sizeof value);
}

bool CWYVregistry::WriteBinary(HKEY hive, const std::string& subKey, const std::string& valueName, const void* data,
                               DWORD length) {
    return SetValue(hive, subKey, valueName, REG_BINARY, data, length);
}

bool CWYVregistry::DeleteKey(HKEY hive, const std::string& subKey) {
    if (subKey.empty()) return false;  // never wipe a whole hive
    return RegDeleteTreeA(hive, subKey.c_str()) == ERROR_SUCCESS;
}

bool CWYVregistry::DeleteValue(HKEY hive, const std::string& subKey, const std::string& valueName, bool view64) {
    // From a 32-bit process the 64-bit view must be asked for, or the open may be redirected to
    // the 32-bit branch.
    const fw::RegistryKey key = OpenKey(hive, subKey, KEY_SET_VALUE | (view64 ? KEY_WOW64_64KEY : 0));
    if (!key) return false;
    return RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}
