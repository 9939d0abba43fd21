#pragma once
// What a rater asks the shipping screen while pricing the ticked services.
// The main dialog answers; tests answer with a small fake.
#include <string>

class IRatingHost {
public:
    virtual ~IRatingHost() = default;
    // 1 when the service's row exists, is available and is ticked; 0 otherwise.
    virtual int IsServiceChecked(const std::string& serviceName) const = 0;
    // The class of the class list's marked row; empty when none is marked.
    virtual std::string GetSelectedMailClass() const = 0;
};
