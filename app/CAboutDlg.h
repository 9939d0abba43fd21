/*
 * Declares a dialog that owns its picture and its version font, and that ends through Finish
 * whether it is left by OK, Cancel or the close button.
 */
#pragma once
// Help/About: the picture, the program's version and the label program's and
// meter's facts.
#include "foundation/CWYVpicture.h"
#include "framework/Dialog.h"

#include <memory>

class CAboutDlg : public fw::Dialog {
public:
    explicit CAboutDlg(HWND parent = nullptr);
    ~CAboutDlg() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override { Finish(); }
    void OnCancel() override { Finish(); }
    void OnClose() override { Finish(); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void Finish();
    void PlaceGraphic();
    void ShowLabelProgramFacts();
    void ShowOwnVersion();

    // Loaded by OnInitDialog and released by Finish; null outside that span.
    std::unique_ptr<CWYVpicture> m_picture;
    HFONT m_versionFont = nullptr;
};
