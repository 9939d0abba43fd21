/*
 * Reads a shipment out of FedEx Ship Manager and writes clear requests and weights back into it.
 * ReadShipment takes the version from the window title, lets the one reader chosen for it fill
 * m_current and m_rawZip, normalises the result and sends a rate request when it differs from the
 * last one sent. The readers report trouble through m_readIncomplete and m_errorMet, which
 * ReadShipment resets before each read. ClearShipment and WriteWeight do their window work between
 * a successful Start and a Stop.
 */
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "connectors/FedExVersions.h"
#include "connectors/PollThroughWindow.h"
#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/RoundUpToStep.h"
#include "framework/Format.h"
#include "framework/Seams.h"

#include <cstring>

namespace {

const char kMultiplePieceTitle[] = "Multiple-Piece Shipment Information";
const char kPackagesLabel[] = "Number of packages:";

// The length is bounded by the array, so a setting that fills all 32 bytes without a terminator is
// still read correctly.
std::string SettingText(const char (&value)[32]) { return std::string(value, strnlen(value, sizeof value)); }

// The weight typed key by key into the field, as an operator would: digits
// and the period, each as key-down, character and key-up.
void TypeWeight(HWND field, const std::string& text) {
    if (!field) return;
    // Selecting the whole text makes the first typed character replace the old weight instead of
    // adding to it.
    SendMessageA(field, EM_SETSEL, 0, -1);
    for (char c : text) {
        WPARAM key = 0;
        LPARAM down = 0, up = 0;
        if (c >= '0' && c <= '9') {
            key = static_cast<WPARAM>(c);
            down = 0x00020001;
            // The two top bits of a key message's lParam mark a key that was down and is now
            // released, so they are set in the key-up value only.
            up = 0xC0020001;
        } else if (c == '.') {
            key = 0xBE;
            down = 0x00340001;
            up = static_cast<LPARAM>(0xC0340001);
        } else {
            // Anything but a digit or the period is dropped without a message, so "12.5" is typed
            // as four keys.
            continue;
        }
        // Messages sent straight to the window do not pass through TranslateMessage, so WM_CHAR
        // has to be sent here as well.
        SendMessageA(field, WM_KEYDOWN, key, down);
        SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), down);
        SendMessageA(field, WM_KEYUP, key, up);
    }
}

}  // namespace

CFedEx::CFedEx() {
    m_connectorNumber = Number;
    m_WindowTitle = "Fedex Ship Manager";
    m_TitleMatchType = 1;  // the title carries the version after the name
    LoadSettings();
}

CFedEx::~CFedEx() = default;

void CFedEx::LoadSettings() {
    CSettings settings;
    settings.LoadFdxConnector();
    m_references = settings.GetFdxConnector();
    CConnector::LoadSettings();
}

int CFedEx::GetShipManagerVersion() {
    // Without a target window the version is 0, which WriteWeight treats like any version below
    // 2433.
    if (!m_target) return 0;
    char title[260] = {};
    GetWindowTextA(m_target, title, sizeof title);
    return FedExVersionFromTitle(title);
}

int CFedEx::Poll(int lastConnector) { return PollThroughWindow(*this, lastConnector); }

void CFedEx::ReadByVersion(int version) {
    switch (FedExReaderFor(version)) {
    case FedExReader::From3407: ReadFrom3407(); break;
    case FedExReader::From3208: ReadFrom3208(); break;
    case FedExReader::From3007: ReadFrom3007(); break;
    case FedExReader::From2800: ReadFrom2800(); break;
    case FedExReader::From2700: ReadFrom2700(); break;
    case FedExReader::From2500: ReadFrom2500(); break;
    case FedExReader::From2469: ReadFrom2469(); break;
    case FedExReader::From2466: ReadFrom2466(); break;
    case FedExReader::From2446: ReadFrom2446(); break;
    case FedExReader::From2433: ReadFrom2433(); break;
    case FedExReader::Before2433: ReadBefore2433(version); break;
    }
}

