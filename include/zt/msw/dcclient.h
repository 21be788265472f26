// The Win32 contexts on windows: the whole window, the client area, and the
// client area while it is painted.
#ifndef ZT_MSW_DCCLIENT_H
#define ZT_MSW_DCCLIENT_H

#include "zt/dcclient.h"
#include "zt/msw/dc.h"

class ZTDLLIMPEXP ztWindowDCImpl : public ztMSWDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztWindowDCImpl);

public:
    ztWindowDCImpl(ztDC* owner, ztWindow* window);
    ~ztWindowDCImpl() override;

    void DoGetSize(int* width, int* height) const override;

protected:
    // For the kinds that obtain their handle otherwise.
    ztWindowDCImpl(ztDC* owner, ztWindow* window, HDC dc);

    // Starts a context on a window's handle: transparent text background,
    // the palette, the mapping.
    void InitWindowHandle();

    HWND m_hWnd;
};

class ZTDLLIMPEXP ztClientDCImpl : public ztWindowDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztClientDCImpl);

public:
    ztClientDCImpl(ztDC* owner, ztWindow* window);
    ~ztClientDCImpl() override;

    void DoGetSize(int* width, int* height) const override;

protected:
    ztClientDCImpl(ztDC* owner, ztWindow* window, HDC dc) : ztWindowDCImpl(owner, window, dc) {}
};

// Only inside a paint handler. Paint DCs made for one window during one
// paint share its device context through a process-wide cache.
class ZTDLLIMPEXP ztPaintDCImpl : public ztClientDCImpl
{
    ztDECLARE_ABSTRACT_CLASS(ztPaintDCImpl);

public:
    ztPaintDCImpl(ztDC* owner, ztWindow* window);
    // Joins the paint of a handle received with a paint message.
    ztPaintDCImpl(ztDC* owner, ztWindow* window, HDC dc);
    ~ztPaintDCImpl() override;

    // The handle the window is being painted with, or null.
    static HDC FindDCInCache(ztWindow* window);

private:
    void JoinPaint(ztWindow* window, HDC given);
};

// A paint DC over a device context received with a paint message: the DC's
// state is saved by its first user and restored when the last one goes,
// instead of ending the paint.
class ZTDLLIMPEXP ztPaintDCEx : public ztPaintDC
{
    ztDECLARE_ABSTRACT_CLASS(ztPaintDCEx);

public:
    ztPaintDCEx(ztWindow* window, HDC hdc);
};

// Set when a paint DC is created; the window layer clears it before a paint
// handler runs and reads it afterwards.
extern ZTDLLIMPEXP bool ztDidCreatePaintDC;

#endif // ZT_MSW_DCCLIENT_H
