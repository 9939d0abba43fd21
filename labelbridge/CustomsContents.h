#pragma once
// The contents types of a customs declaration as one text: the ticked types
// joined with "," in a fixed order, "OTHER" followed by ":" and a free text
// when there is one (GIFT,OTHER:BOOKS).
#include <array>
#include <string>

enum class CustomsContentsType {
    Sample,
    Gift,
    Documents,
    ReturnedGoods,
    Merchandise,
    DangerousGoods,
    HumanitarianGoods,
    Other,
};
constexpr int kCustomsContentsTypes = 8;

// "SAMPLE", "GIFT", ... "OTHER": the keyword of a type in the text.
const char* CustomsContentsKeyword(CustomsContentsType type);

struct CustomsContents {
    std::array<bool, kCustomsContentsTypes> ticked{};
    std::string otherText;  // what follows "OTHER:"

    bool IsTicked(CustomsContentsType type) const { return ticked[static_cast<int>(type)]; }
    void Tick(CustomsContentsType type, bool on = true) { ticked[static_cast<int>(type)] = on; }
};

// A type is ticked when its keyword stands in the list before "OTHER:"; the
// free text after "OTHER:" ticks nothing but Other, whatever words it holds.
CustomsContents ReadCustomsContents(const std::string& text);
// The ticked types in order; the free text loses every "," and ":" so it
// cannot be read back as more types. Nothing ticked gives "".
std::string MakeCustomsContents(const CustomsContents& contents);
