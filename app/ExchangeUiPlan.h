#pragma once
// The screen choices of an exchange document (vocabulary 2 and the "UI"
// command): the class to select and the service ticks, in the order the
// screen applies them (a toggle runs the service's rules as a click would).
// Made from the document's element texts alone.
#include <functional>
#include <string>
#include <vector>

struct ExchangeUiStep {
    enum class Kind { Tick, Untick, Toggled };
    Kind kind;
    std::string service;
};

struct ExchangeUiPlan {
    std::string className;  // the class row to select; empty: none named
    std::vector<ExchangeUiStep> steps;
    bool nonRectangular = false;
    bool largePackage = false;
};

// `element` answers the text of the document's first element of that name.
ExchangeUiPlan PlanExchangeUi(const std::function<std::string(const std::string& element)>& element,
                              bool international, bool consolidator);
