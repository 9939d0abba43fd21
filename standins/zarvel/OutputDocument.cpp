/*
 * Builds the output XML as one string, walking the children of the job's root in order and passing
 * over those that are not packages. In each package the echoed fields come first, then the postage
 * callback decides between a priced label and a failure, and the dates, transaction ID and status
 * follow. PackageCount applies the same name test, so its result is how far the label number
 * advances in one call.
 */
#include "standins/zarvel/OutputDocument.h"

#include "standins/zarvel/LabelProgramNames.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// One pass over the source text, so the ampersands it writes are not escaped a second time.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

void Line(std::string& out, const char* name, const std::string& text) {
    out += "<";
    out += name;
    out += ">" + Escape(text) + "</";
    out += name;
    out += ">\r\n";
}

std::string FormatTime(std::time_t moment, const char* format) {
    // localtime hands out a shared buffer, so the value is copied at once.
    std::tm local = *std::localtime(&moment);
    char buffer[32] = {};
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

}  // namespace

unsigned long PackageCount(const JobDocument& job) {
    unsigned long count = 0;
    for (const XmlElement& package : job.root.children)
        if (package.name == zarvel::kJobPackage) ++count;
    return count;
}

std::string BuildOutputDocument(const JobDocument& job, std::time_t now, const PostageOf& postage,
                                unsigned long firstLabel) {
    using namespace zarvel;
    std::string out = "<?xml version=\"1.0\" encoding=\"" + job.encoding + "\"?>\r\n";
    out += std::string("<") + kOutputRoot + ">\r\n";
    unsigned long label = firstLabel;
    for (const XmlElement& package : job.root.children) {
        if (package.name != kJobPackage) continue;
        // Taken before the price is known, so a package that fails still uses up its number.
        const unsigned long number = label++;
        std::string id = package.Attribute("ID");
        out += std::string("<") + kOutputPackage + " " + kOutputPackageId + "=\"" + Escape(id) + "\">\r\n";
        for (const char* field : kEchoedJobFields) {
            if (package.Child(field)) Line(out, field, package.ChildText(field));
        }
        // A gap in the stamp numbers does not end the search; 1 to 100 are all tried.
        for (int stamp = 1; stamp <= 100; ++stamp) {
            char name[32];
            std::snprintf(name, sizeof name, kRubberStampFormat, stamp);
            if (package.Child(name)) Line(out, name, package.ChildText(name));
        }
        int advance = std::atoi(package.ChildText("DateAdvance").c_str());
        std::string why;
        const std::string price = postage(package, why);
        if (!price.empty()) {
            Line(out, kFinalPostage, price);
            char pic[40];
            // Four fixed digits, 14 of local time and the label number's last four make 22
            // characters; label 12345 ends in 2345.
            std::snprintf(pic, sizeof pic, "9400%s%04lu", FormatTime(now, "%Y%m%d%H%M%S").c_str(), number % 10000);
            Line(out, kPIC, pic);
        }
        Line(out, kPostmarkDate, FormatTime(now + static_cast<std::time_t>(advance) * 86400, "%Y%m%d"));
        Line(out, kTransactionDateTime, FormatTime(now, "%Y%m%d%H%M%S"));
        char transaction[32];
        // The seconds are the same for the whole job, so the last four digits tell its packages
        // apart.
        std::snprintf(transaction, sizeof transaction, "%lld%04lu", static_cast<long long>(now), number % 10000);
        Line(out, kTransactionID, transaction);
        Line(out, kStatus, price.empty() ? kStatusFailed : kStatusPrinted);
        if (price.empty()) Line(out, kStatusMessage, why);
        out += std::string("</") + kOutputPackage + ">\r\n";
    }
    out += std::string("</") + kOutputRoot + ">\r\n";
    return out;
}
