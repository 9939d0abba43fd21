/*
 * Reads the three country files into maps keyed by trimmed, upper-case text and answers lookups
 * from them. Countries must be loaded before zones, because zone lines fill in records that
 * already exist. A name is resolved in steps: alias to name, name to code, code to record. The
 * records handed out live in the map, so a pointer to one must not be kept across Clear or a new
 * load.
 */
#include "CountryBook.h"

#include <vector>

#include "SampleText.h"

using namespace SampleText;

int CountryBook::LoadCountries(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return -1;
    // Cleared only once the file has been read, so an unreadable file leaves the old countries in
    // place. The new records start with all groups 0 until LoadZones runs again.
    m_byCode.clear();
    m_codeByName.clear();
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 2 || Trim(f[0]).empty())
            continue;
        SampleCountry country;
        country.code = Upper(Trim(f[0]));
        country.name = Upper(Trim(f[1]));
        if (f.size() > 2)
            country.region = Trim(f[2]);
        country.embargoed = f.size() > 3 && Upper(Trim(f[3])) == "EMBARGO";
        m_codeByName[country.name] = country.code;
        m_byCode[country.code] = country;
    }
    return m_byCode.empty() ? -2 : 1;
}

int CountryBook::LoadAliases(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return -1;
    m_aliases.clear();
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 2 && !Trim(f[0]).empty())
            m_aliases[Upper(Trim(f[0]))] = Upper(Trim(f[1]));
    }
    return 1;
}

int CountryBook::LoadZones(const std::string& path)
{
    if (m_byCode.empty())
        return -3;
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return -1;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 4)
            continue;
        auto it = m_byCode.find(Upper(Trim(f[0])));
        if (it == m_byCode.end())
            continue;
        // The column order must match ServiceIndex in the pricing core, which picks the group by
        // the same index 0 to 2.
        for (int i = 0; i < 3; ++i)
            it->second.groups[i] = Number(f[i + 1]);
    }
    return 1;
}

void CountryBook::Clear()
{
    m_byCode.clear();
    m_codeByName.clear();
    m_aliases.clear();
}

const SampleCountry* CountryBook::FindByName(const std::string& name) const
{
    std::string key = Upper(Trim(name));
    const auto alias = m_aliases.find(key);
    // One step only: an alias that points to another alias is not followed further.
    if (alias != m_aliases.end())
        key = alias->second;
    const auto code = m_codeByName.find(key);
    return code == m_codeByName.end() ? nullptr : FindByCode(code->second);
}

const SampleCountry* CountryBook::FindByCode(const std::string& code) const
{
    const auto it = m_byCode.find(Upper(Trim(code)));
    return it == m_byCode.end() ? nullptr : &it->second;
}
