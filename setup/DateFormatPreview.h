#pragma once
// A post-back date format filled in with one moment, the way the preview
// shows it: plain text substitution of the placeholders, letter case counting.
#include <windows.h>

#include <string>
#include <vector>

std::string PreviewDateFormat(const std::string& format, const SYSTEMTIME& when, bool dateOnly);

// The formats offered: date only (postmark) or date and time (transaction).
const std::vector<std::string>& DateFormatChoices(bool dateOnly);
