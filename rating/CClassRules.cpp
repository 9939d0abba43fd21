/*
 * Keeps a list of rules per class that say which service may be used at which weight and zone.
 * Load fills the lists from an ini file, other calls read or change them by class name and index,
 * Save writes them back to the path Load was given, and Allowed answers from them. Each entry
 * holds a count beside its rule list, and Allowed decides by the count before it looks at the
 * rules, so code that changes one must keep the other in step.
 */
#include "rating/CClassRules.h"

#include <cstdlib>

#include "foundation/SettingsFile.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"

namespace {

// Leading decimal integer of a field, as atoi reads it.
int LeadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

// The name array is kept by pointer, not copied, so it must outlive this object and hold at least
// classCount names. The names double as the ini section names.
CClassRules::CClassRules(const char* const* classNames, int classCount, bool withZones)
    : m_names(classNames), m_classCount(classCount), m_withZones(withZones), m_classes(classCount) {}

int CClassRules::FindClass(const std::string& className) const {
    const std::string name = CanonicalName(className);
    for (int i = 0; i < m_classCount; ++i) {
        if (EqualsNoCase(name, m_names[i])) return i;
    }
    return -1;
}

// Reads service, low and high ounces and, with zones, low and high zone: Priority,0,16,1,8 means 0
// to 16 ounces in zones 1 to 8. A line that ends early keeps the defaults for the fields it lacks.
ClassRule CClassRules::ParseRule(const std::string& line) const {
    ClassRule rule;
    size_t c1 = line.find(',');
    if (c1 == std::string::npos) return rule;
    rule.hasService = true;
    rule.service = line.substr(0, c1);

    size_t c2 = line.find(',', c1 + 1);
    if (c2 == std::string::npos) return rule;
    if (!m_withZones) {
        rule.lowOunces = LeadingInt(line.substr(c1 + 1, c2 - c1 - 1));
        rule.highOunces = LeadingInt(line.substr(c2 + 1));
        return rule;
    }
    rule.lowOunces = LeadingInt(line.substr(c1 + 1, c2 - c1 - 1));
    size_t c3 = line.find(',', c2 + 1);
    if (c3 == std::string::npos) return rule;
    rule.highOunces = LeadingInt(line.substr(c2 + 1, c3 - c2 - 1));
    size_t c4 = line.find(',', c3 + 1);
    if (c4 == std::string::npos) return rule;
    rule.lowZone = LeadingInt(line.substr(c3 + 1, c4 - c3 - 1));
    rule.highZone = LeadingInt(line.substr(c4 + 1));
    return rule;
}

std::string CClassRules::FormatRule(const ClassRule& rule) const {
    // A rule without service is written with an empty one, which never matches.
    if (m_withZones) {
        return fw::Format("%s,%d,%d,%d,%d", rule.service.c_str(), rule.lowOunces, rule.highOunces,
                          rule.lowZone, rule.highZone);
    }
    return fw::Format("%s,%d,%d", rule.service.c_str(), rule.lowOunces, rule.highOunces);
}

void CClassRules::Load(const std::string& iniPath) {
    m_path = iniPath;
    // Dozens of class sections, most of them absent: each read once.
    const SettingsFile file(m_path, SettingsFile::Reading::SectionOnce);
    for (int i = 0; i < m_classCount; ++i) {
        const char* section = m_names[i];
        ClassEntry& entry = m_classes[i];
        entry.rules.clear();
        entry.count = LeadingInt(file.ReadText(section, "Count", "", kMaxRuleLine));
        if (entry.count > kMaxRulesPerClass) entry.count = kMaxRulesPerClass;
        // A negative count is kept although it has no rules: Allowed then refuses any named
        // service, while 0 or an absent Count accepts them.
        if (entry.count < 1) continue;
        entry.rules.resize(entry.count);
        for (int n = 1; n <= entry.count; ++n) {
            entry.rules[n - 1] = ParseRule(file.ReadText(section, fw::Format("Rule%d", n), "", kMaxRuleLine));
        }
    }
}

bool CClassRules::Save() const {
    if (m_path.empty()) return false;
    // Refuse the whole save up front: a "," in a service would shift every
    // field of its line when read back.
    for (const ClassEntry& entry : m_classes) {
        for (const ClassRule& rule : entry.rules) {
            if (rule.service.find(',') != std::string::npos) return false;
        }
    }
    const SettingsFile file(m_path);
    bool ok = true;
    for (int i = 0; i < m_classCount; ++i) {
        const char* section = m_names[i];
        const ClassEntry& entry = m_classes[i];
        // Clearing the section first removes old rule lines beyond the new count.
        file.DeleteSection(section);
        if (entry.rules.empty()) continue;
        const int count = static_cast<int>(entry.rules.size());
        // With &= a failed write does not keep the later ones from being tried.
        ok &= file.WriteText(section, "Count", fw::Format("%d", count));
        for (int n = 1; n <= count; ++n)
            ok &= file.WriteText(section, fw::Format("Rule%d", n), FormatRule(entry.rules[n - 1]));
    }
    return ok;
}

int CClassRules::GetCount(const std::string& className) const {
    const int i = FindClass(className);
    return i < 0 ? 0 : m_classes[i].count;
}

void CClassRules::ClearClass(const std::string& className) {
    const int i = FindClass(className);
    if (i < 0) return;
    m_classes[i].rules.clear();
    m_classes[i].count = 0;
}

// Drops the old rules of the class and starts with default ones, to be filled through SetRuleAt. A
// count of 0 lifts the limits, since Allowed then accepts any service.
bool CClassRules::Allocate(const std::string& className, int count) {
    const int i = FindClass(className);
    if (i < 0 || count < 0 || count > kMaxRulesPerClass) return false;
    m_classes[i].rules.assign(count, ClassRule());
    m_classes[i].count = count;
    return true;
}

// One matching rule is enough. The order of the first checks matters: an empty service passes even
// for an unknown class, while a named one does not.
bool CClassRules::Allowed(const std::string& className, const std::string& service, int pounds, int ounces,
                          int zone) const {
    if (service.empty()) return true;
    const int i = FindClass(className);
    if (i < 0) return false;
    const ClassEntry& entry = m_classes[i];
    if (entry.count == 0) return true;
    if (entry.count < 0) return false;
    // 2 pounds 3 ounces is 35. Both weight limits of a rule are inclusive.
    const int weight = pounds * 16 + ounces;
    for (const ClassRule& rule : entry.rules) {
        if (!rule.hasService || (rule.service != "All" && rule.service != service)) continue;
        if (weight < rule.lowOunces || weight > rule.highOunces) continue;
        // A zone of 0 is not checked, so service and weight alone decide.
        if (m_withZones && zone != 0 && (zone < rule.lowZone || zone > rule.highZone)) continue;
        return true;
    }
    return false;
}

// Index 0 is Rule1 of the file. On false the outputs are left untouched.
bool CClassRules::GetRuleAt(const std::string& className, int index, std::string& service, int& lowOunces,
                            int& highOunces, int& lowZone, int& highZone) const {
    const int i = FindClass(className);
    if (i < 0 || index < 0 || index >= static_cast<int>(m_classes[i].rules.size())) return false;
    const ClassRule& rule = m_classes[i].rules[index];
    service = rule.hasService ? rule.service : std::string();
    lowOunces = rule.lowOunces;
    highOunces = rule.highOunces;
    lowZone = rule.lowZone;
    highZone = rule.highZone;
    return true;
}

bool CClassRules::SetRuleAt(const std::string& className, int index, const char* service, int lowOunces,
                            int highOunces, int lowZone, int highZone) {
    const int i = FindClass(className);
    if (i < 0 || index < 0 || index >= static_cast<int>(m_classes[i].rules.size())) return false;
    ClassRule& rule = m_classes[i].rules[index];
    // Null keeps the service already there, so the limits can be changed alone.
    if (service) {
        rule.hasService = true;
        rule.service = service;
    }
    rule.lowOunces = lowOunces;
    rule.highOunces = highOunces;
    rule.lowZone = lowZone;
    rule.highZone = highZone;
    return true;
}
