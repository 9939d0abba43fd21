// The contents types of a declaration as one text, read and written.
#include "labelbridge/CustomsContents.h"

#include <gtest/gtest.h>

namespace {

using T = CustomsContentsType;

// Lists the keywords of the ticked types in enum order, whatever their order in the text:
// "MERCHANDISE,SAMPLE,GIFT" gives "SAMPLE GIFT MERCHANDISE".
std::string Ticked(const CustomsContents& contents) {
    std::string names;
    for (int type = 0; type < kCustomsContentsTypes; ++type)
        if (contents.ticked[type]) names += std::string(names.empty() ? "" : " ") + CustomsContentsKeyword(T(type));
    return names;
}

}  // namespace

TEST(Contents, ReadingTicksTheListedTypes) {
    // OTHER counts with or without a colon; what follows the colon becomes the free text.
    const struct {
        const char* text;
        const char* ticked;
        const char* other;
    } cases[] = {
        {"SAMPLE", "SAMPLE", ""},
        {"GIFT,OTHER:BOOKS", "GIFT OTHER", "BOOKS"},
        {"MERCHANDISE,SAMPLE,GIFT", "SAMPLE GIFT MERCHANDISE", ""},
        {"RETURNEDGOODS,DANGEROUSGOODS,HUMANITARIANGOODS,DOCUMENTS", "DOCUMENTS RETURNEDGOODS DANGEROUSGOODS HUMANITARIANGOODS", ""},
        {"OTHER", "OTHER", ""},
        {"OTHER:", "OTHER", ""},
        {"", "", ""},
        {"gift", "", ""},  // keywords count in capitals, as they are written
        // The free text is the operator's words, not more types.
        {"GIFT,OTHER:DOCUMENTS AND SAMPLES", "GIFT OTHER", "DOCUMENTS AND SAMPLES"},
    };
    for (const auto& c : cases) {
        const CustomsContents contents = ReadCustomsContents(c.text);
        EXPECT_EQ(c.ticked, Ticked(contents)) << c.text;
        EXPECT_EQ(c.other, contents.otherText) << c.text;
    }
}

TEST(Contents, WritingJoinsTheTypesInTheirOrder) {
    CustomsContents contents;
    EXPECT_EQ("", MakeCustomsContents(contents));
    contents.Tick(T::Other);
    EXPECT_EQ("OTHER", MakeCustomsContents(contents));
    // Comma and colon separate the parts of the written text, so they are left out of the free
    // text and "A,B:C" is written as ABC.
    contents.otherText = "A,B:C";
    EXPECT_EQ("OTHER:ABC", MakeCustomsContents(contents));
    contents.Tick(T::Merchandise);
    contents.Tick(T::Gift);
    contents.Tick(T::HumanitarianGoods);
    EXPECT_EQ("GIFT,MERCHANDISE,HUMANITARIANGOODS,OTHER:ABC", MakeCustomsContents(contents));
    contents.Tick(T::Other, false);
    EXPECT_EQ("GIFT,MERCHANDISE,HUMANITARIANGOODS", MakeCustomsContents(contents)) << "no free text without Other";
    // Ticking Other again brings ABC back, because unticking it left the free text in place.
    for (int type = 0; type < kCustomsContentsTypes; ++type) contents.Tick(T(type));
    EXPECT_EQ("SAMPLE,GIFT,DOCUMENTS,RETURNEDGOODS,MERCHANDISE,DANGEROUSGOODS,HUMANITARIANGOODS,OTHER:ABC",
              MakeCustomsContents(contents));
}

// Holds for texts already in the writer's order. "MERCHANDISE,SAMPLE" would come back as
// "SAMPLE,MERCHANDISE".
TEST(Contents, WhatIsWrittenReadsBackTheSame) {
    for (const char* text : {"GIFT,OTHER:BOOKS", "SAMPLE,DOCUMENTS", "OTHER:USED CLOTHES", "DANGEROUSGOODS", ""})
        EXPECT_EQ(text, MakeCustomsContents(ReadCustomsContents(text)));
}
