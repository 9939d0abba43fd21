// Where the commands reach the rating part of the screen.
#include "app/CJUXXVNDlg.h"

void CJUXXVNDlg::ReRate() {
    m_snapshot.pounds = 0;
    m_snapshot.ounces = 0;
    // RateAllClasses();  -- once the screen rates
}

void CJUXXVNDlg::ReRateFromNewOrigin() {
    m_snapshot.postalCode.clear();
    // RateAllClasses();  -- once the screen rates
}

void CJUXXVNDlg::RecheckAddress() {
    // ShowAddressStatus(); OnMailClassSelected();  -- once the screen validates
}

void CJUXXVNDlg::RefillServices() {
    // FillServicesList();  -- once the screen lists its services
}

MailClassShipTo CJUXXVNDlg::ShipToForClasses() const {
    return MailClassShipTo();  // RatingShipTo::From(m_address) once the screen holds its address
}

bool CJUXXVNDlg::IsShipToInternational() const { return m_listIsInternational != 0; }
