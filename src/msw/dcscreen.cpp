// ztScreenDCImpl: the device context of the whole screen.
#include "zt/msw/dc.h"

// Draws on the whole screen through the handle GetDC gives for a null window, which must go back
// with the same null window. The size is the primary monitor's.
ztIMPLEMENT_ABSTRACT_CLASS(ztScreenDCImpl, ztMSWDCImpl);

ztScreenDCImpl::ztScreenDCImpl(ztDC* owner) : ztMSWDCImpl(owner)
{
    SetHDC(GetDC(nullptr));
    InitHandle();
}

ztScreenDCImpl::~ztScreenDCImpl()
{
    if (!m_hDC)
        return;
    SelectOldObjects(m_hDC);
    ReleaseDC(nullptr, m_hDC);
    m_hDC = nullptr;
}

void ztScreenDCImpl::DoGetSize(int* width, int* height) const
{
    if (width)
        *width = GetSystemMetrics(SM_CXSCREEN);
    if (height)
        *height = GetSystemMetrics(SM_CYSCREEN);
}
