#pragma once
// The monthly savings logs in the "Logs" folder of the shared data folder:
// "%Y-%m-actual-log.csv", "%Y-%m-potential-log.csv" and "%Y-%m-summary.ini".
// Building one prepares the month's files; each is created once, even when
// two programs start together, and open to every user of the machine.
#include "integration/SavingsLogText.h"

#include <string>
#include <vector>

class CJUXLog {
public:
    CJUXLog();
    virtual ~CJUXLog();

    std::string GetLogsFolder() const { return m_logsFolder; }
    std::string GetActualLogPath() const { return m_actualPath; }
    std::string GetPotentialLogPath() const { return m_potentialPath; }
    std::string GetSummaryPath() const { return m_summaryPath; }

    // Log one shipment shipped with USPS (actual) or with the other carrier
    // (potential). `address` is the ship-to address (its validation result
    // code and residential and rural flags are read).
    template <class Address>
    void WriteActualRow(const std::string& uspsService, const std::string& uspsCharge, const std::string& uspsZone,
                        int carrier, const std::string& hostService, const std::string& hostCharge,
                        const std::string& hostResidential, unsigned weightOunces, const Address& address,
                        const std::string& length, const std::string& width, const std::string& height,
                        const std::string& billing) {
        WriteLogRow(1, uspsService, uspsCharge, uspsZone, carrier, hostService, hostCharge, hostResidential,
                    weightOunces, FactsOf(address), length, width, height, billing);
    }
    template <class Address>
    void WritePotentialRow(const std::string& uspsService, const std::string& uspsCharge,
                           const std::string& uspsZone, int carrier, const std::string& hostService,
                           const std::string& hostCharge, const std::string& hostResidential, unsigned weightOunces,
                           const Address& address, const std::string& length, const std::string& width,
                           const std::string& height, const std::string& billing) {
        WriteLogRow(2, uspsService, uspsCharge, uspsZone, carrier, hostService, hostCharge, hostResidential,
                    weightOunces, FactsOf(address), length, width, height, billing);
    }

    // Kind 1 actual, 2 potential.
    void WriteLogRow(int kind, const std::string& uspsService, const std::string& uspsCharge,
                     const std::string& uspsZone, int carrier, const std::string& hostService,
                     const std::string& hostCharge, const std::string& hostResidential, unsigned weightOunces,
                     const savingslog::AddressFacts& address, const std::string& length, const std::string& width,
                     const std::string& height, const std::string& billing);
    void UpdateSummary(double savings, int kind, const savingslog::AddressFacts& address,
                       const std::string& hostResidential);

    // Mails log files through the web command service ("SendEmail"): from
    // `SavingsLog` `EmailFrom`, to `EmailTo`, copies to `EmailCC`, each file
    // attached under its own name. Needs COM on the calling thread. A failure
    // is told in an "Error Sending Email" box; true when the service took it.
    bool SendSavingsEmail(const std::string& subject, const std::string& textBody,
                          const std::vector<std::string>& files) const;

    template <class Address>
    static savingslog::AddressFacts FactsOf(const Address& address) {
        savingslog::AddressFacts facts;
        facts.invalid = address.GetResultCode() == "X";
        facts.residential = address.IsResidential();
        facts.rural = address.IsRural();
        return facts;
    }

private:
    void OpenMonthlyFiles();

    std::string m_logsFolder;
    std::string m_actualPath;
    std::string m_potentialPath;
    std::string m_summaryPath;
};

template <>
inline savingslog::AddressFacts CJUXLog::FactsOf(const savingslog::AddressFacts& address) {
    return address;
}
