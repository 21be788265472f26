// The Win32 window: every library window is backed by one native window,
// entered in the handle map, whose messages reach the library through
// ztWndProc and come out as events.
#ifndef ZT_MSW_WINDOW_H
#define ZT_MSW_WINDOW_H

#include "zt/window.h"

// The Win32 types of the window layer, spelled so that this header does not
// need <windows.h> (the struct is the one STRICT handles are made of).
struct HWND__;
struct tagMSG;
typedef HWND__* ztHWND;
typedef unsigned int ztUINT;
typedef unsigned long long ztWPARAM;
typedef long long ztLPARAM;
typedef long long ztLRESULT;

class ztWindow;

// An extra handler of one message for every window (see
// MSWRegisterMessageHandler): true when it processed the message.
typedef bool (*ztWindowMessageHandler)(ztWindow* win, ztUINT message, ztWPARAM wParam,
                                       ztLPARAM lParam);

class ZTDLLIMPEXP ztWindow : public ztWindowBase
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztWindow);

public:
    ztWindow();
    ztWindow(ztWindow* parent, int winid, const ztPoint& pos = ztDefaultPosition,
             const ztSize& size = ztDefaultSize, long style = 0, const ztString& name = L"panel");
    ~ztWindow() override;

    bool Create(ztWindow* parent, int winid, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, long style = 0,
                const ztString& name = L"panel");

    // --- platform operations of the base ----------------------------------
    void SetLabel(const ztString& label) override;
    ztString GetLabel() const override;
    void Raise() override;
    void Lower() override;
    bool Show(bool show = true) override;
    void SetFocus() override;
    void WarpPointer(int x, int y) override;
    void Refresh(bool eraseBackground = true, const ztRect* rect = nullptr) override;
    void Update() override;
    bool SetCursor(const ztCursor& cursor) override;
    bool SetFont(const ztFont& font) override;
    int GetCharHeight() const override;
    int GetCharWidth() const override;
    void SetScrollbar(int orient, int pos, int thumbVisible, int range,
                      bool refresh = true) override;
    void SetScrollPos(int orient, int pos, bool refresh = true) override;
    int GetScrollPos(int orient) const override;
    int GetScrollThumb(int orient) const override;
    int GetScrollRange(int orient) const override;
    void ScrollWindow(int dx, int dy, const ztRect* rect = nullptr) override;
    void* GetHandle() const override { return m_hWnd; }
    void DoCaptureMouse() override;
    void DoReleaseMouse() override;
    ztHWND GetHWND() const { return m_hWnd; }
    void SetHWND(ztHWND hwnd) { m_hWnd = hwnd; }
    void AssociateHandle(void* handle) override;
    void DissociateHandle() override;
    bool Reparent(ztWindowBase* newParent) override;
    void SetWindowStyleFlag(long style) override;
    void SetExtraStyle(long exStyle) override;
    bool IsDoubleBuffered() const override;
    void SetDoubleBuffered(bool on);
    virtual void DragAcceptFiles(bool accept);

    // While the window paints: the rectangle to repaint (empty otherwise),
    // and whether a point or rectangle lies in it.
    ztRect GetUpdateClientRect() const;
    bool IsExposed(int x, int y) const { return DoIsExposed(x, y); }
    bool IsExposed(const ztPoint& pt) const { return DoIsExposed(pt.x, pt.y); }
    bool IsExposed(int x, int y, int w, int h) const { return DoIsExposed(x, y, w, h); }
    bool IsExposed(const ztRect& rect) const
    {
        return DoIsExposed(rect.x, rect.y, rect.width, rect.height);
    }
    virtual bool DoIsExposed(int x, int y) const;
    virtual bool DoIsExposed(int x, int y, int w, int h) const;
    bool HasTransparentBackground() override { return HasFlag(ztTRANSPARENT_WINDOW); }

    // --- the Win32 layer (in slot order) ------------------------------------
    // Turns this window into the dialog of a dialog template in the
    // application's resources, its controls wrapped as child windows.
    virtual bool LoadNativeDialog(ztWindow* parent, int id);
    virtual bool LoadNativeDialog(ztWindow* parent, const ztString& name);
    // Whether hwnd is a native part of this window (a composite control).
    virtual bool ContainsHWND(ztHWND) const { return false; }
    virtual bool HasToolTips() const;
    // The native style and extended style for the library style flags.
    virtual unsigned long MSWGetStyle(long flags, unsigned long* exStyle) const;
    virtual ztHWND MSWGetParent() const;
    // A command from a native child: true when it was processed.
    virtual bool MSWCommand(unsigned short cmd, unsigned short id);
    // A window object for a native child of parent that the library did
    // not create (a control of a dialog template); parent owns it.
    virtual ztWindow* CreateWindowFromHWND(ztWindow* parent, ztHWND hwnd);
    // Takes identifier, label and style flags from the native window.
    virtual void AdoptAttributesFromHWND();
    virtual void SetupColours();
    virtual bool MSWOnScroll(int orientation, unsigned short code, unsigned short pos,
                             ztHWND control);
    virtual bool MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result);
    virtual bool MSWOnDrawItem(int, void*) { return false; }
    virtual bool MSWOnMeasureItem(int, void*) { return false; }
    virtual void HandleSettingChange(ztWPARAM wParam, ztLPARAM lParam);
    virtual bool MSWHandleMessage(ztLRESULT* result, ztUINT message, ztWPARAM wParam,
                                  ztLPARAM lParam);
    virtual ztLRESULT MSWWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam);
    virtual ztLRESULT MSWDefWindowProc(ztUINT message, ztWPARAM wParam, ztLPARAM lParam);
    // The message loop's pre-processing of a queued message on its way to
    // this window or a descendant: whether to pre-process it at all, dialog
    // navigation, and accelerators (true: handled, not to be dispatched).
    virtual bool MSWShouldPreProcessMessage(tagMSG* msg);
    virtual bool MSWProcessMessage(tagMSG* msg);
    virtual bool MSWTranslateMessage(tagMSG* msg);
    virtual void MSWDestroyWindow() {}
    virtual void* MSWGetCustomBgBrush() { return nullptr; }
    // A brush (HBRUSH) for the background of child, or null.
    virtual void* MSWGetBgBrushForChild(void* hdc, ztWindow* child);
    // Prints this window's background for child into hdc (in the child's
    // client coordinates): true when something was printed.
    virtual bool MSWPrintChild(void* hdc, ztWindow* child);
    // Whether a child that this window could not print for asks further up.
    virtual bool MSWShouldPropagatePrintChild() { return true; }
    // Whether the window's background is its own colour, which its
    // children inherit: then nobody above prints for it.
    virtual bool MSWHasInheritableBackground() const;
    virtual bool MSWEraseBgHook(void*) { return false; }
    virtual ztBorder TranslateBorder(ztBorder border) const;
    virtual void MSWGetCreateWindowCoords(const ztPoint& pos, const ztSize& size, int& x, int& y,
                                          int& w, int& h) const;
    // Forgets the values pending in the parent's deferred-positioning batch.
    virtual void MSWEndDeferWindowPos();

    bool MSWCreate(const wchar_t* className, const wchar_t* title, const ztPoint& pos,
                   const ztSize& size, unsigned long style, unsigned long exStyle);
    void SubclassWin(ztHWND hwnd);
    void UnsubclassWin();
    const wchar_t* MSWGetRegisteredClassName();
    bool IsSubclassed() const { return m_oldWndProc != nullptr; }

    // The class registered for the library's windows under name, registered
    // on first use with its "NR" twin; null when registration failed.
    static const wchar_t* GetRegisteredClassName(const wchar_t* name, int bgBrushCol = -1,
                                                 int extraStyles = 0);
    static bool IsRegisteredClassName(const ztString& name);
    static void UnregisterWindowClasses();

    static bool MSWRegisterMessageHandler(int message, ztWindowMessageHandler handler);
    static void MSWUnregisterMessageHandler(int message, ztWindowMessageHandler handler);
    void MSWSetEraseBgHook(ztWindow* child);
    bool MSWHasEraseBgHook() const;

    ztWindow* FindItem(long id) const;
    ztWindow* FindItemByHWND(ztHWND hwnd, bool controlsOnly = false) const;

    // The pending values of a move deferred in the parent's batch.
    bool HasPendingPosition() const { return m_pendingSize.x != -1 || m_pendingPosition.x != -1; }

    // --- message translation (the window procedure calls these) ------------
    bool HandleMove(int x, int y);
    bool HandleSize(int width, int height, ztWPARAM flag);
    // hdc: the device context a WM_PAINT came with, or null.
    bool HandlePaint(void* hdc = nullptr);
    bool HandleEraseBkgnd(void* hdc);
    bool HandlePrintClient(void* hdc);
    // The non-client messages of a themed border.
    bool HandleNcCalcSize(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result);
    bool HandleNcPaint(ztWPARAM wParam, ztLPARAM lParam);
    bool HandlePower(ztWPARAM wParam, ztLRESULT* result);
    bool HandleJoystick(ztUINT message, ztWPARAM wParam, ztLPARAM lParam);
    bool HandleMenuChar(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result);
    bool HandleSetFocus(ztHWND previous);
    bool HandleKillFocus(ztHWND next);
    bool HandleShow(bool show);
    bool HandleMouseEvent(ztUINT message, int x, int y, ztWPARAM flags);
    bool HandleMouseMove(int x, int y, ztWPARAM flags);
    bool HandleMouseWheel(int axis, ztWPARAM wParam, ztLPARAM lParam);
    bool HandleMouseLeave();
    bool HandleKeyDown(ztWPARAM wParam, ztLPARAM lParam);
    bool HandleKeyUp(ztWPARAM wParam, ztLPARAM lParam);
    bool HandleChar(ztWPARAM wParam, ztLPARAM lParam);
    bool HandleCaptureChanged(ztHWND gainer);
    bool HandleCommand(unsigned short id, unsigned short cmd, ztHWND control);
    bool HandleNotify(ztWPARAM wParam, ztLPARAM lParam, ztLRESULT* result);
    bool HandleCtlColor(void* hdc, ztHWND control, ztLRESULT* result);
    bool HandleContextMenu(ztHWND source, int x, int y);
    bool HandleGetMinMaxInfo(void* info);
    bool HandleDestroy();
    bool HandleSizingOrMoving(bool sizing, void* rect);
    bool HandleHelp(void* helpInfo);
    bool HandleHotKey(ztWPARAM wParam, ztLPARAM lParam);
    bool HandleDropFiles(void* hdrop);
    bool HandleSetCursor(ztHWND hwnd, short hitTest);
    bool HandlePaletteMessage(bool query, ztHWND changer);

    // The mouse event of a native mouse message, positioned in client
    // coordinates, with the modifier and button state of flags.
    void InitMouseEvent(ztMouseEvent& event, int x, int y, ztWPARAM flags);
    ztKeyEvent CreateKeyEvent(ztEventType type, ztWPARAM wParam, ztLPARAM lParam = 0) const;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = ztSIZE_AUTO) override;
    void DoSetClientSize(int width, int height) override;
    void DoGetPosition(int* x, int* y) const override;
    void DoGetSize(int* width, int* height) const override;
    void DoGetClientSize(int* width, int* height) const override;
    void DoMoveWindow(int x, int y, int width, int height) override;
    void DoClientToScreen(int* x, int* y) const override;
    void DoScreenToClient(int* x, int* y) const override;
    void DoGetTextExtent(const ztString& string, int* x, int* y, int* descent = nullptr,
                         int* externalLeading = nullptr,
                         const ztFont* font = nullptr) const override;
    bool DoPopupMenu(ztMenu* menu, int x, int y) override;
    void DoEnable(bool enable) override;
    ztSize DoGetBorderSize() const override;
    void DoFreeze() override;
    void DoThaw() override;

    // Whether the border is drawn by the themed non-client handling.
    bool MSWHasThemedBorder() const;

    // The default paint handler: a native control paints itself into the
    // device context a paint message brought.
    void OnPaint(ztPaintEvent& event);
    // The base's handling, then the native controls among the children
    // learn of the change through their own procedure.
    void OnSysColourChanged(ztSysColourChangedEvent& event);

    // Erases the client area with the brush MSWGetBgBrush finds; a control
    // whose native window leaves its inside alone fills it its own way.
    virtual bool DoEraseBackground(void* hdc);
    void* MSWGetBgBrush(void* hdc);
    // Opens (true) or ends the batch in which the children are moved.
    bool BeginRepositioningChildren();
    void EndRepositioningChildren();
    // Reflects the native style bits of an old and a new library style.
    void MSWUpdateStyle(long oldStyle, long oldExStyle);

    ztHWND m_hWnd;
    void* m_oldWndProc;
    bool m_mouseInWindow;
    bool m_lastKeydownProcessed;
    int m_xThumbSize;
    int m_yThumbSize;
    void* m_hDWP;
    ztPoint m_pendingPosition;
    ztSize m_pendingSize;

