#pragma once
// Texts and small rules of the setup dialogs that need no window.
#include <string>

// The first entry of every ship-from list; it is no ship-from id.
constexpr char kUseLabelLayoutAddress[] = "Use label layout address";

// Drops blanks (spaces, tabs, line ends) at both ends.
std::string TrimBlanks(const std::string& text);

// The label layout's rubber stamp as stored ("RubberStamp7") and as listed
// ("Rubber Stamp 7").
std::string RubberStampShown(const std::string& stored);
std::string RubberStampStored(const std::string& shown);

// The insurance type as held ("UPIC") and as listed ("3rd Party Insurance").
std::string InsuranceTypeShown(const std::string& held);

// A package type's name fits the settings: 1 to 127 characters, no comma.
bool IsStorablePackageTypeName(const std::string& name);
// A rule's service fits the settings: no comma.
bool IsStorableRuleService(const std::string& service);
