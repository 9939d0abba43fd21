/*
 * Reads environment variables and, where they are set, hooks into the framework so that message
 * boxes, shell opens and stage times end up in log files. Boxes and opens are appended as they
 * happen, while stage times only gather in memory until WriteTestStages writes them out.
 * InstallTestSwitches therefore has to run before whatever is to be caught, and WriteTestStages
 * after the last stage.
 */
#include "app/TestSwitches.h"

#include "framework/Seams.h"
#include "framework/StageClock.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Environment(const char* name) {
    char value[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // The call returns 0 for an unset variable and the needed size when the buffer is too small,
    // so unset, empty and over 519 characters all read as empty.
    return length && length < sizeof value ? std::string(value, length) : std::string();
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

const char* OwnerName(HWND owner) {
    if (!owner) return "none";
    return owner == fw::OperatorWindow() ? "screen" : "window";
}

void Append(const std::string& path, const std::string& line) {
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

// Stage totals in the order first seen; written once at the end, so the
// measuring adds no file writes to the stages.
std::vector<std::pair<std::string, double>>& StageTotals() {
    static std::vector<std::pair<std::string, double>> totals;
    return totals;
}

void AddStage(const char* stage, double milliseconds) {
    for (auto& total : StageTotals())
        if (total.first == stage) {
            total.second += milliseconds;
            return;
        }
    StageTotals().emplace_back(stage, milliseconds);
}

}  // namespace

void WriteTestStages() {
    const std::string path = Environment("QS_TEST_STAGE_LOG");
    if (path.empty()) return;
    std::string lines;
    for (const auto& total : StageTotals()) lines += total.first + "\t" + std::to_string(total.second) + "\n";
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fputs(lines.c_str(), file);
        std::fclose(file);
    }
}

void InstallTestSwitches() {
    // Set before the early return below, so stages can be logged without a message log.
    if (!Environment("QS_TEST_STAGE_LOG").empty()) fw::SetStageSink(AddStage);
    const std::string log = Environment("QS_TEST_MESSAGE_LOG");
    if (log.empty()) return;
    const std::string answerText = Environment("QS_TEST_MESSAGE_ANSWER");
    const int answer = answerText.empty() ? IDOK : std::atoi(answerText.c_str());
    const std::string shown = Environment("QS_TEST_SHOWN_BOX");
    // Captured by value because the hook outlives this function's locals.
    fw::SetMessageBoxHook([log, answer, shown](const std::string& text, const std::string& caption, UINT type) {
        Append(log, "box\t" + caption + "\t" + std::to_string(type) + "\t" + OwnerName(fw::MessageOwner()) + "\t" +
                        OneLine(text));
        // A real box, for a test that needs its owner taking no input behind it.
        if (!shown.empty() && caption == shown)
            return MessageBoxA(fw::MessageOwner(), text.c_str(), caption.c_str(), type);
        return answer;
    });
    fw::SetShellOpenHook([log](const std::string& target) {
        Append(log, "open\t" + target);
        return true;
    });
}
