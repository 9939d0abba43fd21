// The postage-purchase job and the demo output file.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/ZarvelJobFile.h"
#include "labelbridge/ZarvelMailClassMap.h"
#include "labelbridge/ZarvelOutputVocabulary.h"

#include <ctime>

// Takes the same open, write and launch steps as a label job but leaves the output path and any
// output file alone.
bool CZarvel::BuyPostage(int dollars) {
    ZarvelJobFile file;
    if (!OpenJobFile(file)) return false;
    m_builderFailed = false;
    using namespace zarvel;
    std::string job =
        fw::Format("<%s %s=\"%s\" AutoClose=\"NO\">\n<%s>\n", kJobRoot, kJobStart, kJobStartBuy, kJobPurchase);
    // Whole dollars only: 25 becomes "25.00".
    job += MakeElement(kJobAmount, fw::Format("%d.00", dollars)) + "\n";
    job += fw::Format("</%s>\n</%s>\n", kJobPurchase, kJobRoot);
    return WriteJobAndLaunch(file, job);
}

// Puts a file of its own at the regular output path, so OutputFileExists and ReadOutputFile find a
// demo label just as they find a printed one.
bool CZarvel::WriteDemoOutput(int weightOz, const std::string& mailClassName, const std::string& postage,
                              const CSettings& settings) {
    // The other jobs clear the reason in OpenJobFile, which is not called here.
    m_stopReason.clear();
    m_outputPath = settings.GetOutputXmlPath();
    if (!RemoveOutputFileOfLastLabel()) return false;

    std::string mailClass, packageType;
    MapDemoMailClass(mailClassName, mailClass, packageType);
    std::time_t now = fw::CurrentTime();
    std::tm local = *std::localtime(&now);
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. 5 March 2024 at 14:07:09
    // gives "910103052024DEMO140709".
    std::string labelNumber = fw::Format("9101%02d%02d%dDEMO%02d%02d%02d", local.tm_mon + 1, local.tm_mday,
                                         local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);

    m_builderFailed = false;
    std::string text = "<Zarvel Quenloft=\"TRUE\">\n<Package ID=\"1\">\n";
    text += "<MailClass>" + mailClass + "</MailClass>\n";
    text += "<PackageType>" + packageType + "</PackageType>" + fw::Format("<WeightOz>%d</WeightOz>\n", weightOz);
    text += "<PIC>" + labelNumber + "</PIC>\n";
    text += MakeElement("FinalPostage", postage) + "\n";
    // Relies on m_rubberStamps holding RubberStampCount entries, since indexes 0 to 99 are read
    // without a check. Empty stamps are left out.
    for (int stamp = 1; stamp <= RubberStampCount; ++stamp)
        WriteElement(text, fw::Format("RubberStamp%d", stamp), m_rubberStamps[stamp - 1]);
    text += "</Package>\n</Zarvel>\n";
    // Checked before the file is opened, so an incomplete label never appears as an output file.
    if (m_builderFailed) return Stop("The label could not be made completely.");

    ZarvelJobFile file;
    // A failing Close counts as a failed write, so true means all three steps succeeded.
    if (file.Open(m_outputPath) && file.Write(text) && file.Close()) return true;
    return Stop("The output file " + m_outputPath + " could not be written.");
}
