// zarvel-install FIXTURE.ini       installs the label program and meter stand-in
// zarvel-install /uninstall        removes their registry values and key container
#include "Installation.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string ToolFolder() {
    char path[MAX_PATH * 2] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text(path, length);
    return text.substr(0, text.find_last_of('\\') + 1);
}

// A relative fixture path is taken from the current folder.
std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length && length < sizeof full ? std::string(full, length) : path;
}

int Usage() {
    std::fputs("usage: zarvel-install FIXTURE.ini | zarvel-install /uninstall\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Usage();
    std::string argument = argv[1];
    std::string report;
    bool ok;
    if (lstrcmpiA(argument.c_str(), "/uninstall") == 0) {
        ok = Uninstall(report);
    } else {
        Fixture fixture(FullPath(argument));
        if (!fixture.Exists()) {
            std::fprintf(stderr, "zarvel-install: no fixture file %s\n", fixture.Path().c_str());
            return 1;
        }
        ok = Install(fixture, ToolFolder(), report);
    }
    std::fputs(report.c_str(), stdout);
    std::puts(ok ? "zarvel-install: done" : "zarvel-install: FAILED");
    return ok ? 0 : 2;
}
