/*
 * Turns a rate file into a RateFile and adds it to the book. Register splits each line into
 * fields, sends it by its first field to the matching table, and appends the file only if at least
 * one rate line was taken. A failed call therefore leaves the book as it was.
 */
#include "RateBook.h"

#include "SampleText.h"

using namespace SampleText;

namespace {

WeightRow ParseWeightRow(const std::vector<std::string>& f)
{
    WeightRow row;
    row.code = Number(f[1]);
    row.shape = Number(f[2]);
    row.maxTenths = Number(f[3]);
    // Register asks for at least five fields, so a row has one price or more.
    for (std::size_t i = 4; i < f.size(); ++i)
        row.prices.push_back(Number(f[i]));
    return row;
}

KeyedValue ParseKeyed(const std::vector<std::string>& f)
{
    KeyedValue v;
    v.a = Number(f[1]);
    if (f.size() >= 4) {
        v.b = Number(f[2]);
        v.value = Number(f[3]);
    } else {
        // The short form has no second key; b stays 0, which is what lookups in the uspsAbove and
        // makerPer100 tables ask for.
        v.value = Number(f[2]);
    }
    return v;
}

}  // namespace

int RateBook::Register(const std::string& path, const char* startDate, const char* endDate)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return -1;
    RateFile file;
    file.path = path;
    int lineCount = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.empty())
            continue;
        const std::string kind = Upper(Trim(f[0]));
        if (kind == "EFFECTIVE" && f.size() >= 2) {
            file.start = DateNumber(Trim(f[1]).c_str());
            continue;
        }
        if ((kind == "D" || kind == "I") && f.size() >= 5) {
            (kind == "D" ? file.domestic : file.international).push_back(ParseWeightRow(f));
        } else if (f.size() >= 3 && (kind == "UX" || kind == "C")) {
            (kind == "UX" ? file.uspsAbove : file.makerPer100).push_back(ParseKeyed(f));
        } else if (f.size() >= 4 && (kind == "S" || kind == "U" || kind == "T")) {
            (kind == "S" ? file.services : kind == "U" ? file.uspsTiers : file.thresholds).push_back(ParseKeyed(f));
        } else {
            // Unknown kinds and lines with too few fields are passed over and not counted.
            continue;
        }
        ++lineCount;
    }
    if (lineCount == 0)
        return -2;
    // A start date given by the caller overrides the file's EFFECTIVE line.
    if (DateNumber(startDate))
        file.start = DateNumber(startDate);
    file.end = DateNumber(endDate);
    m_files.push_back(file);
    return 1;
}
