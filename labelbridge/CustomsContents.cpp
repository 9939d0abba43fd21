/*
 * Turns the contents text of a customs declaration into ticked flags plus a free text, and back.
 * Both directions walk one keyword table by index, so its order must match CustomsContentsType and
 * decides the order of the written list.
 */
#include "labelbridge/CustomsContents.h"

namespace {

const char* const kKeywords[kCustomsContentsTypes] = {
    "SAMPLE", "GIFT", "DOCUMENTS", "RETURNEDGOODS", "MERCHANDISE", "DANGEROUSGOODS", "HUMANITARIANGOODS", "OTHER",
};
const char kOtherWithText[] = "OTHER:";

}  // namespace

const char* CustomsContentsKeyword(CustomsContentsType type) { return kKeywords[static_cast<int>(type)]; }

CustomsContents ReadCustomsContents(const std::string& text) {
    CustomsContents contents;
    const size_t other = text.find(kOtherWithText);
    // Without "OTHER:" the list is the whole text. In GIFT,OTHER:BOOKS it stands at 5, so the free
    // text starts at 11.
    const std::string list = text.substr(0, other);
    // A plain search is enough because no keyword is contained in another; a new one must keep to
    // that.
    for (int type = 0; type < kCustomsContentsTypes; ++type)
        contents.ticked[type] = list.find(kKeywords[type]) != std::string::npos;
    if (other != std::string::npos) {
        contents.Tick(CustomsContentsType::Other);
        contents.otherText = text.substr(other + sizeof kOtherWithText - 1);
    }
    return contents;
}

std::string MakeCustomsContents(const CustomsContents& contents) {
    std::string text;
    for (int type = 0; type < kCustomsContentsTypes; ++type) {
        if (!contents.ticked[type]) continue;
        if (!text.empty()) text += ",";
        text += kKeywords[type];
    }
    if (contents.IsTicked(CustomsContentsType::Other) && !contents.otherText.empty()) {
        text += ":";
        for (char c : contents.otherText)
            if (c != ',' && c != ':') text += c;
    }
    return text;
}
