#pragma once
// How FindTopLevelWindow judges window titles, apart from the enumeration.
#include <string>

enum class TitleMatch { None, Part, Exact };

// Exact: equal. Part: the title begins with the wanted one or, being longer,
// ends with it. Case is ignored unless asked for.
TitleMatch MatchTitle(const std::string& title, const std::string& wanted, bool caseSensitive);

// Mode 0: the first match; mode 1: the first exact match; mode 2: the one
// window (a second exact match, or a second part match before any exact one,
// gives none). A "ThumbnailClass" window taken is kept only when nothing else is.
class TopLevelPick {
public:
    explicit TopLevelPick(int mode) : m_mode(mode) {}
    // Offers one enumerated window; false when the search ends.
    bool Offer(void* window, TitleMatch match, bool isThumbnail);
    void* Result() const { return m_result ? m_result : m_thumbnail; }

private:
    bool Take(void* window, bool isThumbnail);

    int m_mode;
    void* m_result = nullptr;
    void* m_thumbnail = nullptr;
    bool m_exactSeen = false;
    bool m_anySeen = false;
};
