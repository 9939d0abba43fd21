#pragma once
// The label program's price of each label: asked of its own rate engine
// ("ratekit.dll" in the program's folder, started on the data folder's country
// and rate files) as the shipping screen asks it: postage for the class,
// shape, weight and zone, the combined fee of the extra services with USPS
// insurance, and the maker's own insurance.
#include "standins/zarvel/LabelQuestion.h"

#include <ctime>
#include <memory>
#include <string>

class LabelPricing {
public:
    // Binds the engine beside the program and loads the data folder's files;
    // a failure is kept and answered by every Price.
    LabelPricing(const std::string& programFolder, const std::string& dataFolder);
    ~LabelPricing();
    LabelPricing(const LabelPricing&) = delete;
    LabelPricing& operator=(const LabelPricing&) = delete;

    // The label's postage in dollars, "%.2f"; empty with `why` when it has none.
    std::string Price(const LabelQuestion& question, std::time_t now, std::string& why);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    std::string m_dataFolder;
    std::string m_failure;
};
