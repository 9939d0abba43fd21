// The screen's answers to a changed setup: re-rating, re-checking the address, refilling the services.
#include "app/CJUXXVNDlg.h"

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
