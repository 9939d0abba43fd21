#pragma once
// A temporary program folder holding a small zone chart and exceptions file;
// it is the current directory while the object lives, and the process-wide
// chart is emptied and loaded from it.
#include <string>

// A chart line: origin ZIP3 then 999 cells, all "0 " except the given ones.
std::string ChartLine(const char* origin, std::initializer_list<std::pair<int, const char*>> cells);

// An exceptions record: 30 characters (CR LF added by the folder).
std::string ExceptionRecord(const char* lowOrigin, const char* highOrigin, const char* lowDest,
                            const char* highDest, const char* zone, const char* kind);

class ChartFolder {
public:
    ChartFolder();
    ~ChartFolder();
    void Write(const std::string& name, const std::string& bytes) const;
    void Remove(const std::string& name) const;
    // Empties the process-wide chart, writes the standard fixture files and loads them.
    void LoadFixtures() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// The standard fixture files: see ChartFolder.cpp for their cells.
std::string FixtureChart();
std::string FixtureExceptions();
