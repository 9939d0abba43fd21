#pragma once
// Drives another program through its windows: finds its main window (the
// target), brings it to the front, reads and sets its controls by name,
// types key scripts and waits for its popups. Keys are typed only while the
// target (or a popup it owns) is the foreground window.
#include <windows.h>

#include <string>
#include <vector>

class CWYVdevice {
public:
    CWYVdevice();
    virtual ~CWYVdevice();

    virtual bool Configure(const std::string& name, const std::string& settings);
    virtual bool Shutdown();
    virtual bool ParseSettings();
    virtual bool CloseTarget();
    virtual HWND Activate();
    virtual bool Open();
    virtual bool Start();
    virtual bool Stop();

    bool WaitForWindow(int tries);
    bool ReadControl(std::string& output, const std::string& name, int item = -1);
    // No value (null): only a button can be set so.
    bool SetControl(const std::string& name, const char* value = nullptr);
    HWND FindControl(const std::string& path);
    bool SendKeys(const std::string& script);
    bool WaitForPopupTitle(const std::string& title, double seconds);
    std::string ReadClipboard(int line, int column, int width);
    bool SelectMenu(const std::string& path);

    HWND GetTarget() const { return m_target; }
    // The window of the last key script refused because it was not in front
    // (logged when refused); null when none was.
    HWND GetRefusedWindow() const { return m_refusedWindow; }

    struct IndexedControl {
        int id;
        HWND window;
        bool direct;  // a child of the window listed, not a deeper descendant
    };
    // The foreground window is the target or a popup that it owns.
    bool IsTargetInFront() const;

protected:
    HWND PopupOrTarget() const;
    HWND FindControlByName(const std::string& name, int* id, int* kind);
    HWND FindControlById(HWND base, int id);
    void ShowError();
    void NoteRefusedScript(const std::string& script, const char* why);

    bool m_ShowErrors = false;
    bool m_AutoStop = false;
    std::string m_CommandLine;
    std::string m_WindowTitle;
    std::string m_WindowClass;
    int m_StartWait = 20;  // seconds
    int m_TitleMatchType = 0;
    std::string m_settingsText;
    std::string m_deviceName;
    HWND m_target = nullptr;
    HWND m_refusedWindow = nullptr;
    int m_KeyDelay = 0;  // ms
    std::string m_errorText;
    HWND m_indexBase = nullptr;  // the window whose controls m_index lists
    std::vector<IndexedControl> m_index;
    bool m_indexFresh = false;  // listed since the last Stop
};
