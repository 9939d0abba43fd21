/*
 * Enforces the dependencies between special services after one check box has changed, and answers
 * which rating step must follow. A tick first removes the rows it conflicts with and is then
 * checked for what it requires; an untick removes rows that depended on it. All state is reached
 * through IServiceBoard, whose Untick can run another row's rule before it returns. Ticks must
 * therefore be asked for again after each change, not remembered from before it.
 */
#include "app/ServiceRules.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/NameList.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"

#include <cstring>
#include <initializer_list>

using namespace vocabulary;

namespace {

using Names = std::initializer_list<const char*>;

// Only fills in the amount in the messages. The comparison is made by the board's
// UspsInsuranceOver500, so the two limits have to stay equal.
const double kUspsInsuranceLimit = 500;

// Ticking one of these unticks the other rows of its group.
const Names kSpecialContents = {kLiveAnimals,     kLiveAnimalsDayOldPoultry, kHazMat,
                                kCrematedRemains, kPerishableItems,              kFragileItems};

struct TickUnticks {
    const char* service;
    Names others;
};

// The pairs are not all mutual: ticking Tracking unticks Certified Mail, but ticking an adult
// signature row leaves Certified Mail alone. What a tick of Certified Mail removes is handled in
// ApplyServiceRule instead.
const TickUnticks kTickUnticks[] = {
    {kUspsTracking,
     {kSignatureConfirmation, kAdultSignatureRequired, kAdultSignatureRestrictedDelivery, kCertifiedMail}},
    {kSignatureConfirmation,
     {kUspsTracking, kAdultSignatureRequired, kAdultSignatureRestrictedDelivery, kCertifiedMail}},
    {kRegisteredMail, {kCertifiedMail}},
    {kAdultSignatureRequired,
     {kAdultSignatureRestrictedDelivery, kUspsTracking, kSignatureConfirmation}},
    {kAdultSignatureRestrictedDelivery,
     {kAdultSignatureRequired, kUspsTracking, kSignatureConfirmation}},
};

// compare stops at the end of a shorter name, so such a name is simply unequal. Case matters here.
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
    // The row is still ticked until Warn returns.
    board.Warn(fw::Format(format, kUspsInsuranceLimit));
    board.Untick(service);
}

// Return Receipt stays if Registered Mail or high enough insurance still supports it, but
// Restricted Delivery goes in either case. This also serves ticks that displace Certified Mail.
void CertifiedUnticked(IServiceBoard& board) {
    if (board.IsTicked(kReturnReceipt) && !board.IsTicked(kRegisteredMail) && !board.UspsInsuranceOver500())
        board.Untick(kReturnReceipt);
    UntickIfTicked(board, kRestrictedDelivery);
}

// Domestically, only insurance above the limit saves Return Receipt here. An international
// shipment loses just Restricted Delivery and keeps its Return Receipt.
void RegisteredUnticked(IServiceBoard& board) {
    if (board.IsInternational()) {
        board.Untick(kRestrictedDelivery);
        return;
    }
    if (board.IsTicked(kReturnReceipt) && !board.UspsInsuranceOver500()) board.Untick(kReturnReceipt);
    UntickIfTicked(board, kRestrictedDelivery);
}

// One supporting service is enough, and an express class needs none.
void ReturnReceiptTicked(IServiceBoard& board) {
    const bool keep = AnyTicked(board, {kCertifiedMail, kRegisteredMail, kSignatureConfirmation,
                                        kAdultSignatureRequired, kAdultSignatureRestrictedDelivery}) ||
                      CDomesticRate::IsExpressClass(board.SelectedClass()) || board.UspsInsuranceOver500();
    if (!keep)
        Refuse(board, kReturnReceipt,
               "Return Receipt requires USPS Insurance (more than $%0.2f), Registered Mail, Certified Mail or Adult "
               "Signature.");
}

// The class decides what counts as support, and a domestic class that fits neither group keeps the
// tick unchecked. For kMediaMail, Registered Mail does not count: insured for exactly 500 and
// without Signature Confirmation, the tick is refused, because the value must be above the limit.
void RestrictedDeliveryTicked(IServiceBoard& board) {
    const std::string selected = board.SelectedClass();
    if (board.IsInternational()) {
        if (!AnyTicked(board, {kRegisteredMail, kReturnReceipt})) {
            board.Warn("Restricted Delivery requires Registered Mail and Return Receipt.");
            board.Untick(kRestrictedDelivery);
        }
    } else if (BeginsWith(selected, "First Class") || BeginsWith(selected, "Priority")) {
        if (!AnyTicked(board, {kCertifiedMail, kRegisteredMail, kSignatureConfirmation, kAdultSignatureRequired}) &&
            !board.UspsInsuranceOver500())
            Refuse(board, kRestrictedDelivery,
                   "Restricted Delivery requires USPS Insurance (more than $%0.2f), Registered Mail, Certified Mail or "
                   "Signature Confirmation.");
    } else if (IsOneOfNoCase(selected, {"Standard Post", kRetailGround, kParcelSelect, kMediaMail, kLibraryMail})) {
        if (!board.UspsInsuranceOver500() && !board.IsTicked(kSignatureConfirmation))
            Refuse(board, kRestrictedDelivery,
                   "Restricted Delivery requires USPS Insurance (more than $%0.2f) or Signature Confirmation.");
    }
}

}  // namespace

ServiceRuleEnding ApplyServiceRule(const std::string& service, bool ticked, IServiceBoard& board) {
    // Leaves before the other rules, so this row never changes another one. While importing, no
    // new rating is asked for.
    if (service == kNonMachinable)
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
        // The table above has just unticked Certified Mail, but that row's own rule runs only if
        // its box changed. Calling the rule here drops Restricted Delivery even when Certified
        // Mail was not ticked.
        if (IsOneOf(service, {kUspsTracking, kSignatureConfirmation, kRegisteredMail}))
            CertifiedUnticked(board);
        if (service == kReturnReceipt) ReturnReceiptTicked(board);
        if (service == kRestrictedDelivery) RestrictedDeliveryTicked(board);
        if (service == kCertifiedMail) {
            // Tracking is looked at only when Signature Confirmation was not ticked, since ticking
            // either of those two unticks the other through the table.
            if (board.IsTicked(kSignatureConfirmation)) {
                board.Untick(kSignatureConfirmation);
            } else {
                UntickIfTicked(board, kUspsTracking);
            }
            UntickIfTicked(board, kRegisteredMail);
        }
    } else {
        if (service == kRegisteredMail) RegisteredUnticked(board);
        if (service == kCertifiedMail) CertifiedUnticked(board);
    }
    // Depends on the service alone, so a tick that was refused gets the same answer as one that
    // stood.
    return service == kSignatureConfirmation ? ServiceRuleEnding::RerateFromNothing
                                               : ServiceRuleEnding::SelectClass;
}
