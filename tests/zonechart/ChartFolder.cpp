/*
 * Builds small zone chart and exceptions texts and keeps them in a temporary folder that is the
 * current directory while the object lives. FixtureChart makes its full rows with ChartLine,
 * FixtureExceptions its records with ExceptionRecord, and LoadFixtures writes both texts before it
 * loads the chart. The current directory and the chart belong to the whole process, so objects
 * whose lives overlap must end in the reverse order of their construction.
 */
#include "ChartFolder.h"

#include "rating/ZoneChart.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

#include <cstdio>

// Cell d starts at 3 + 2 * (d - 1), so cell 112 lies at offset 225. Each text must be two
// characters, the zone and then the indicator; another length would shift the cells after it.
std::string ChartLine(const char* origin, std::initializer_list<std::pair<int, const char*>> cells) {
    std::string line = origin;
    for (int d = 1; d <= 999; ++d) line += "0 ";
    for (const auto& cell : cells) line.replace(3 + 2 * (cell.first - 1), 2, cell.second);
    return line;
}

std::string ExceptionRecord(const char* lowOrigin, const char* highOrigin, const char* lowDest,
                            const char* highDest, const char* zone, const char* kind) {
    // The widths 5 + 5 + 5 + 5 + 2 + 2 and six blanks make the 30 characters, provided the caller
    // pads each argument to its full width.
    return std::string(lowOrigin) + highOrigin + lowDest + highDest + zone + kind + "      ";
}

// Origin 100: 112 zone 2 "1", 113 zone 3 "a", 114 zone 4 "e", 200 zone 4,
// 300 zone 5 "*", 400 zone 6 "b", 500 nothing, 969 zone 8 "e", 004 zone 7.
// Origin 969: 969 zone 1 "*". Origin 101: a row of ten cells only.
std::string FixtureChart() {
    std::string longLine = ChartLine("103", {{200, "7 "}}) + std::string(4000, '5');
    return "20260101                \r\n" +
           ChartLine("100", {{4, "7 "}, {112, "21"}, {113, "3a"}, {114, "4e"}, {200, "4 "}, {300, "5*"},
                             {400, "6b"}, {969, "8e"}}) + "\r\n" +
           ChartLine("969", {{969, "1*"}}) + "\r\n" +
           "1011 2 3 4 5 6 7 8 9 1 \r\n" +
           "102456789 " + std::string(40, '7') + "\r\n" +  // blank tenth character: skipped
           "1041*\r\n" +                                   // shorter than ten: skipped
           longLine + "\r\n";
}

std::string FixtureExceptions() {
    std::string out;
    auto add = [&](const std::string& r) { out += r + "\r\n"; };
    add("20260101                      ");
    add(ExceptionRecord("10000", "10099", "11200", "11299", "07", "  "));  // blank kind: not for "1"
    add(ExceptionRecord("10000", "10049", "11200", "11299", "01", "01"));  // "1" pair, first match
    add(ExceptionRecord("10000", "10089", "11200", "11299", "03", "01"));  // also matches; later
    add(ExceptionRecord("10096", "10099", "11000", "11399", "04", "01"));  // spans four ZIP3s; earlier
    add(ExceptionRecord("10000", "10099", "11300", "11399", "02", "01"));  // "a" pair
    add(ExceptionRecord("10000", "10099", "11400", "11499", "06", "01"));  // kind 1: not for "e"
    add(ExceptionRecord("10000", "10049", "11400", "11499", "05", "  "));  // "e" pair, blank kind
    add("");                                                                 // an empty line
    add(ExceptionRecord("00500", "99999", "96910", "96932", "08", "  ") + std::string(40, '9'));  // long
    add(ExceptionRecord("00500", "99999", "96933", "96999", "09", "  "));
    return out;
}

ChartFolder::ChartFolder() {
    char temp[MAX_PATH] = {}, current[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    GetCurrentDirectoryA(MAX_PATH, current);
    previous_ = current;
    static int counter = 0;
    char name[MAX_PATH];
    // GetTempPathA ends its path with a backslash, so none is added here. The process id keeps
    // parallel runs apart, the counter the objects of one run.
    std::snprintf(name, sizeof name, "%szc_%lu_%d\\", temp, GetCurrentProcessId(), ++counter);
    path_ = name;
    CreateDirectoryA(path_.c_str(), nullptr);
    SetCurrentDirectoryA(path_.c_str());
}

ChartFolder::~ChartFolder() {
    // Windows does not remove a directory that is still current, so the old one comes back first.
    SetCurrentDirectoryA(previous_.c_str());
    // RemoveDirectoryA takes only an empty folder; a test that writes a file of another name must
    // remove it itself.
    for (const char* file : {"zonedata.txt", "zone_exceptions.txt"}) DeleteFileA((path_ + file).c_str());
    RemoveDirectoryA(path_.c_str());
}

void ChartFolder::Write(const std::string& name, const std::string& bytes) const {
    testsupport::WriteFileText(path_ + name, bytes);
}

void ChartFolder::Remove(const std::string& name) const {
    DeleteFileA((path_ + name).c_str());
}

void ChartFolder::LoadFixtures() const {
    // A load replaces rows by origin and keeps the others, so rows of an earlier chart would
    // otherwise remain.
    ZoneChart.clear();
    Write("zonedata.txt", FixtureChart());
    Write("zone_exceptions.txt", FixtureExceptions());
    LoadZoneChart();
}
