// Window, client and paint contexts, and the cache that lets paint DCs of
// one window share the device context of its paint.
#include "zt/msw/dcclient.h"

#include "zt/msw/window.h"

#include <vector>

// Gives drawing contexts for a window's whole area, its client area and its paint cycle, each
// taking its handle in the constructor and letting go of it in the destructor. Paint contexts go
// through a cache keyed by window: the first opens or adopts a paint handle, later ones on the
// same window share it and raise its count, and the last one destroyed ends the paint or restores
// the saved state. Each destructor clears m_hDC, so the base destructors that run after it do not
// release the handle again.
ztIMPLEMENT_ABSTRACT_CLASS(ztWindowDCImpl, ztMSWDCImpl);
ztIMPLEMENT_ABSTRACT_CLASS(ztClientDCImpl, ztWindowDCImpl);
ztIMPLEMENT_ABSTRACT_CLASS(ztPaintDCImpl, ztClientDCImpl);
ztIMPLEMENT_ABSTRACT_CLASS(ztPaintDCEx, ztPaintDC);

bool ztDidCreatePaintDC = false;

namespace
{

HWND HandleOf(ztWindow* window)
{
    return window ? static_cast<HWND>(window->GetHandle()) : nullptr;
}

// How a cached paint handle came and how it goes when its last user does.
enum class ztPaintOrigin
{
    OwnBeginPaint,   // this layer called BeginPaint: EndPaint
    WindowLayer,     // the window procedure opened the paint and ends it
    GivenWithMessage // a paint message's handle: the saved state is restored
};

struct ztPaintCacheEntry
{
    HWND hwnd;
    HDC hdc;
    int refs;
    ztPaintOrigin origin;
    PAINTSTRUCT ps;
    // The SaveDC level to go back to. It is 0 when this layer called BeginPaint or when SaveDC
    // failed, and then nothing is restored.
    int savedState;
};

std::vector<ztPaintCacheEntry>& PaintCache()
{
    static std::vector<ztPaintCacheEntry> cache;
    return cache;
}

// The pointer goes stale once an entry is added to or erased from the vector, so use it at once
// and do not keep it.
ztPaintCacheEntry* FindPaintEntry(HWND hwnd)
{
    for (ztPaintCacheEntry& entry : PaintCache())
        if (entry.hwnd == hwnd)
            return &entry;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Window DC

ztWindowDCImpl::ztWindowDCImpl(ztDC* owner, ztWindow* window)
    : ztMSWDCImpl(owner), m_hWnd(HandleOf(window))
{
    m_window = window;
    if (m_hWnd)
        SetHDC(GetWindowDC(m_hWnd));
    InitWindowHandle();
}

// Client contexts pass a null handle here so that GetWindowDC is not called for them; they then
// set their own handle and run InitWindowHandle themselves.
ztWindowDCImpl::ztWindowDCImpl(ztDC* owner, ztWindow* window, HDC dc)
    : ztMSWDCImpl(owner, dc), m_hWnd(HandleOf(window))
{
    m_window = window;
}

ztWindowDCImpl::~ztWindowDCImpl()
{
    if (!m_hDC)
        return;
    SelectOldObjects(m_hDC);
    ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

void ztWindowDCImpl::InitWindowHandle()
{
    if (!m_hDC)
        return;
    InitHandle();
    InitializePalette();
}

void ztWindowDCImpl::DoGetSize(int* width, int* height) const
{
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd)
        GetWindowRect(m_hWnd, &rc);
    // GetWindowRect answers in screen coordinates, so the size is a difference: left 100 and right
    // 420 give 320. Without a window the zeros stay.
    if (width)
        *width = rc.right - rc.left;
    if (height)
        *height = rc.bottom - rc.top;
}

// ---------------------------------------------------------------------------
// Client DC

ztClientDCImpl::ztClientDCImpl(ztDC* owner, ztWindow* window)
    : ztWindowDCImpl(owner, window, nullptr)
{
    if (m_hWnd)
        SetHDC(GetDC(m_hWnd));
    InitWindowHandle();
}

ztClientDCImpl::~ztClientDCImpl()
{
    if (!m_hDC)
        return;
    SelectOldObjects(m_hDC);
    ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

void ztClientDCImpl::DoGetSize(int* width, int* height) const
{
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(m_hWnd, &rc);
    if (width)
        *width = rc.right;
    if (height)
        *height = rc.bottom;
}

// ---------------------------------------------------------------------------
// Paint DC

ztPaintDCImpl::ztPaintDCImpl(ztDC* owner, ztWindow* window) : ztClientDCImpl(owner, window, nullptr)
{
    JoinPaint(window, nullptr);
}

ztPaintDCImpl::ztPaintDCImpl(ztDC* owner, ztWindow* window, HDC dc)
    : ztClientDCImpl(owner, window, nullptr)
{
    JoinPaint(window, dc);
}

void ztPaintDCImpl::JoinPaint(ztWindow* window, HDC given)
{
    ztDidCreatePaintDC = true;
    if (!m_hWnd)
        return;
    // An open paint takes precedence over the given handle. A second BeginPaint would find the
    // update region already validated and clip everything away.
    if (ztPaintCacheEntry* entry = FindPaintEntry(m_hWnd))
    {
        ++entry->refs;
        SetHDC(entry->hdc);
    }
    else
    {
        ztPaintCacheEntry fresh = {};
        fresh.hwnd = m_hWnd;
        fresh.refs = 1;
        if (given)
        {
            fresh.origin = ztPaintOrigin::GivenWithMessage;
            fresh.hdc = given;
            fresh.savedState = SaveDC(given);
        }
        else if (HDC open = static_cast<HDC>(ztMSWGetPaintHDC(window)))
        {
            // The window procedure began this paint; it ends it too.
            fresh.origin = ztPaintOrigin::WindowLayer;
            fresh.hdc = open;
            fresh.savedState = SaveDC(open);
        }
        else
        {
            fresh.origin = ztPaintOrigin::OwnBeginPaint;
            fresh.hdc = BeginPaint(m_hWnd, &fresh.ps);
        }
        if (!fresh.hdc)
            return;
        // Stored only once there is a handle, so a failed BeginPaint leaves no entry for later
        // contexts to join.
        PaintCache().push_back(fresh);
        SetHDC(fresh.hdc);
    }
    // The update region clips the drawing; its box is read when asked for.
    m_clipping = true;
    InitWindowHandle();
}

ztPaintDCImpl::~ztPaintDCImpl()
{
    if (!m_hDC)
        return;
    // Must come before EndPaint or RestoreDC, while the handle is still valid for selecting
    // objects.
    SelectOldObjects(m_hDC);
    std::vector<ztPaintCacheEntry>& cache = PaintCache();
    for (size_t i = 0; i < cache.size(); ++i)
    {
        ztPaintCacheEntry& entry = cache[i];
        if (entry.hwnd != m_hWnd || entry.hdc != m_hDC)
            continue;
        // With two contexts on one window the count is 2: the first destructor lowers it to 1 and
        // leaves the paint open, the second reaches 0 and closes it.
        if (--entry.refs == 0)
        {
            if (entry.origin == ztPaintOrigin::OwnBeginPaint)
                EndPaint(entry.hwnd, &entry.ps);
            else if (entry.savedState)
                RestoreDC(entry.hdc, entry.savedState);
            cache.erase(cache.begin() + std::ptrdiff_t(i));
        }
        break;
    }
    // Neither released nor deleted: the paint owns the handle.
    m_hDC = nullptr;
}

HDC ztPaintDCImpl::FindDCInCache(ztWindow* window)
{
    const ztPaintCacheEntry* entry = FindPaintEntry(HandleOf(window));
    return entry ? entry->hdc : nullptr;
}

ztPaintDCEx::ztPaintDCEx(ztWindow* window, HDC hdc)
{
    ztPaintDCImpl* impl = new ztPaintDCImpl(this, window, hdc);
    SetImpl(impl);
    impl->InheritAttributes(window);
}
