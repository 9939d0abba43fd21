#pragma once
// The rule list of one mail class ("<class> Rules") with Add, Edit (the
// default button), Remove, Save and Cancel. The list is the working copy;
// Save hands it to the rule store, and the opener then writes the store.
#include "framework/Dialog.h"
#include "setup/RuleDialog.h"

#include <string>
#include <vector>

class CDomesticRules;
class CGlobalRules;

class RuleListDialog : public fw::Dialog {
protected:
    RuleListDialog(int templateId, std::string className, HWND parent, bool withZones);

    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    void OnOK() override;  // Save

    // The store of the class, in pounds and ounces.
    virtual int StoredCount() const = 0;
    virtual RuleFields StoredRule(int index) const = 0;
    virtual void ReplaceRules(const std::vector<RuleFields>& rules) = 0;
    // Runs the one-rule dialog on `rule`; true after OK.
    virtual bool RunRuleDialog(RuleFields& rule, bool edit) = 0;

    const std::string m_className;

private:
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void ShowRule(int row, const RuleFields& rule) const;
    RuleFields RowRule(int row) const;
    void MarkRow(int row) const;
    void EnableRowButtons(bool enable) const;

    bool m_withZones;
    // Untouched, Save leaves the store as it is: a stored count the list
    // cannot show (a negative one) survives opening the editor.
    bool m_changed = false;
};

class CSetupDomesticRules : public RuleListDialog {
public:
    CSetupDomesticRules(const std::string& className, CDomesticRules* rules, HWND parent = nullptr);

protected:
    void OnOK() override { OnSave(); }
    // Save: the working list into the store.
    void OnSave();
    int StoredCount() const override;
    RuleFields StoredRule(int index) const override;
    void ReplaceRules(const std::vector<RuleFields>& rules) override;
    bool RunRuleDialog(RuleFields& rule, bool edit) override;

private:
    CDomesticRules* m_rules;
};

class CSetupGlobalRules : public RuleListDialog {
public:
    CSetupGlobalRules(const std::string& className, CGlobalRules* rules, HWND parent = nullptr);

protected:
    int StoredCount() const override;
    RuleFields StoredRule(int index) const override;
    void ReplaceRules(const std::vector<RuleFields>& rules) override;
    bool RunRuleDialog(RuleFields& rule, bool edit) override;

private:
    CGlobalRules* m_rules;
};
