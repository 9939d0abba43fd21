#pragma once
// What "Setup Domestic" and "Setup International" share: the "Enable rating
// rules" switch, the list of classes with their rule counts (a double-click
// opens the class's rule editor, whose Save writes every rule at once), and
// the label layout rows. Layouts and the switch reach the file on Save.
#include "setup/SettingsDialog.h"
#include "setup/SetupLists.h"

class ClassRulesSetup : public SettingsDialog {
protected:
    ClassRulesSetup(int templateId, CSettings* settings, HWND parent, std::string caption,
                    const SettingsField* fields, size_t fieldCount, const TextList& classes);

    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;

    virtual int RuleCount(const std::string& className) const = 0;
    // Runs the class's rule editor; true after its Save.
    virtual bool EditRules(const std::string& className) = 0;
    // Writes every class's rules to the settings file; false when it could not.
    virtual bool SaveRules() = 0;

private:
    void OnEnableRules();
    void OnEditServiceRules();

    const TextList& m_classes;
};
