#pragma once
// The frame of the value-translation dialogs: a list of pairs (column 0 the
// key, column 1 its value) edited with Add and Delete, written as one
// settings section by Save at once. The typed box is the database value;
// the drop-down list offers the program's values. A write that fails is
// told and the dialog stays open.
#include "framework/Dialog.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

class TranslationDialog : public fw::Dialog {
public:
    using Pairs = std::function<void(std::vector<std::string>& keys, std::vector<std::string>& values)>;
    using Write = std::function<bool(const std::vector<std::string>& keys, const std::vector<std::string>& values)>;

    struct Form {
        int templateId;
        std::string keyHeader, valueHeader;
        int valueWidth;
        bool keyIsTyped;  // column 0 comes from the typed box, else from the list
        std::string emptyMessage;
        int focusOnEmpty;
        const std::vector<std::string>* choices;
    };

protected:
    TranslationDialog(Form form, Pairs read, Write write, HWND parent);

    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    void OnOK() override;

    void OnAdd();
    void OnDelete();
    // A key pressed in the list: Delete removes the selected pair.
    void OnListKeyDown(WORD key);

private:
    void Tell(const std::string& text) const;
    void ShowPairTip(NMLVGETINFOTIPA& tip) const;

    Form m_form;
    Pairs m_read;
    Write m_write;
};
