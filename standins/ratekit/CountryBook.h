#pragma once
// The engine's country data: "Country.dat" (code, name, region, status),
// "country-aliases.txt" (alias, name) and "intlzone.dat" (code and the price
// group of each international service; 0 = no such service).
#include <map>
#include <string>

struct SampleCountry {
    std::string code;
    std::string name;
    std::string region;
    bool embargoed = false;
    int groups[3] = {0, 0, 0};  // Express Intl, Priority Intl, First-Class Intl
};

class CountryBook {
public:
    // 1 loaded; -1 the file cannot be read; -2 it holds no country.
    int LoadCountries(const std::string& path);
    // 1 loaded; -1 the file cannot be read.
    int LoadAliases(const std::string& path);
    // 1 loaded; -1 the file cannot be read; -3 no country data loaded yet.
    int LoadZones(const std::string& path);
    void Clear();

    // By name or alias, without regard to case; null when unknown.
    const SampleCountry* FindByName(const std::string& name) const;
    const SampleCountry* FindByCode(const std::string& code) const;
    bool Empty() const { return m_byCode.empty(); }

private:
    std::map<std::string, SampleCountry> m_byCode;
    std::map<std::string, std::string> m_codeByName;  // upper-case name -> code
    std::map<std::string, std::string> m_aliases;     // upper-case alias -> upper-case name
};
