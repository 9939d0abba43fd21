#pragma once
// The raters' debug-log lines. The switch is read once per rater, so that a
// rating pass with the log off neither formats nor hands over any line.
#include <string>

#include "foundation/DebugLog.h"

class RatingLog {
public:
    explicit RatingLog(bool on) : m_on(on) {}
    bool On() const { return m_on; }
    void Write(const std::string& text) const {
        if (m_on) WriteDebugLog(text.c_str());
    }

private:
    bool m_on;
};
