#pragma once
// Whether start-up took the rate wrapper's road (rating's
// CRateWrapper::m_bWrapperInUse is this same flag). It lives down here
// because the meter keeps the account number under another value name while
// the wrapper is in use, and the settings and the meter readers ask for it.
inline int g_rateWrapperInUse = 0;
