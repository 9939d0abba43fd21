#pragma once
// Reading and writing registry values. Stateless: every operation is static
// and reports failure by its result.
#include <windows.h>

#include <string>
#include <vector>

class CWYVregistry {
public:
    CWYVregistry() = default;
    virtual ~CWYVregistry() = default;

    // Any value type; its bytes up to the first NUL. False, with `value`
    // unchanged, when the key or value is missing or empty. An empty value
    // name reads the key's default value.
    static bool ReadString(HKEY hive, const std::string& subKey, const std::string& valueName, std::string& value);

    // Any value into `data`; a string value's terminating NUL is left out.
    // False (and `data` emptied) when the key or value is missing or empty.
    // The same read from a key the caller holds open; answers the registry's
    // status (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_KEY_DELETED, ...).
    // An empty value answers ERROR_FILE_NOT_FOUND; the text is then unchanged.
    static LONG ReadStringFromKey(HKEY openKey, const std::string& valueName, std::string& value);
    static bool ReadBinary(HKEY hive, const std::string& subKey, const std::string& valueName,
                           std::vector<BYTE>& data);

    // Creates the key when needed; stores REG_SZ with its terminating NUL.
    static bool WriteString(HKEY hive, const std::string& subKey, const std::string& valueName, const std::string& text);

    static bool ReadDword(HKEY hive, const std::string& subKey, const std::string& valueName, DWORD& value);
    static bool WriteDword(HKEY hive, const std::string& subKey, const std::string& valueName, DWORD value);
    static bool WriteBinary(HKEY hive, const std::string& subKey, const std::string& valueName,
                            const void* data, DWORD length);

    // Deletes the key and everything below it.
    static bool DeleteKey(HKEY hive, const std::string& subKey);
    static bool DeleteValue(HKEY hive, const std::string& subKey, const std::string& valueName, bool view64 = false);
};
