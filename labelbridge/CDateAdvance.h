#pragma once
// The postmark-date dialog: today, tomorrow or a later day for the next
// labels. The chosen position in the list is the number of days of advance.
#include "framework/Dialog.h"

class CDateAdvance : public fw::Dialog {
public:
    // `selection` is the position shown selected (none when it is outside
    // the list), `remember` the "Remember this" tick.
    CDateAdvance(int selection, bool remember, HWND parent = nullptr);

    // After OK: the chosen position (0 today, 1 tomorrow, n the n-th day
    // after today; -1 when none is chosen) and the tick. Closed otherwise:
    // what the constructor was given.
    int GetSelection() const { return m_selection; }
    bool GetRemember() const { return m_remember; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_selection;
    bool m_remember;
};
