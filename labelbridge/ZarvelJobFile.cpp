/*
 * Writes the job text through a C stream and clears away an earlier output file. A failed write
 * stays recorded, so the result of Close speaks for the whole file.
 */
#include "labelbridge/ZarvelJobFile.h"

#include <windows.h>

ZarvelJobFile::~ZarvelJobFile() {
    if (m_file) std::fclose(m_file);
}

bool ZarvelJobFile::Open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "w");
    m_failed = m_file == nullptr;
    return m_file != nullptr;
}

bool ZarvelJobFile::Write(const std::string& text) {
    if (!m_file) return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
    return !m_failed;
}

bool ZarvelJobFile::Close() {
    if (!m_file) return false;
    // Buffered text may leave the program only here, so a full disk can first show up in fclose.
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

bool RemoveStaleOutputFile(const std::string& path) {
    DeleteFileA(path.c_str());
    // The file's absence decides, not the result of the delete. An error such as denied access
    // does not prove it gone and gives false.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