void CFedEx::ReadShipment() {
    // The ZIP is emptied because the readers leave a field alone when its control is missing; an
    // old ZIP would otherwise pass for this read's.
    m_rawZip.clear();
    m_labelRoot = nullptr;  // the screen is looked at afresh
    m_labelWindows.clear();
    const int version = GetShipManagerVersion();
    WriteDebugLog(fw::Format("Version: %d", version));
    m_version = version;
    m_readIncomplete = false;
    m_errorMet = false;
    // Runs after the version and both flags are set, since readers such as ReadUsingCafeObject
    // look at m_version and raise the flags.
    ReadByVersion(version);
    // A failure that is gone may show its message again when it comes back.
    if (!m_errorMet) m_shownError.clear();
    NormaliseFedExShipment(m_current, m_rawZip);
    // A read that stopped half-way is no shipment: the one handed over last stands.
    if (m_readIncomplete) return;
    if (m_current.PostalCode != m_lastSent.PostalCode || m_current.Weight != m_lastSent.Weight || HasChanged()) {
        // The shipment is remembered only once the request was written, so a failed write is tried
        // again at the next read.
        if (WriteRateRequest()) RememberSent();
    }
}

void CFedEx::ShowReadError(const std::string& text, const char* caption) {
    m_errorMet = true;
    if (text == m_shownError) return;  // already told while this failure lasts
    m_shownError = text;
    fw::TellOperator(text, caption, MB_OK);
}

std::string CFedEx::Text(const std::string& name) {
    std::string text;
    ReadControl(text, name);
    return text;
}

std::string CFedEx::CheckState(const std::string& path) { return ReadCheckStateByAccessibility(FindControl(path)); }

void CFedEx::StoreReference(const std::string& value, FedExReference entry) {
    // The order must match FedExReference, whose value is the index here: Invoice is 3 and picks
    // InvoiceNumber. The setting's text is the key under which the value is stored.
    const char(*keys[])[32] = {&m_references.DepartmentNotes, &m_references.CustomerReference, &m_references.PONumber,
                               &m_references.InvoiceNumber, &m_references.ShipmentID};
    SetFieldByKey(value, SettingText(*keys[static_cast<int>(entry)]));
}

std::string CFedEx::DefaultCountry() const {
    CSettings settings;
    return settings.GetFdxDefaultCountry();
}

void CFedEx::ApplyDefaultCountry() {
    const std::string country = DefaultCountry();
    // A configured country replaces the one read; an empty setting leaves the record as it is.
    if (!country.empty()) m_current.Country = country;
}

void CFedEx::ClearShipment() {
    CafeDispatch screen;
    if (GetActiveCafeObject(*this, screen)) {
        // With the object running the keys are never used, even when the clear fails.
        const CafeCallResult result = screen.ClearShipment(1);
        if (result.Failed()) {
            m_errorText = CafeErrorText(result);
            WriteDebugLog("CFedEx::ClearShipment: the Cafe object did not clear. " + m_errorText);
        }
        if (Start()) {
            Activate();
            Stop();
        }
    } else if (Start()) {
        SendKeys("{alton}c{altoff}");
        Stop();
    }
}

void CFedEx::WriteWeight(double pounds) {
    // An unchanged weight is not typed again. The remembered weight starts at 0.0, so a first
    // weight of zero is not written either.
    if (pounds == m_lastWeightWritten) return;
    if (!Start()) return;
    // Remembered only after Start succeeded, so a weight that met a failed Start is tried again on
    // the next call.
    m_lastWeightWritten = pounds;
    const std::string text = fw::Format("%.1f", RoundUpToStep(pounds, 0.1));
    const int version = GetShipManagerVersion();
    if (version < 2433) {
        SetControl("Edit10091", text.c_str());
    } else if (FindWindowA(nullptr, kMultiplePieceTitle)) {
        SetControl("Edit#1;2;1;3;13", text.c_str());
    } else {
        std::string path;
        if (version <= 2445) {
            // Same rule as in ReadFrom2433: when field 6 holds the text "Man Wt", the weight
            // stands one place further on, in field 7.
            path = Text("Edit#1;1;1;1;6") == "Man Wt" ? "1;1;1;1;7" : "1;1;1;1;6";
        } else {
            // The first probe that shows the packages label tells which layout is on screen and so
            // where its weight field is. With no match the path stays empty and nothing is typed.
            for (const FedExWeightProbe& probe : FedExWeightProbes(version))
                if (Text(probe.probe) == kPackagesLabel) {
                    path = probe.weightField;
                    break;
                }
        }
        if (!path.empty()) TypeWeight(FindControl(path), text);
    }
    Stop();
}
