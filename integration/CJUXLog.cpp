/*
 * Keeps a month's savings logs: two CSV files of shipments, one actual and one potential, and an
 * INI file of running totals. Construction works out the three paths from the current month and
 * creates the files; WriteLogRow then takes a shipment through a test, the totals and the row, in
 * that order. The paths stay as construction set them, so an object that lives past the end of a
 * month goes on writing to the month it was built in.
 */
#include "integration/CJUXLog.h"

#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/LogsFolder.h"

#include <windows.h>
#include <sddl.h>

#include <ctime>

namespace {

// Everyone may read, write, create and delete (modify), not change rights.
const char kModifySddl[] = "D:(A;;0x1301bf;;;WD)";

// Expands a strftime format into a file name: in March "%m" becomes "03", so the names sort by
// month. The result and its ending zero must fit in the 64 characters.
std::string MonthName(const std::tm& when, const char* format) {
    char text[64] = {};
    std::strftime(text, sizeof text, format, &when);
    return text;
}

// Creates the file only when it does not exist yet, with `content`, in one
// step: of two programs that start together exactly one creates it.
void CreateOnce(const std::string& path, const std::string& content) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Without a descriptor the file is still created, with the default rights.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kModifySddl, SDDL_REVISION_1, &descriptor, nullptr))
        descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
    // CREATE_NEW fails on an existing file and so leaves its content alone. Share mode 0 keeps
    // other programs out until the content is written, so no row can get in ahead of the header
    // line.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, descriptor ? &attributes : nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        if (!content.empty()) WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (descriptor) LocalFree(descriptor);
}

}  // namespace

CJUXLog::CJUXLog() {
    OpenMonthlyFiles();
}

CJUXLog::~CJUXLog() = default;

void CJUXLog::OpenMonthlyFiles() {
    std::time_t now = fw::CurrentTime();
    std::tm local = *std::localtime(&now);
    m_logsFolder = ProgramLogsFolder();
    m_actualPath = m_logsFolder + MonthName(local, "%Y-%m-actual-log.csv");
    m_potentialPath = m_logsFolder + MonthName(local, "%Y-%m-potential-log.csv");
    m_summaryPath = m_logsFolder + MonthName(local, "%Y-%m-summary.ini");
    CreateOnce(m_actualPath, savingslog::HeaderLine());
    CreateOnce(m_potentialPath, savingslog::HeaderLine());
    CreateOnce(m_summaryPath, std::string());
}

void CJUXLog::WriteLogRow(int kind, const std::string& uspsService, const std::string& uspsCharge,
                          const std::string& uspsZone, int carrier, const std::string& hostService,
                          const std::string& hostCharge, const std::string& hostResidential, unsigned weightOunces,
                          const savingslog::AddressFacts& address, const std::string& length,
                          const std::string& width, const std::string& height, const std::string& billing) {
    double usps = savingslog::Charge(uspsCharge);
    double host = savingslog::Charge(hostCharge);
    if (!savingslog::WorthLogging(usps, host, address, hostResidential)) return;
    double savings = savingslog::Savings(usps, host);
    // The totals come before the row, so a shipment whose row is dropped below is still counted.
    UpdateSummary(savings, kind, address, hostResidential);

    // Any kind other than 1 counts as potential; UpdateSummary picks its section by the same rule.
    const std::string& path = kind == 1 ? m_actualPath : m_potentialPath;
    // Brings the file back, header included, when it was deleted after construction.
    CreateOnce(path, savingslog::HeaderLine());
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return;  // held by another writer: the row is dropped
    std::time_t now = fw::CurrentTime();
    std::tm local = *std::localtime(&now);
    // The order here is the column order of the CSV file. A flag that is not set becomes an empty
    // field, so the later fields keep their place. 24 ounces are written as "1.5".
    std::string row = savingslog::CsvRow({
        fw::Format("%02d/%02d/%d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
        fw::Format("%02d:%02d", local.tm_hour, local.tm_min),
        fw::Format("%.1f", weightOunces / 16.0),
        savingslog::AbbreviateHostService(carrier, hostService),
        hostResidential,
        address.invalid ? "Invalid" : "",
        uspsService,
        uspsZone,
        uspsCharge,
        address.residential ? "Residential" : "",
        address.rural ? "Rural" : "",
        fw::Format("%.2f", savings),
        length,
        width,
        height,
        billing,
    });
    DWORD written = 0;
    WriteFile(file, row.data(), static_cast<DWORD>(row.size()), &written, nullptr);
    CloseHandle(file);
}

void CJUXLog::UpdateSummary(double savings, int kind, const savingslog::AddressFacts& address,
                            const std::string& hostResidential) {
    CreateOnce(m_summaryPath, std::string());
    const char* section = kind == 1 ? "Actual" : "Potential";
    const char* path = m_summaryPath.c_str();
    // A missing key reads as "0", so the first shipment of a month needs no special case.
    auto readNumber = [&](const char* key) {
        char text[64] = {};
        GetPrivateProfileStringA(section, key, "0", text, sizeof text, path);
        return std::atof(text);
    };
    auto raise = [&](const char* key) {
        int count = static_cast<int>(GetPrivateProfileIntA(section, key, 0, path)) + 1;
        WritePrivateProfileStringA(section, key, std::to_string(count).c_str(), path);
    };
    // The total is kept as text with two decimals: "12.50" and savings of 3.25 give "15.75".
    WritePrivateProfileStringA(section, "Savings", fw::Format("%.2f", readNumber("Savings") + savings).c_str(), path);
    raise("Count");
    // An empty host text means not residential. The two sides disagree when the address is
    // residential and the text is empty, or when it is not and the text is filled.
    if (address.residential == hostResidential.empty()) raise("ResidentialMismatch");
    if (address.invalid) raise("InvalidAddress");
    if (address.rural) raise("RuralDestinations");
}
