#include "setup/SetupLists.h"

#include <string>

const TextList& DomesticServiceChoices() {
    static const TextList list = {
        "Auto Select", "Lowest cost", "Priority Mail Express", "Priority Mail Express Flat Rate Env",
        "Priority Mail Express Flat Rate Legal Env", "Priority Mail Express Flat Rate Padded Env", "Priority Mail",
        "Priority Flat Rate Large Box", "Priority Flat Rate Medium Box", "Priority Flat Rate Small Box",
        "Priority Flat Rate Env", "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env",
        "Priority Flat Rate Game Board Box", "Priority Regional Box A", "Priority Regional Box B",
        "First Class Letter", "First Class Flats", "First Class Parcel", "Retail Ground", "Parcel Select",
        "Media Mail", "Library Mail", "Mail Innovations"};
    return list;
}

const TextList& GlobalServiceChoices() {
    static const TextList list = {
        "Auto Select", "Lowest cost", "Priority Mail Intl", "Priority Mail Intl Large Box",
        "Priority Mail Intl Medium Box", "Priority Mail Intl Small Box", "Priority Mail Intl DVD Box",
        "Priority Mail Intl Large Video Box", "Priority Mail Intl Env", "Priority Mail Intl Padded Env",
        "Priority Mail Express Intl", "Priority Mail Express Intl Env",
        "Priority Mail Express Intl Flat Rate Padded Env", "First Class Mail Intl", "First Class Mail Intl Flats",
        "Mail Innovations Intl"};
    return list;
}

const TextList& ServiceOptionChoices() {
    static const TextList list = {"USPS Tracking/eDelCon", "Signature Confirmation"};
    return list;
}

const TextList& InsuranceTypeChoices() {
    static const TextList list = {"USPS", "Corvana", "3rd Party Insurance"};
    return list;
}

const TextList& RubberStampChoices() {
    static const TextList list = [] {
        TextList stamps;
        for (int n = 1; n <= 100; ++n) stamps.push_back("Rubber Stamp " + std::to_string(n));
        return stamps;
    }();
    return list;
}

// The classes of the default-service lists, without the two modes and the
// Mail Innovations class, whose rules these dialogs do not edit.
const TextList& DomesticRuleClasses() {
    static const TextList list(DomesticServiceChoices().begin() + 2, DomesticServiceChoices().end() - 1);
    return list;
}

const TextList& GlobalRuleClasses() {
    static const TextList list(GlobalServiceChoices().begin() + 2, GlobalServiceChoices().end() - 1);
    return list;
}

const TextList& DomesticRuleServices() {
    static const TextList list = {
        "All", "None", "Next Day Air Early AM", "Next Day Air", "Next Day Air Saver", "2nd Day Air AM",
        "2nd Day Air", "3 Day Select", "Ground", "FedEx Priority Overnight", "FedEx Standard Overnight",
        "FedEx 2Day", "FedEx 1Day Freight", "FedEx 2Day Freight", "FedEx Express Saver", "FedEx 3Day Freight",
        "FedEx Ground Service"};
    return list;
}

const TextList& GlobalRuleServices() {
    static const TextList list = {"All", "None", "Worldwide Express", "Worldwide Expedited",
                                  "FedEx International Priority", "FedEx International Economy"};
    return list;
}

const TextList& DisplayedSpecialServices() {
    static const TextList list = {
        "USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail", "Return Receipt", "Certified Mail",
        "Non Machinable", "Restricted Delivery", "Adult Signature Required", "Adult Signature Restricted Delivery",
        "Signature Required", "Saturday Delivery", "Sunday Delivery", "Holiday Delivery",
        "Priority Mail Express 10:30 Delivery", "Live Animals", "Live Animals, Day Old Poultry", "HazMat",
        "Cremated Remains", "Perishable Items", "Fragile Items"};
    return list;
}
