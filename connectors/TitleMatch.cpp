/*
 * Grades a window title against a wanted text and then picks one window out of a series of graded
 * ones. MatchTitle gives the grade, Offer takes it window by window until it returns false, and
 * Result gives the choice. The pick carries state from one call to the next, so each search needs
 * a fresh TopLevelPick.
 */
#include "connectors/TitleMatch.h"

#include <cctype>

namespace {

bool SameText(const char* a, const char* b, size_t n, bool caseSensitive) {
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (!caseSensitive) {
            // tolower is undefined for negative values, which characters above 127 have where char
            // is signed; hence the cast.
            x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y) return false;
    }
    return true;
}

}  // namespace

TitleMatch MatchTitle(const std::string& title, const std::string& wanted, bool caseSensitive) {
    if (title.size() == wanted.size() && SameText(title.data(), wanted.data(), title.size(), caseSensitive))
        return TitleMatch::Exact;
    // Only a longer title can match in part. An empty wanted text matches every title: an empty
    // one exactly, any other in part.
    if (title.size() > wanted.size() &&
        (SameText(title.data(), wanted.data(), wanted.size(), caseSensitive) ||
         SameText(title.data() + title.size() - wanted.size(), wanted.data(), wanted.size(), caseSensitive)))
        return TitleMatch::Part;
    return TitleMatch::None;
}

bool TopLevelPick::Take(void* window, bool isThumbnail) {
    if (isThumbnail) {
        // Only the first thumbnail is kept; the search goes on for a window that Result prefers to
        // it.
        if (!m_thumbnail) m_thumbnail = window;
        return true;  // a thumbnail never ends the search
    }
    m_result = window;
    return false;
}

bool TopLevelPick::Offer(void* window, TitleMatch match, bool isThumbnail) {
    if (match == TitleMatch::None) return true;
    switch (m_mode) {
    case 0:
        return Take(window, isThumbnail);
    case 1:
        if (match != TitleMatch::Exact) return true;
        return Take(window, isThumbnail);
    default:
        // For the part matches A and B the result goes from A to null; an exact C then replaces
        // it, and a second exact D clears it and ends the search. Part matches after C are
        // ignored.
        if (match == TitleMatch::Exact) {
            if (m_exactSeen) {
                m_result = nullptr;
                m_thumbnail = nullptr;
                return false;
            }
            m_exactSeen = true;
            m_anySeen = true;
            m_result = window;
            return true;
        }
        if (m_exactSeen) return true;
        m_result = m_anySeen ? nullptr : window;
        m_anySeen = true;
        return true;
    }
}
