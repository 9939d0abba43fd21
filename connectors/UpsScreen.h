#pragma once
// What the UPS WorldShip connector knows of WorldShip's screens, apart from
// the windows: the version class by file version, the control names of each
// generation, and the rules that turn the controls' texts into a shipment.
#include "connectors/ShipmentRecord.h"

#include <functional>
#include <string>

// Version class from the major and minor number of WorldShip's file version.
// The generations: 6 to 8 (four-digit ids), 9 to 15, 16 and above.
int UpsVersionClass(int major, int minor);
const int kUpsDefaultVersionClass = 9;
// The title of WorldShip's main window for a version class.
const char* UpsWindowTitle(int versionClass);

struct UpsControlNames {
    const char *currentPackage, *packageCount, *service, *company, *name, *address1, *address2, *address3, *phone;
    const char *length, *width, *height, *residential, *value, *billing;  // null: not read
    const char* email;                                                    // null: not read
    const char *reference1, *reference1Fallback, *reference2, *reference2Fallback;
    const char *reference3, *reference4, *reference5;
    const char *city, *state, *zip, *country, *weight;
    const char* weightUnit;  // null: not read
    const char* weightEdit;  // where a scale weight is typed
};
UpsControlNames UpsControlsFor(int versionClass, int buildNumber);

// Reads one control by name into `output`; false (output unchanged) when missing.
using ControlReader = std::function<bool(std::string& output, const char* name)>;

// Reads WorldShip's screen into an emptied record. False when the shipment
// has more than one package: nothing beyond the package fields is read.
bool ReadUpsScreen(const ControlReader& read, int versionClass, int buildNumber, const std::string references[5],
                   ShipmentRecord& record);

// The parts of that read, each on its own.
std::string CleanUpsPhone(const std::string& phone);
void MergeUpsAddressLines(ShipmentRecord& record);
void SplitUpsZip(const std::string& zipText, ShipmentRecord& record);

// When a read shipment is written.
enum class UpsWrite {
    IfChanged,  // write when HasChanged; remember on success
    Always,     // a new postal code: write; remember on success
    Forced,     // the weight settled: write; on success remember and restart the count
};
struct UpsWriteRule {
    int counter = 0;  // polls since the last weight change; 0 when idle
    // For a new weight the caller also copies it into the last-sent copy at once.
    UpsWrite Decide(bool postalCodeChanged, bool weightChanged);
    void Done(UpsWrite write, bool written);
};
