// Where the commands reach the rating part of the screen.
#include "app/CJUXXVNDlg.h"

// Lets the commands reach rating, services and address: a re-rate first clears part of m_snapshot,
// so RateAllClasses does not find the old values there, and the others forward to shared methods.
void CJUXXVNDlg::ReRate() {
    m_snapshot.pounds = 0;
    m_snapshot.ounces = 0;
    RateAllClasses();
}

void CJUXXVNDlg::ReRateFromNewOrigin() {
    m_snapshot.postalCode.clear();
    RateAllClasses();
}

void CJUXXVNDlg::RecheckAddress() {
    ShowAddressStatus();
    OnMailClassSelected();
}

void CJUXXVNDlg::RefillServices() { FillServicesList(); }

MailClassShipTo CJUXXVNDlg::ShipToForClasses() const { return m_address; }

bool CJUXXVNDlg::IsShipToInternational() const { return m_address.IsInternational() != 0; }
