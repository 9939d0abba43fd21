#pragma once
// The ship-to address box: an edit control that tells its dialog about a
// double click with the left button.
#include "framework/OwnControl.h"

class CWyvEditCtrl : public fw::OwnControl {
public:
    // What the box asks of its dialog.
    class NotifyDialog {
    public:
        virtual void EditShipToAddress() = 0;

    protected:
        ~NotifyDialog() = default;
    };

    // Until set, a double click only does what the edit control does.
    void SetNotifyDialog(NotifyDialog* dialog) { m_dialog = dialog; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnLButtonDblClk();

private:
    NotifyDialog* m_dialog = nullptr;
};
