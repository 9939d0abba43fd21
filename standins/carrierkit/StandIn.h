#pragma once
// The running stand-in program: its main window and popups built from a
// layout, a log of what reaches it (keys, texts, button presses) in an event
// file, and test commands by WM_COPYDATA. A carrier program adds its own
// behaviour by overriding the On... hooks. Every window answers
// WM_GETOBJECT with accessible objects of the kit (KitAccessible.h); a
// character sent to a field's control is logged as "char FIELD C".
#include "standins/carrierkit/Layout.h"

#include <windows.h>

#include <map>
#include <string>

namespace carrierkit {

// WM_COPYDATA's dwData for a command. Commands: "set FIELD=TEXT", "open POPUP",
// "close POPUP", "front", "title TEXT", "steal KEY" (when KEY arrives, a window
// that the program does not own is brought to the front).
const ULONG_PTR kCommandTag = 0x4B495443;  // "CTIK"

class StandIn {
public:
    StandIn();
    virtual ~StandIn();

    // Reads "--layout FILE" and "--events FILE" (and leaves the rest to the program).
    bool Start(int argc, char** argv);
    int Run();  // message loop; answers the exit code

    void Log(const std::string& line);
    bool SetField(const std::string& field, const std::string& text);
    std::string GetField(const std::string& field) const;
    HWND OpenPopup(const std::string& name);
    void ClosePopup(const std::string& name);
    HWND Popup(const std::string& name) const;
    HWND Main() const { return m_main; }
    // The foreground window is the main window or one of its popups.
    bool InFront() const;
    const Layout& GetLayout() const { return m_layout; }
    static std::string Option(int argc, char** argv, const char* name);  // "" when absent
    static bool HasFlag(int argc, char** argv, const char* name);

protected:
    virtual void OnKey(unsigned virtualKey) {}
    virtual void OnButton(const std::string& window, int id) {}
    virtual void OnTimer(UINT_PTR id) {}
    virtual bool OnCommand(const std::string& verb, const std::string& argument) { return false; }
    // The windows are built and shown; called before the program reports itself ready.
    virtual bool OnReady() { return true; }

private:
    struct Field {
        HWND window = nullptr;
        std::string kind;
        std::string value;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Build(HWND parent, const WindowShape& shape);
    bool CheckPaths(HWND parent, const WindowShape& shape);
    bool RunCommand(const std::string& command);
    std::string NameOf(HWND window) const;
    void StealFront();

    Layout m_layout;
    std::string m_eventsPath;
    HWND m_main = nullptr;
    std::map<std::string, HWND> m_popups;
    std::map<std::string, Field> m_fields;
    std::map<HWND, std::string> m_fieldOfWindow;
    std::map<HWND, WNDPROC> m_controlProcs;
    int m_exitCode = 0;
    int m_selfSetting = 0;
    std::string m_stealKey;  // "steal KEY": that key brings another window forward  // texts set by the stand-in itself are not logged
};

std::string KeyName(unsigned virtualKey);

}  // namespace carrierkit
