#include "TolvaneTestKeys.h"

#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"

#include <shellapi.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <fstream>

namespace TolvaneTestKeys {

const char kZarvelUser[] = "Software\\Tolvane\\Zarvel";
const char kZarvelMachine[] = "SOFTWARE\\Tolvane\\Zarvel";
const char kZarvelPreferences[] = "Software\\Tolvane\\zarvel\\Preferences";
const char kQrb[] = "Software\\Tolvane\\QRB";

void RemoveAll() {
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kZarvelUser);
    CWYVregistry::DeleteKey(HKEY_LOCAL_MACHINE, kZarvelMachine);
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kQrb);
    HCRYPTPROV unused = 0;
    CryptAcquireContextA(&unused, "QRBContainer", MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
}

void Set(HKEY hive, const char* key, const std::string& name, const std::string& value) {
    ASSERT_TRUE(CWYVregistry::WriteString(hive, key, name, value)) << key << "\\" << name;
}

std::string MakeTempFolder(const std::string& name) {
    std::string folder = fw::GetFolder(fw::Folder::Temporary) + name + "\\";
    RemoveFolder(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void RemoveFolder(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() == '\\') path.pop_back();
    path.push_back('\0');
    path.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = path.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationA(&operation);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

int RunProgram(const std::string& program, const std::string& arguments, std::string* output) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string commandLine = "\"" + program + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                  nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string text;
    if (started) {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    }
    CloseHandle(readEnd);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (output) *output = text;
    return static_cast<int>(code);
}

}  // namespace TolvaneTestKeys
