/*
 * Reads and drives a window of another process through messages. Plain control text can travel in
 * WM_GETTEXT and WM_SETTEXT, because the system copies it between processes. List view messages
 * carry bare pointers, so the row reader has to work in memory of the owning process. A lookup
 * waits for the idle text, types the order, posts the click and then polls the same controls for
 * the outcome.
 */
#include "tests/support/OtherScreen.h"

#include "resources/MainDialogIds.h"
#include "tests/support/Waiting.h"

#include <commctrl.h>

namespace testsupport {

std::string OtherItemText(HWND window, int id) {
    char text[256] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(window, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    return text;
}

std::string OtherListRows(HWND list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return "<no process>";
    const SIZE_T room = 256;
    // One block holds both parts: the LVITEMA at its start and the 256-byte text buffer right
    // behind it.
    char* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + room, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::string rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count && remote; ++row) {
        for (int column = 0; column < 2; ++column) {
            LVITEMA item = {};
            item.iSubItem = column;
            // This address is valid in the owning process and must not be dereferenced here.
            item.pszText = remote + sizeof(LVITEMA);
            item.cchTextMax = room;
            WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
            char text[256] = {};
            // Reading one byte less than the buffer holds leaves the last zero in place, so the
            // text is terminated.
            ReadProcessMemory(process, remote + sizeof(LVITEMA), text, room - 1, nullptr);
            rows += text;
            rows += column == 0 ? "=" : ";";
        }
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return rows;
}

// In "A=;B=7.25;" the first "=" is followed by ";" and the second by a digit, so the result is
// true.
bool AnyRowPriced(const std::string& rows) {
    for (size_t at = rows.find('='); at != std::string::npos; at = rows.find('=', at + 1))
        if (at + 1 < rows.size() && rows[at + 1] >= '0' && rows[at + 1] <= '9') return true;
    return false;
}

void PressButton(HWND window, int id) {
    // The click is posted, not sent, so the caller does not block while the handler runs.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

bool PressLookup(HWND screen, const std::string& order) {
    if (!WaitFor([&] { return OtherItemText(screen, IDC_IDLE_GATE) == "Clear"; })) return false;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(screen, IDC_ORDER_NUMBER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(order.c_str()),
                        SMTO_ABORTIFHUNG, 2000, &ignored);
    PressButton(screen, IDC_LOOKUP);
    return true;
}

bool LookUpOrder(HWND screen, const std::string& order) {
    return PressLookup(screen, order) && WaitFor([&] {
               return OtherItemText(screen, IDC_IDLE_GATE) == "Clear" &&
                      AnyRowPriced(OtherListRows(GetDlgItem(screen, IDC_MAIL_CLASSES)));
           });
}

std::string ScreenTotal(HWND screen) {
    const std::string total = OtherItemText(screen, IDC_POSTAGE_TOTAL);
    return total.empty() || total[0] != '$' ? total : total.substr(1);
}

}  // namespace testsupport
