#pragma once
// The shipment fields a carrier reference field can fill, as the carrier
// settings store them ("CostCenter") and as the lists show them ("Group Code").
#include <string>
#include <vector>

// The 14 items of every reference list, the empty one (not taken) first.
const std::vector<std::string>& OrderFieldItems();
std::string OrderFieldKeyToDisplay(const std::string& key);
std::string OrderFieldDisplayToKey(const std::string& shown);