private:
    ztDECLARE_EVENT_TABLE();
};

// The Win32 name of the class.
typedef ztWindow ztWindowMSW;

// The handle map.
ZTDLLIMPEXP ztWindow* ztFindWinFromHandle(ztHWND hwnd);
ZTDLLIMPEXP void ztAssociateWinWithHandle(ztHWND hwnd, ztWindow* win);
ZTDLLIMPEXP void ztRemoveHandleAssociation(ztWindow* win);
// The library window a native handle belongs to, climbing to the parent of
// native sub-windows that have no window object of their own.
ZTDLLIMPEXP ztWindow* ztGetWindowFromHWND(ztHWND hwnd);
ZTDLLIMPEXP ztWindow* ztGetActiveWindow();

// While a window's WM_PAINT is handled: the device context (HDC) painted
// into (the one BeginPaint opened for a library window, or the one the
// message brought; null for a native control, whose paint DC opens the
// paint), and the rectangle to repaint. Null outside painting.
ZTDLLIMPEXP void* ztMSWGetPaintHDC(const ztWindow* win, ztRect* update = nullptr);

// The "msw.window.no-clip-children" option: child windows are then created
// without WS_CLIPCHILDREN unless their style asks for ztCLIP_CHILDREN.
ZTDLLIMPEXP void ztMSWSetNoClipChildren(bool noClipChildren);

// The window procedure of every class the library registers.
ZTDLLIMPEXP ztLRESULT __stdcall ztWndProc(ztHWND hwnd, ztUINT message, ztWPARAM wParam,
                                          ztLPARAM lParam);

#endif // ZT_MSW_WINDOW_H
