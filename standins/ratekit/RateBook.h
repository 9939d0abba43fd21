#pragma once
// Registered rate files (our own "*.rate" format, also used for contract
// and dimensional files). Tab-separated lines, "%" starts a comment:
//   EFFECTIVE <m/d/Y>                          first day the file prices
//   D <class> <shape> <max tenths> <price>...  domestic, 1 price or 9 (zones 1-9)
//   I <service> <shape> <max tenths> <price>...  international, 9 (price groups 1-9)
//   S <option bit> <class/service, 0 any> <fee>   extra service
//   U <class/service, 0 any> <max cents> <fee>     USPS insurance tier
//   UX <class/service, 0 any> <fee per $100>       USPS insurance above the top tier
//   C <0 domestic, 1 international> <fee per $100> the maker's insurance
//   T <class> <shape, 0 any> <dollars>             free-insurance threshold
// Prices are thousandths of a dollar. Rows of one class and shape ascend by weight.
// A lookup takes the first registered file that is valid on the date and
// has rows for the question, so files registered first win.
#include <string>
#include <vector>

struct WeightRow {
    int code = 0;  // postage class or international service
    int shape = 0;
    int maxTenths = 0;
    std::vector<int> prices;
};

struct KeyedValue {
    int a = 0, b = 0, value = 0;
};

struct RateFile {
    std::string path;
    int start = 0;  // yyyymmdd, 0 = open
    int end = 0;
    std::vector<WeightRow> domestic;
    std::vector<WeightRow> international;
    std::vector<KeyedValue> services;     // bit, class, fee
    std::vector<KeyedValue> uspsTiers;    // class, max cents, fee
    std::vector<KeyedValue> uspsAbove;    // class, 0, per $100
    std::vector<KeyedValue> makerPer100;  // 0/1, 0, per $100
    std::vector<KeyedValue> thresholds;   // class, shape, dollars
    bool ValidOn(int date) const { return (start == 0 || date >= start) && (end == 0 || date <= end); }
};

class RateBook {
public:
    // 1 registered; -1 the file cannot be read; -2 it holds no rate line.
    // Dates (m/d/Y) may be null or empty: the file's EFFECTIVE line, open end.
    int Register(const std::string& path, const char* startDate, const char* endDate);
    void Clear() { m_files.clear(); }
    bool Empty() const { return m_files.empty(); }
    const std::vector<RateFile>& Files() const { return m_files; }

private:
    std::vector<RateFile> m_files;
};
