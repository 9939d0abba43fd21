#pragma once
// The text rules of the FedEx Ship Manager connector, apart from the windows:
// the version in the title, the clean-ups of what the screens show, the
// service codes of the automation object, and the normalising of a read
// shipment. Every rule keeps to the text it is given: a text too short for
// its cut gives the empty text, never a read past its end.
#include "connectors/ShipmentRecord.h"

#include <string>

// The number after the first " v." of Ship Manager's title; 0 without one.
int FedExVersionFromTitle(const std::string& title);

// "US - United States" and "United States - US" both give "United States";
// every "*" is removed.
std::string CleanFedExCountryName(const std::string& country);
// Empty for "Select service..."; else the text after its first four
// characters ("R - FedEx Ground Service" gives "FedEx Ground Service").
std::string CleanFedExService(const std::string& service);
// A state shows its two-letter code first.
std::string CleanFedExState(const std::string& state);
// A numeric service code of the automation object as its name, by the
// domestic table for "United States" (any case), else the international
// one; a code the table lacks leaves the service as it is.
std::string FedExServiceCodeToName(const std::string& service, const std::string& country);
// "12 x 10 x 8 in" into 12, 10 and 8. Without an "x" the part is empty and
// the text goes on from its second character; without a blank after the
// height, the height is empty.
void SplitFedExDimensions(const std::string& text, std::string& length, std::string& width, std::string& height);
// The automation object's residential flag: "checked" for exactly "Y".
std::string FedExResidentialFlag(const std::string& value);

// After a read: military city, ZIP split, phone format. `rawZip` is the ZIP
// exactly as the screen or the object showed it.
void NormaliseFedExShipment(ShipmentRecord& record, std::string& rawZip);

// "%s#%s;%d" of a kind word, the label's parent path and the label's index
// plus the offset; empty when the label path has no parent part.
std::string FedExLabelRelativeName(const std::string& kind, const std::string& labelPath, int offset);
