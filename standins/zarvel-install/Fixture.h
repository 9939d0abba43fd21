#pragma once
// The installation fixture: an INI file read through the profile API.
#include <string>
#include <utility>
#include <vector>

class Fixture {
public:
    explicit Fixture(std::string path) : path_(std::move(path)) {}

    bool Exists() const;
    const std::string& Path() const { return path_; }

    // Key/value pairs of a section, in file order; quotes around a value are
    // removed by the profile API.
    std::vector<std::pair<std::string, std::string>> Section(const std::string& name) const;
    std::string Value(const std::string& section, const std::string& key) const;

private:
    std::string path_;
};
