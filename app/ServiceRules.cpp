#include "app/ServiceRules.h"

#include "foundation/NameList.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"

#include <cstring>
#include <initializer_list>

namespace {

using Names = std::initializer_list<const char*>;

const double kUspsInsuranceLimit = 500;

// Ticking one of these unticks the other rows of its group.
const Names kSpecialContents = {"Live Animals",     "Live Animals, Day Old Poultry", "HazMat",
                                "Cremated Remains", "Perishable Items",              "Fragile Items"};

struct TickUnticks {
    const char* service;
    Names others;
};

const TickUnticks kTickUnticks[] = {
    {"USPS Tracking/eDelCon",
     {"Signature Confirmation", "Adult Signature Required", "Adult Signature Restricted Delivery", "Certified Mail"}},
    {"Signature Confirmation",
     {"USPS Tracking/eDelCon", "Adult Signature Required", "Adult Signature Restricted Delivery", "Certified Mail"}},
    {"Registered Mail", {"Certified Mail"}},
    {"Adult Signature Required",
     {"Adult Signature Restricted Delivery", "USPS Tracking/eDelCon", "Signature Confirmation"}},
    {"Adult Signature Restricted Delivery",
     {"Adult Signature Required", "USPS Tracking/eDelCon", "Signature Confirmation"}},
};

bool BeginsWith(const std::string& name, const char* prefix) {
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

bool AnyTicked(const IServiceBoard& board, Names services) {
    for (const char* s : services)
        if (board.IsTicked(s)) return true;
    return false;
}

void UntickIfTicked(IServiceBoard& board, const char* service) {
    if (board.IsTicked(service)) board.Untick(service);
}

// Refuses the tick of `service` with the message.
void Refuse(IServiceBoard& board, const std::string& service, const char* format) {
    board.Warn(fw::Format(format, kUspsInsuranceLimit));
    board.Untick(service);
}

void CertifiedUnticked(IServiceBoard& board) {
    if (board.IsTicked("Return Receipt") && !board.IsTicked("Registered Mail") && !board.UspsInsuranceOver500())
        board.Untick("Return Receipt");
    UntickIfTicked(board, "Restricted Delivery");
}

void RegisteredUnticked(IServiceBoard& board) {
    if (board.IsInternational()) {
        board.Untick("Restricted Delivery");
        return;
    }
    if (board.IsTicked("Return Receipt") && !board.UspsInsuranceOver500()) board.Untick("Return Receipt");
    UntickIfTicked(board, "Restricted Delivery");
}

void ReturnReceiptTicked(IServiceBoard& board) {
    const bool keep = AnyTicked(board, {"Certified Mail", "Registered Mail", "Signature Confirmation",
                                        "Adult Signature Required", "Adult Signature Restricted Delivery"}) ||
                      CDomesticRate::IsExpressClass(board.SelectedClass()) || board.UspsInsuranceOver500();
    if (!keep)
        Refuse(board, "Return Receipt",
               "Return Receipt requires USPS Insurance (more than $%0.2f), Registered Mail, Certified Mail or Adult "
               "Signature.");
}

void RestrictedDeliveryTicked(IServiceBoard& board) {
    const std::string selected = board.SelectedClass();
    if (board.IsInternational()) {
        if (!AnyTicked(board, {"Registered Mail", "Return Receipt"})) {
            board.Warn("Restricted Delivery requires Registered Mail and Return Receipt.");
            board.Untick("Restricted Delivery");
        }
    } else if (BeginsWith(selected, "First Class") || BeginsWith(selected, "Priority")) {
        if (!AnyTicked(board, {"Certified Mail", "Registered Mail", "Signature Confirmation", "Adult Signature Required"}) &&
            !board.UspsInsuranceOver500())
            Refuse(board, "Restricted Delivery",
                   "Restricted Delivery requires USPS Insurance (more than $%0.2f), Registered Mail, Certified Mail or "
                   "Signature Confirmation.");
    } else if (IsOneOfNoCase(selected, {"Standard Post", "Retail Ground", "Parcel Select", "Media Mail", "Library Mail"})) {
        if (!board.UspsInsuranceOver500() && !board.IsTicked("Signature Confirmation"))
            Refuse(board, "Restricted Delivery",
                   "Restricted Delivery requires USPS Insurance (more than $%0.2f) or Signature Confirmation.");
    }
}

}  // namespace

ServiceRuleEnding ApplyServiceRule(const std::string& service, bool ticked, IServiceBoard& board) {
    if (service == "Non Machinable")
        return board.IsImporting() ? ServiceRuleEnding::Nothing : ServiceRuleEnding::RerateWithOnePound;

    if (ticked) {
        for (const TickUnticks& rule : kTickUnticks) {
            if (service != rule.service) continue;
            for (const char* other : rule.others) board.Untick(other);
        }
        if (IsOneOf(service, kSpecialContents)) {
            for (const char* other : kSpecialContents)
                if (service != other) board.Untick(other);
        }
        if (IsOneOf(service, {"USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail"}))
            CertifiedUnticked(board);
        if (service == "Return Receipt") ReturnReceiptTicked(board);
        if (service == "Restricted Delivery") RestrictedDeliveryTicked(board);
        if (service == "Certified Mail") {
            if (board.IsTicked("Signature Confirmation")) {
                board.Untick("Signature Confirmation");
            } else {
                UntickIfTicked(board, "USPS Tracking/eDelCon");
            }
            UntickIfTicked(board, "Registered Mail");
        }
    } else {
        if (service == "Registered Mail") RegisteredUnticked(board);
        if (service == "Certified Mail") CertifiedUnticked(board);
    }
    return service == "Signature Confirmation" ? ServiceRuleEnding::RerateFromNothing
                                               : ServiceRuleEnding::SelectClass;
}
