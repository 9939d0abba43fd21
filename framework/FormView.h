#pragma once
// A form view: a child form made from its own dialog template, placed inside
// another form and scrolled within the rectangle it is given. The template's
// size is the area that scrolls; its controls keep their own ids and tab
// order (a control's id is looked up in the form, never in the outer form),
// and the outer form's keyboard handling tabs into it and out again.
#include "framework/Dialog.h"

namespace fw {

class FormView : public Dialog {
public:
    explicit FormView(int templateId, HINSTANCE instance = nullptr);
    ~FormView() override;

    // Creates the form as a visible bordered child in the place of
    // `placeholder` (a control of the outer form, usually a hidden static):
    // its rectangle and its place in the tab order. Then the initial update.
    bool CreateAt(HWND placeholder);
    // Scrolls so that the whole of `control` (a child of the form) shows.
    void ScrollIntoView(HWND control);
    // How far the form is scrolled, in pixels.
    POINT GetScrollPosition() const { return m_position; }
    // The template's whole area in pixels.
    SIZE GetExtent() const { return m_extent; }

protected:
    // The form takes no focus of its own when it is made.
    bool OnInitDialog() override { return false; }
    // After creation, like a form view's initial update: fill the controls.
    virtual void OnInitialUpdate() {}
    // Focus moving to a control scrolls it into view; derived forms that
    // handle commands call this first.
    bool OnCommand(int id, int notifyCode, HWND control) override;
    // Enter and Esc belong to the form that holds this one.
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void UpdateBars();
    void ScrollTo(int x, int y);
    int NewPosition(int bar, int request, int position) const;

    HINSTANCE m_instance;
    SIZE m_extent = {};
    POINT m_position = {};
};

}  // namespace fw
