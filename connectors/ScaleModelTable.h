#pragma once
// The scale models the driver knows: name, the Setup Weight list that offers
// it, its serial protocol and its USB HID ids.
#include <cstddef>
#include <string>

struct ScaleModel {
    const char* name;
    int protocol;              // 0: none (HID only), 1 to 17
    unsigned short hidVendor;  // 0/0: no HID device
    unsigned short hidProduct;
    bool forcesHid;            // readings go through HID whatever the port
};

// Every model, in the order of the full list (37).
const ScaleModel* ScaleModels(std::size_t& count);
// The model of that name without regard to case; null when unknown.
const ScaleModel* FindScaleModel(const std::string& name);

// The names the Setup Weight dialog offers, in its order.
const char* const* SerialScaleModels(std::size_t& count);
const char* const* UsbScaleModels(std::size_t& count);
