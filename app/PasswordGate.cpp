/*
 * Decides whether a protected function may open, by comparing a typed password with the stored
 * one. A clear value is upgraded only after a match, and the outcome of that upgrade does not
 * alter the answer.
 */
#include "app/PasswordGate.h"

#include "app/PasswordHash.h"
#include "foundation/SettingsFile.h"
#include "framework/Seams.h"

namespace {
const char kPasswordSection[] = "Password";
}

GateAnswer RunPasswordGate(HWND owner, const std::string& iniPath, const std::string& title,
                           const PasswordPrompt& prompt) {
    const SettingsFile file(iniPath);
    const std::string stored = file.ReadText(kPasswordSection, title, "", 255);
    // Leaves before the prompt, so an open function never asks.
    if (stored.empty()) return GateAnswer::Open;
    std::string typed;
    if (!prompt(owner, typed)) return GateAnswer::Cancelled;
    if (!FunctionPasswordMatches(stored, typed)) {
        fw::ShowMessage(owner, "Invalid password.", title, MB_OK | MB_ICONERROR);
        return GateAnswer::Refused;
    }
    if (!IsHashedFunctionPassword(stored)) {
        // An empty hash means hashing failed; it must not be written, because an empty key would
        // leave the function open.
        const std::string hashed = HashFunctionPassword(typed);
        if (hashed.empty() || !file.WriteText(kPasswordSection, title, hashed))
            fw::ShowMessage(owner,
                            "The password of this function could not be stored protected in " + iniPath +
                                ". It stays readable in that file until it can be written.",
                            title, MB_OK | MB_ICONWARNING);
    }
    return GateAnswer::Passed;
}
