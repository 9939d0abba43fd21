#pragma once
// "Add Ship From" / "Edit Ship From": one ship-from address, an id and six
// lines, written to the settings file at once on Save.
#include "framework/Dialog.h"

#include <string>

class CSettings;

class CSetupShipFromAdd : public fw::Dialog {
public:
    enum { IdRoom = 32, LineRoom = 255, LineCount = 6 };

    CSetupShipFromAdd(CSettings* settings, HWND parent = nullptr);

    // Set before the dialog runs to edit that id; in add mode, the id as the
    // settings file holds it after IDOK.
    std::string m_id;
    bool m_editMode = false;
    // Add mode: the id is in the file, even when its lines could not follow.
    bool IdWritten() const { return m_idWritten; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnSave();
    bool AddId(const std::string& id);
    void Tell(const std::string& text) const;

    CSettings* m_settings;
    bool m_idWritten = false;  // add mode: the id's key is in the file already
};
