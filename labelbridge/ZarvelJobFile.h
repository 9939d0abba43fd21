#pragma once
// Files of the label job: the job file, written in text mode so every line
// feed reaches it as CR LF, and the removal of an output file left by an
// earlier label.
#include <cstdio>
#include <string>

class ZarvelJobFile {
public:
    ZarvelJobFile() = default;
    ZarvelJobFile(const ZarvelJobFile&) = delete;
    ZarvelJobFile& operator=(const ZarvelJobFile&) = delete;
    ~ZarvelJobFile();

    // Opens for writing, replacing an old file; false when it cannot be opened.
    bool Open(const std::string& path);
    // Writes the text ("\n" becomes CR LF); false once any write failed.
    bool Write(const std::string& text);
    // Closes; false when a write or the close failed.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

// Deletes the file; true when it is gone afterwards (or was never there).
bool RemoveStaleOutputFile(const std::string& path);
