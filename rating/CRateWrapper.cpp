#include "rating/CRateWrapper.h"

int CRateWrapper::m_bWrapperInUse = 0;
