#pragma once
// Per mail class, the rules that say which other carrier's service may use the
// class, for which weights and (domestic only) zones. Kept in the settings
// file as one section per class. CDomesticRules and CGlobalRules fix the class
// list and whether rules carry zones.
#include <string>
#include <vector>

struct ClassRule {
    bool hasService = false;
    std::string service;
    int lowOunces = -1;
    int highOunces = -1;
    int lowZone = -1;
    int highZone = -1;
};

class CClassRules {
public:
    // A hand-edited Count above this is read as this many rules.
    static constexpr int kMaxRulesPerClass = 1000;
    static constexpr int kMaxRuleLine = 1023;

    virtual ~CClassRules() = default;

    void Load(const std::string& iniPath);
    // False (and the file left as it was) when a rule's service holds ","
    // or when there is no path to write to.
    bool Save() const;

    int GetCount(const std::string& className) const;
    void ClearClass(const std::string& className);
    bool Allocate(const std::string& className, int count);
    const std::string& GetPath() const { return m_path; }

protected:
    CClassRules(const char* const* classNames, int classCount, bool withZones);

    int FindClass(const std::string& className) const;  // -1 when no class
    // A second name that stands for one of the listed classes.
    virtual std::string CanonicalName(const std::string& className) const { return className; }
    bool Allowed(const std::string& className, const std::string& service, int pounds, int ounces,
                 int zone) const;
    bool GetRuleAt(const std::string& className, int index, std::string& service, int& lowOunces,
                   int& highOunces, int& lowZone, int& highZone) const;
    bool SetRuleAt(const std::string& className, int index, const char* service, int lowOunces,
                   int highOunces, int lowZone, int highZone);

private:
    struct ClassEntry {
        int count = 0;  // as read, may be negative
        std::vector<ClassRule> rules;
    };

    ClassRule ParseRule(const std::string& line) const;
    std::string FormatRule(const ClassRule& rule) const;

    const char* const* m_names;
    int m_classCount;
    bool m_withZones;
    std::vector<ClassEntry> m_classes;
    std::string m_path;
};
