/*
 * Holds what the carrier connectors share: splitting city lines, comparing the current record with
 * the last-sent one, and handing records over as a file. A hand-over converts a copy of the record
 * to UTF-8, builds the text, writes it under a temporary name and renames it onto the exchange
 * path. The rename comes last, so a reader of that path never meets a half-written file.
 */
#include "connectors/CConnector.h"

#include "connectors/ExchangeFileText.h"
#include "connectors/PendingCarrierClear.h"
#include "foundation/CSettings.h"
#include "foundation/TextTrim.h"
#include "framework/Seams.h"

#include <windows.h>

#include <cctype>
#include <vector>

namespace {

const int kMoveAttempts = 30;
const DWORD kMoveRetryMs = 100;

// Judges by the leading digits alone: "12345-6789" counts because of 12345, while "TX" and "00000"
// give zero and do not. Stopping at 100000000 keeps the value below 1,000,000,000, within a 32-bit
// long.
bool ReadsAsZip(const std::string& word) {
    long value = 0;
    for (size_t i = 0; i < word.size() && word[i] >= '0' && word[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (word[i] - '0');
    return value != 0;
}

// Splits a "City ST 12345" line; both results come from one place.
void SplitCityState(const std::string& line, std::string& city, std::string& state) {
    // "Austin, TX 78701" loses its ZIP first, then gives TX as the state and, without the comma,
    // Austin as the city. "TX 78701" gives only a state, and a line without a blank leaves both
    // empty.
    city.clear();
    state.clear();
    std::string text = TrimWhiteSpace(line);
    size_t blank = text.rfind(' ');
    if (blank == std::string::npos) return;
    if (ReadsAsZip(text.substr(blank + 1))) {
        text = TrimTrailingWhiteSpace(text.substr(0, blank));
        blank = text.rfind(' ');
        if (blank == std::string::npos) {
            if (text.size() == 2) state = text;
            return;
        }
    }
    std::string last = text.substr(blank + 1);
    if (last.size() == 2) state = last;
    city = TrimTrailingWhiteSpace(text.substr(0, blank));
    while (!city.empty() && city.back() == ',') city.pop_back();
}

// Takes the record by value, so the caller's own copy stays in the system code page and can still
// be compared with later reads.
ShipmentRecord RecordInUtf8(ShipmentRecord record) {
    for (int i = 0; i < kShipmentFieldCount; ++i) {
        std::string& field = record.*kShipmentFields[i].member;
        field = CConnector::ToUtf8(field);
    }
    return record;
}

}  // namespace

CConnector::CConnector() {
    m_tempFolder = fw::GetFolder(fw::Folder::Temporary);
    CSettings settings;
    m_exchangePath = settings.GetInputXmlPath();
}

CConnector::~CConnector() = default;

void CConnector::ClearCurrent() { m_current = ShipmentRecord(); }

void CConnector::ClearLastSent() { m_lastSent = ShipmentRecord(); }

bool CConnector::HasChanged() const { return ShipmentDiffers(m_current, m_lastSent); }

void CConnector::RememberSent() { CopyRememberedFields(m_current, m_lastSent); }

void CConnector::SetFieldByKey(const std::string& value, const std::string& key) {
    if (std::string* field = FieldForReferenceKey(m_current, key)) *field = value;
}

std::string CConnector::CityFromCityState(const std::string& line) {
    std::string city, state;
    SplitCityState(line, city, state);
    return city;
}

std::string CConnector::StateFromCityState(const std::string& line) {
    std::string city, state;
    SplitCityState(line, city, state);
    return state;
}

std::string CConnector::ToUtf8(const std::string& text) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return std::string();
    // Each conversion runs twice, first to learn the length and then to fill the buffer. Lengths
    // are passed explicitly, so no terminating null is counted or written.
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (wideLength <= 0) return std::string();
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength));
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

bool CConnector::WriteRateRequest() {
    if (!WriteExchangeFile(BuildRateRequestText(RecordInUtf8(m_current), m_connectorNumber))) return false;
    // A clear still waiting for the shipment printed before must not clear this one.
    NoteHandedOverShipment(m_connectorNumber, m_current);
    return true;
}

bool CConnector::WriteClearRequest() { return WriteExchangeFile(BuildClearRequestText()); }

bool CConnector::WriteExchangeFile(const std::string& text) {
    char name[MAX_PATH] = {};
    // With a unique number of 0 this call also creates the file, which is why it is opened with
    // TRUNCATE_EXISTING and deleted on each failure path after this.
    if (m_tempFolder.empty() || !GetTempFileNameA(m_tempFolder.c_str(), "con", 0, name)) return false;
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(name);
        return false;
    }
    // A file that was not written whole is never handed over.
    DWORD written = 0;
    bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size();
    // CloseHandle stands first so that it runs even after a failed write. The file was opened
    // without sharing, so it must be closed before it can be renamed.
    ok = (CloseHandle(file) != FALSE) && ok;
    if (ok && MoveToExchangePath(name)) return true;
    DeleteFileA(name);
    return false;
}

bool CConnector::MoveToExchangePath(const std::string& temporaryFile) {
    // MoveFileA does not replace an existing file, so an earlier shipment is never overwritten.
    // The caller can be held here for about 3 seconds, 30 tries of 100 ms.
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        if (MoveFileA(temporaryFile.c_str(), m_exchangePath.c_str())) return true;
        fw::Pause(kMoveRetryMs);
    }
    return false;
}
