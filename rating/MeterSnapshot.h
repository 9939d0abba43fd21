#pragma once
// The meter's registry values as one rater sees them: each value is read
// the first time the rater needs it and kept for the rater's short life, so
// a rating pass over every class reads each value once and sees one state.
#include <utility>
#include <vector>

class MeterSnapshot {
public:
    using Reader = int (*)();
    int Get(Reader reader) {
        for (const auto& entry : m_values) {
            if (entry.first == reader) return entry.second;
        }
        const int value = reader();
        m_values.emplace_back(reader, value);
        return value;
    }

    void Clear() { m_values.clear(); }

private:
    std::vector<std::pair<Reader, int>> m_values;
};
