// Windows: the platform-independent window base (the window tree,
// identifiers, the size model that sizers negotiate through, shown and
// enabled state, validators, inherited attributes, update-UI and idle
// processing, mouse capture, dialog units and the pushed handler stack) and
// the platform's ztWindow.
#ifndef ZT_WINDOW_H
#define ZT_WINDOW_H

#include "zt/accel.h"
#include "zt/colour.h"
#include "zt/cursor.h"
#include "zt/event.h"
#include "zt/evthandler.h"
#include "zt/font.h"
#include "zt/gdicmn.h"
#include "zt/list.h"
#include "zt/palette.h"
#include "zt/string.h"
#include "zt/windowid.h"

#include "zt/msw/winundef.h"

class ztCaret;
class ztControlContainer;
class ztDC;
class ztDropTarget;
class ztLayoutConstraints;
class ztMenu;
class ztSizer;
class ztToolTip;
class ztValidator;
class ztWindow;
class ztWindowBase;

// ztWindow is only forward-declared at this point, so the list type has to be usable with an
// incomplete element. The same type serves for the children and for ztTopLevelWindows.
ztDECLARE_LIST(ztWindow, ztWindowList);

// ---------------------------------------------------------------------------
// Styles and flags

enum ztBorder
{
    // Zero is the absence of a border bit, so it cannot be tested with &. Mask the style with
    // ztBORDER_MASK and compare the result with 0 instead.
    ztBORDER_DEFAULT = 0,
    ztBORDER_NONE = 0x200000,
    ztBORDER_STATIC = 0x1000000,
    ztBORDER_SIMPLE = 0x2000000,
    ztBORDER_RAISED = 0x4000000,
    ztBORDER_SUNKEN = 0x8000000,
    ztBORDER_THEME = 0x10000000,
    // Shares its bit with ztBORDER_THEME, so the two cannot be told apart in a style, and a switch
    // that lists both as cases does not compile.
    ztBORDER_DOUBLE = ztBORDER_THEME,
    // The union of the border bits: 0x200000 plus 0x1000000 through 0x10000000 gives 0x1f200000. A
    // new border style has to be added here too, or masking would drop it.
    ztBORDER_MASK = 0x1f200000
};

enum
{
    ztNO_BORDER = ztBORDER_NONE,
    ztSTATIC_BORDER = ztBORDER_STATIC,
    ztSIMPLE_BORDER = ztBORDER_SIMPLE,
    ztRAISED_BORDER = ztBORDER_RAISED,
    ztSUNKEN_BORDER = ztBORDER_SUNKEN,
    ztDOUBLE_BORDER = ztBORDER_DOUBLE,

    // These bits lie outside ztBORDER_MASK and the two scroll-bar bits, so a single style value
    // can carry a border, scroll bars and these flags together. A new flag must keep clear of all
    // of them.
    ztTRANSPARENT_WINDOW = 0x100000,
    ztWANTS_CHARS = 0x40000,
    ztTAB_TRAVERSAL = 0x80000,
    ztCLIP_CHILDREN = 0x400000,
    ztALWAYS_SHOW_SB = 0x800000,
    ztFULL_REPAINT_ON_RESIZE = 0x10000,
    // Has no bit of its own: adding it to a style changes nothing, and HasFlag returns false for
    // it.
    ztNO_FULL_REPAINT_ON_RESIZE = 0
};

// The scroll-bar styles use the top bit: unsigned so the value fits.
const long ztHSCROLL = 0x40000000;
// Where long has 32 bits, as on Windows, this is the negative number -2147483648. Test for it with
// & and a comparison with 0, as HasFlag does; a test for a result above 0 would fail.
const long ztVSCROLL = static_cast<long>(0x80000000u);

enum
{
    ztWS_EX_VALIDATE_RECURSIVELY = 0x1,
    ztWS_EX_BLOCK_EVENTS = 0x2,
    ztWS_EX_PROCESS_IDLE = 0x10,
    ztWS_EX_PROCESS_UI_UPDATES = 0x20
};

enum
{
    ztSIZE_USE_EXISTING = 0,
    ztSIZE_AUTO_WIDTH = 1,
    ztSIZE_AUTO_HEIGHT = 2,
    // Both auto bits together, 1 | 2 = 3. This is the default of the SetSize overloads that take a
    // position, while the width and height overload and Move default to ztSIZE_USE_EXISTING, which
    // is 0.
    ztSIZE_AUTO = ztSIZE_AUTO_WIDTH | ztSIZE_AUTO_HEIGHT,
    ztSIZE_ALLOW_MINUS_ONE = 4,
    ztSIZE_NO_ADJUSTMENTS = 8,
    ztSIZE_FORCE = 0x10,
    ztSIZE_FORCE_EVENT = 0x20
};

#ifndef ZT_ORIENTATION_DEFINED
#define ZT_ORIENTATION_DEFINED
// The guard macro lets another header define the same enum without a redefinition error. The first
// one included wins, so the definitions must agree on the values.
enum ztOrientation
{
    ztHORIZONTAL = 4,
    ztVERTICAL = 8,
    ztBOTH = ztHORIZONTAL | ztVERTICAL
};
#endif

enum
{
    // Uses bit 2, which is free in ztBOTH (4 | 8 = 12), so one direction argument can carry both:
    // ztBOTH | ztCENTRE_ON_SCREEN is 14.
    ztCENTRE_ON_SCREEN = 2,
    ztCENTER_ON_SCREEN = ztCENTRE_ON_SCREEN
};

// The values are bits that may be combined: recursing from idle time is 1 | 2 = 3. UpdateWindowUI
// takes a long, so the combined value passes without a cast.
enum ztUpdateUI
{
    ztUPDATE_UI_NONE = 0,
    ztUPDATE_UI_RECURSE = 1,
    ztUPDATE_UI_FROMIDLE = 2
};

enum
{
    ztSEND_EVENT_POST = 1
};

enum ztHitTest
{
    ztHT_NOWHERE = 0,
    ztHT_WINDOW_OUTSIDE = 9,
    ztHT_WINDOW_INSIDE = 10
};

enum ztWindowVariant
{
    ztWINDOW_VARIANT_NORMAL = 0,
    ztWINDOW_VARIANT_SMALL = 1,
    ztWINDOW_VARIANT_MINI = 2,
    ztWINDOW_VARIANT_LARGE = 3,
    // Evaluates to 4, the number of variants before it, and is not a variant itself. Keep it last
    // when adding one.
    ztWINDOW_VARIANT_MAX
};

enum ztBackgroundStyle
{
    ztBG_STYLE_ERASE = 0,
    ztBG_STYLE_SYSTEM = 1,
    ztBG_STYLE_PAINT = 2,
    ztBG_STYLE_TRANSPARENT = 3,
    ztBG_STYLE_COLOUR = 4
};

enum ztLayoutDirection
{
    ztLayout_Default = 0,
    ztLayout_LeftToRight = 1,
    ztLayout_RightToLeft = 2
};

// Font and colours a window class shows by default.
struct ZTDLLIMPEXP ztVisualAttributes
{
    // The three members travel together, so a single GetClassDefaultAttributes call supplies the
    // font and both colours for a given variant.
    ztFont font;
    ztColour colFg;
    ztColour colBg;
};

// ---------------------------------------------------------------------------
// Process-wide window state

// Every window without a parent, in creation order (it owns nothing).
extern ZTDLLIMPEXP ztWindowList ztTopLevelWindows;
// The menu shown by PopupMenu while it is up, else null.
extern ZTDLLIMPEXP ztMenu* ztCurrentPopupMenu;

// The nearest window, starting with win, that is top-level; null if none.
ZTDLLIMPEXP ztWindow* ztGetTopLevelParent(ztWindowBase* win);

// ---------------------------------------------------------------------------
// The window base

class ZTDLLIMPEXP ztWindowBase : public ztEvtHandler
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztWindowBase);

public:
    ztWindowBase();
    ~ztWindowBase() override;

    // The common part of every creation, before the native window exists.
    bool CreateBase(ztWindowBase* parent, int winid, const ztPoint& pos = ztDefaultPosition,
                    const ztSize& size = ztDefaultSize, long style = 0,
                    const ztString& name = L"panel");
    // This form has no default arguments and puts the validator before the name, so a caller with
    // a validator must spell out position, size and style. The window holds a clone of the
    // validator, not the object passed in.
    bool CreateBase(ztWindowBase* parent, int winid, const ztPoint& pos, const ztSize& size,
                    long style, const ztValidator& validator, const ztString& name);

    // --- destruction ------------------------------------------------------
    virtual bool Destroy();
    bool Close(bool force = false);
    bool DestroyChildren();
    bool IsBeingDeleted() const;
    void SendDestroyEvent();

    // --- label, name, identifier -------------------------------------------
    virtual void SetLabel(const ztString& label) = 0;
    virtual ztString GetLabel() const = 0;
    virtual void SetName(const ztString& name) { m_windowName = name; }
    virtual ztString GetName() const { return m_windowName; }
    void SetId(ztWindowID winid) { m_windowId = winid; }
    ztWindowID GetId() const { return m_windowId; }
    // The count defaults to 1 here and in UnreserveControlId. A block reserved with a larger count
    // has to be given back with the same count, or part of it stays reserved.
    static int NewControlId(int count = 1) { return ztIdManager::ReserveId(count); }
    static void UnreserveControlId(int id, int count = 1) { ztIdManager::UnreserveId(id, count); }

    virtual ztLayoutDirection GetLayoutDirection() const { return ztLayout_Default; }
    virtual void SetLayoutDirection(ztLayoutDirection) {}
    virtual int AdjustForLayoutDirection(int x, int width, int widthTotal) const;

    // --- z-order ------------------------------------------------------------
    virtual void Raise() = 0;
    virtual void Lower() = 0;

    // --- position and size --------------------------------------------------
    void SetSize(int x, int y, int width, int height, int sizeFlags = ztSIZE_AUTO)
    {
        DoSetSize(x, y, width, height, sizeFlags);
    }
    // Asks for a size change alone: SetSize(200, 100) becomes DoSetSize(-1, -1, 200, 100, 0). The
    // -1 pair stands for a position not given, and with no auto bits set a -1 width or height is
    // not a request for automatic sizing.
    void SetSize(int width, int height) { DoSetSize(-1, -1, width, height, ztSIZE_USE_EXISTING); }
    void SetSize(const ztSize& size) { SetSize(size.x, size.y); }
    void SetSize(const ztRect& rect, int sizeFlags = ztSIZE_AUTO)
    {
        DoSetSize(rect.x, rect.y, rect.width, rect.height, sizeFlags);
    }
    // The mirror image of setting only the size: Move(10, 20) becomes DoSetSize(10, 20, -1, -1,
    // 0). Adding ztSIZE_AUTO to the flags would turn a plain move into a request for automatic
    // size.
    void Move(int x, int y, int flags = ztSIZE_USE_EXISTING) { DoSetSize(x, y, -1, -1, flags); }
    void Move(const ztPoint& pt, int flags = ztSIZE_USE_EXISTING) { Move(pt.x, pt.y, flags); }
    void SetPosition(const ztPoint& pt) { Move(pt); }
    void SetClientSize(int width, int height) { DoSetClientSize(width, height); }
    void SetClientSize(const ztSize& size) { DoSetClientSize(size.x, size.y); }
    // Only the width and height are used; the rectangle's position is dropped, so this never moves
    // the window.
    void SetClientSize(const ztRect& rect) { SetClientSize(rect.width, rect.height); }

    void GetPosition(int* x, int* y) const { DoGetPosition(x, y); }
    ztPoint GetPosition() const;
    void GetScreenPosition(int* x, int* y) const { DoGetScreenPosition(x, y); }
    ztPoint GetScreenPosition() const;
    void GetSize(int* w, int* h) const { DoGetSize(w, h); }
    ztSize GetSize() const;
    void GetClientSize(int* w, int* h) const { DoGetClientSize(w, h); }
    ztSize GetClientSize() const;
    ztRect GetRect() const;
    ztRect GetScreenRect() const;
    ztRect GetClientRect() const;
    virtual ztPoint GetClientAreaOrigin() const { return ztPoint(0, 0); }

    void ClientToScreen(int* x, int* y) const { DoClientToScreen(x, y); }
    void ScreenToClient(int* x, int* y) const { DoScreenToClient(x, y); }
    ztPoint ClientToScreen(const ztPoint& pt) const;
    ztPoint ScreenToClient(const ztPoint& pt) const;

    virtual ztSize ClientToWindowSize(const ztSize& size) const;
    virtual ztSize WindowToClientSize(const ztSize& size) const;

    // The three centring calls are equivalent: each hands its direction bits unchanged to
    // DoCentre, which is the one place to override.
    void Centre(int dir = ztBOTH) { DoCentre(dir); }
    void Center(int dir = ztBOTH) { DoCentre(dir); }
    void CentreOnParent(int dir = ztBOTH) { DoCentre(dir); }

    ztHitTest HitTest(int x, int y) const { return DoHitTest(x, y); }
    ztHitTest HitTest(const ztPoint& pt) const { return DoHitTest(pt.x, pt.y); }

    // --- the size model -----------------------------------------------------
    ztSize GetBestSize() const;
    void GetBestSize(int* w, int* h) const;
    int GetBestWidth(int height) const;
    int GetBestHeight(int width) const;
    void InvalidateBestSize();
    // Can be const because m_bestSizeCache is mutable, which lets const size queries store a
    // result. Call InvalidateBestSize when something that affects the best size changes, or the
    // stored value goes stale.
    void CacheBestSize(const ztSize& size) const { m_bestSizeCache = size; }
    virtual ztSize GetEffectiveMinSize() const;
    void SetInitialSize(const ztSize& size = ztDefaultSize);
    void SetBestFittingSize(const ztSize& size = ztDefaultSize) { SetInitialSize(size); }
    virtual void Fit();
    virtual void FitInside();

    virtual void SetSizeHints(int minW, int minH, int maxW = -1, int maxH = -1, int incW = -1,
                              int incH = -1)
    {
        // The ztSize overload below also ends in DoSetSizeHints but is not virtual. A class that
        // must see every change of hints should override DoSetSizeHints, since overriding this
        // method misses calls made with ztSize.
        DoSetSizeHints(minW, minH, maxW, maxH, incW, incH);
    }
    void SetSizeHints(const ztSize& minSize, const ztSize& maxSize = ztDefaultSize,
                      const ztSize& incSize = ztDefaultSize)
    {
        DoSetSizeHints(minSize.x, minSize.y, maxSize.x, maxSize.y, incSize.x, incSize.y);
    }
    virtual void SetVirtualSizeHints(int, int, int = -1, int = -1) {}

    virtual void SetMinSize(const ztSize& minSize);
    virtual void SetMaxSize(const ztSize& maxSize);
    // No separate client minimum is kept: the size is converted to a whole-window size and stored
    // through SetMinSize. With borders taking 4 pixels in each direction, a client minimum of 100
    // by 50 is stored as 104 by 54, and GetMinClientSize converts it back using the borders of
    // that moment.
    virtual void SetMinClientSize(const ztSize& size) { SetMinSize(ClientToWindowSize(size)); }
    virtual void SetMaxClientSize(const ztSize& size) { SetMaxSize(ClientToWindowSize(size)); }
    virtual ztSize GetMinSize() const { return ztSize(m_minWidth, m_minHeight); }
    virtual ztSize GetMaxSize() const { return ztSize(m_maxWidth, m_maxHeight); }
    virtual ztSize GetMinClientSize() const { return WindowToClientSize(GetMinSize()); }
    virtual ztSize GetMaxClientSize() const { return WindowToClientSize(GetMaxSize()); }
    // The single-dimension getters go through the virtual GetMinSize and GetMaxSize rather than
    // the fields, so an override of those two is reflected here as well.
    int GetMinWidth() const { return GetMinSize().x; }
    int GetMinHeight() const { return GetMinSize().y; }
    int GetMaxWidth() const { return GetMaxSize().x; }
    int GetMaxHeight() const { return GetMaxSize().y; }

    void SetVirtualSize(const ztSize& size) { DoSetVirtualSize(size.x, size.y); }
    void SetVirtualSize(int x, int y) { DoSetVirtualSize(x, y); }
    ztSize GetVirtualSize() const { return DoGetVirtualSize(); }
    virtual void DoSetVirtualSize(int x, int y);
    virtual ztSize DoGetVirtualSize() const;
    virtual ztSize GetBestVirtualSize() const;

    virtual ztSize GetWindowBorderSize() const;
    ztBorder GetBorder(long flags) const;
    // Takes the style from the virtual GetWindowStyleFlag, so an override that computes the style
    // also decides the border.
    ztBorder GetBorder() const { return GetBorder(GetWindowStyleFlag()); }
    bool HasScrollbar(int orient) const;

    virtual bool InformFirstDirection(int direction, int size, int availableOtherDir);

    // --- layout (sizers) ----------------------------------------------------
    // The window owns its sizer; deleteOld deletes the previous one.
    void SetSizer(ztSizer* sizer, bool deleteOld = true);
    void SetSizerAndFit(ztSizer* sizer, bool deleteOld = true);
    ztSizer* GetSizer() const { return m_windowSizer; }
    // The sizer in which this window is an item (not owned).
    void SetContainingSizer(ztSizer* sizer) { m_containingSizer = sizer; }
    ztSizer* GetContainingSizer() const { return m_containingSizer; }
    void SetAutoLayout(bool autoLayout) { m_autoLayout = autoLayout; }
    bool GetAutoLayout() const { return m_autoLayout; }
    virtual bool Layout();

    // --- layout (constraints) ------------------------------------------------
    // The window owns its constraints; the other windows they name learn
    // that they are referred to, so that their destruction resets the
    // constraints naming them. Set the constraints up before handing them
    // over: edges tied later are not tracked (the solver still ignores
    // them once the window they name is no longer a sibling).
    void SetConstraints(ztLayoutConstraints* constraints);
    ztLayoutConstraints* GetConstraints() const { return m_constraints; }
    // Solves the constraints of the children (and their children).
    bool SatisfyConstraints();
    // Clears the done marks here and in the non-top-level descendants.
    void ResetConstraints();
    // Tells the windows the constraints named that they no longer are.
    void UnsetConstraints(ztLayoutConstraints* constraints);
    ztWindowList* GetConstraintsInvolvedIn() const { return m_constraintsInvolvedIn; }
    void AddConstraintReference(ztWindowBase* otherWin);
    void RemoveConstraintReference(ztWindowBase* otherWin);
    void DeleteRelatedConstraints();
    // Moves and sizes the window as its solved constraints say.
    virtual void SetConstraintSizes(bool recurse = true);
    virtual bool LayoutPhase1(int* noChanges);
    virtual bool LayoutPhase2(int* noChanges);
    virtual bool DoPhase(int phase);
    virtual void SetSizeConstraint(int x, int y, int w, int h);
    virtual void MoveConstraint(int x, int y);
    virtual void GetSizeConstraint(int* w, int* h) const;
    virtual void GetClientSizeConstraint(int* w, int* h) const;
    virtual void GetPositionConstraint(int* x, int* y) const;

    virtual void SendSizeEvent(int flags = 0);
    void SendSizeEventToParent(int flags = 0);
    void PostSizeEvent() { SendSizeEvent(ztSEND_EVENT_POST); }

    // --- shown, enabled, styles --------------------------------------------
    virtual bool Show(bool show = true);
    // Goes through the virtual Show, so a class that reacts to visibility changes needs to
    // override only Show. Disable relies on Enable in the same way.
    bool Hide() { return Show(false); }
    // The base ignores the effect and the second argument and shows the window at once, so callers
    // can ask for an effect without first testing for support.
    virtual bool ShowWithEffect(int, unsigned = 0) { return Show(true); }
    virtual bool HideWithEffect(int, unsigned = 0) { return Show(false); }
    virtual bool Enable(bool enable = true);
    bool Disable() { return Enable(false); }
    // Reports this window's own flag and does not consult the parents. Use IsShownOnScreen when
    // ancestors matter; IsThisEnabled and IsEnabled are split in the same way.
    virtual bool IsShown() const { return m_isShown; }
    virtual bool IsShownOnScreen() const;
    bool IsEnabled() const;
    bool IsThisEnabled() const { return m_isEnabled; }

    // The base merely stores the value. A class whose native window must follow a style change has
    // to override this.
    virtual void SetWindowStyleFlag(long style) { m_windowStyle = style; }
    virtual long GetWindowStyleFlag() const { return m_windowStyle; }
    void SetWindowStyle(long style) { SetWindowStyleFlag(style); }
    long GetWindowStyle() const { return GetWindowStyleFlag(); }
    // True when at least one of the given bits is set, so HasFlag(ztBORDER_MASK) asks whether the
    // style names a border at all. It reads the field directly and so does not see an override of
    // GetWindowStyleFlag.
    bool HasFlag(int flag) const { return (m_windowStyle & flag) != 0; }
    bool ToggleWindowStyle(int flag);
    virtual bool IsRetained() const { return false; }
    virtual void SetExtraStyle(long exStyle) { m_exStyle = exStyle; }
    long GetExtraStyle() const { return m_exStyle; }
    bool HasExtraStyle(int exFlag) const { return (m_exStyle & exFlag) != 0; }
    virtual void MakeModal(bool modal = true);
    virtual void SetThemeEnabled(bool enable) { m_themeEnabled = enable; }
    virtual bool GetThemeEnabled() const { return m_themeEnabled; }

    void Freeze();
    void Thaw();
    // The state is a count rather than a flag so that Freeze calls can nest: with two Freeze calls
    // and one Thaw the count is still 1 and the window still frozen. Each Freeze therefore needs
    // its own Thaw.
    bool IsFrozen() const { return m_freezeCount != 0; }

    // --- focus --------------------------------------------------------------
    virtual void SetFocus() = 0;
    virtual void SetFocusFromKbd() { SetFocus(); }
    static ztWindow* FindFocus();
    virtual bool HasFocus() const;
    virtual bool AcceptsFocus() const { return true; }
    // Both this and AcceptsFocusFromKeyboard fall back on AcceptsFocus, so an override of
    // AcceptsFocus that returns false turns off all three. A container that refuses focus itself
    // but has children that take it must override this one too.
    virtual bool AcceptsFocusRecursively() const { return AcceptsFocus(); }
    virtual bool AcceptsFocusFromKeyboard() const { return AcceptsFocus(); }
    virtual void SetCanFocus(bool) {}
    bool NavigateIn(int flags = ztNavigationKeyEvent::IsForward) { return DoNavigateIn(flags); }
    bool Navigate(int flags = ztNavigationKeyEvent::IsForward);
    bool HandleAsNavigationKey(const ztKeyEvent& event);

    // --- the tree -----------------------------------------------------------
    virtual bool IsTopLevel() const { return false; }
    ztWindow* GetParent() const { return m_parent; }
    ztWindow* GetGrandParent() const;
    // Returns the list itself, not a copy, so a loop that adds or removes children changes the
    // list it is walking. Use AddChild and RemoveChild for changes, not the list directly.
    ztWindowList& GetChildren() { return m_children; }
    const ztWindowList& GetChildren() const { return m_children; }
    virtual bool Reparent(ztWindowBase* newParent);
    virtual void AddChild(ztWindowBase* child);
    virtual void RemoveChild(ztWindowBase* child);
    virtual bool IsClientAreaChild(const ztWindow*) const { return true; }
    bool IsDescendant(ztWindowBase* win) const;

    // The order codes are shared by the sibling and tab-order helpers: 0 means before this window
    // and 1 means after it. An override of DoMoveInTabOrder has to keep to them.
    ztWindow* GetPrevSibling() const { return DoGetSibling(0); }
    ztWindow* GetNextSibling() const { return DoGetSibling(1); }
    void MoveBeforeInTabOrder(ztWindow* win) { DoMoveInTabOrder(win, 0); }
    void MoveAfterInTabOrder(ztWindow* win) { DoMoveInTabOrder(win, 1); }

    ztWindow* FindWindow(long winid) const;
    ztWindow* FindWindow(const ztString& name) const;
    static ztWindow* FindWindowById(long winid, const ztWindow* parent = nullptr);
    static ztWindow* FindWindowByName(const ztString& name, const ztWindow* parent = nullptr);
    static ztWindow* FindWindowByLabel(const ztString& label, const ztWindow* parent = nullptr);

    // --- the handler stack --------------------------------------------------
    ztEvtHandler* GetEventHandler() const { return m_eventHandler; }
    void SetEventHandler(ztEvtHandler* handler);
    void PushEventHandler(ztEvtHandler* handler);
    // By default the popped handler is handed back undeleted and the caller becomes responsible
    // for it. Pass true to have it deleted, and then do not use the handler again.
    ztEvtHandler* PopEventHandler(bool deleteHandler = false);
    bool RemoveEventHandler(ztEvtHandler* handler);
    // A window never sits inside another handler chain.
    void SetNextHandler(ztEvtHandler*) override {}
    void SetPreviousHandler(ztEvtHandler*) override {}
    bool HandleWindowEvent(ztEvent& event) const;
    bool ProcessWindowEvent(ztEvent& event) { return HandleWindowEvent(event); }

    // --- validation ---------------------------------------------------------
    virtual void SetValidator(const ztValidator& validator);
    // Can be null: a validator whose Clone returns null, such as ztDefaultValidator, leaves the
    // window without one. Test the result before using it.
    virtual ztValidator* GetValidator() { return m_windowValidator; }
    virtual bool Validate();
    virtual bool TransferDataToWindow();
    virtual bool TransferDataFromWindow();
    virtual void InitDialog();

    // --- accelerators -------------------------------------------------------
    virtual void SetAcceleratorTable(const ztAcceleratorTable& accel)
    {
        m_acceleratorTable = accel;
    }
    ztAcceleratorTable* GetAcceleratorTable() { return &m_acceleratorTable; }

    // --- hot keys, pointer and capture -------------------------------------
    virtual bool RegisterHotKey(int, int, int) { return false; }
    // Like RegisterHotKey, the base does nothing and returns false, so a platform class has to
    // override both for hot keys to work.
    virtual bool UnregisterHotKey(int) { return false; }
    virtual void WarpPointer(int x, int y) = 0;
    // Pair each call with ReleaseMouse. DoCaptureMouse and DoReleaseMouse are public for the
    // capture stack's use; calling them directly changes the native capture without the stack
    // knowing.
    void CaptureMouse();
    // The native halves of capture, used by the capture stack.
    virtual void DoCaptureMouse() = 0;
    virtual void DoReleaseMouse() = 0;
    void ReleaseMouse();
    static ztWindow* GetCapture();
    virtual bool HasCapture() const;
    // The platform calls this when the capture is taken away from outside.
    static void NotifyCaptureLost();

    // --- painting -----------------------------------------------------------
    virtual void Refresh(bool eraseBackground = true, const ztRect* rect = nullptr) = 0;
    void RefreshRect(const ztRect& rect, bool eraseBackground = true)
    {
        Refresh(eraseBackground, &rect);
    }
    virtual void Update() {}
    virtual void ClearBackground();
    // Sets up a device context for drawing on this window; scrolled windows
    // shift its origin by the scroll position.
    virtual void PrepareDC(ztDC&) {}
    virtual bool IsDoubleBuffered() const { return false; }

    // --- attributes ---------------------------------------------------------
    virtual ztVisualAttributes GetDefaultAttributes() const
    {
        return GetClassDefaultAttributes(GetWindowVariant());
    }
    static ztVisualAttributes
    GetClassDefaultAttributes(ztWindowVariant variant = ztWINDOW_VARIANT_NORMAL);
    virtual bool SetBackgroundColour(const ztColour& colour);
    virtual bool SetForegroundColour(const ztColour& colour);
    void SetOwnBackgroundColour(const ztColour& colour);
    void SetOwnForegroundColour(const ztColour& colour);
    ztColour GetBackgroundColour() const;
    ztColour GetForegroundColour() const;
    bool UseBgCol() const { return m_hasBgCol; }
    bool UseFgCol() const { return m_hasFgCol; }
    bool InheritsBackgroundColour() const { return m_inheritBgCol; }
    virtual bool SetBackgroundStyle(ztBackgroundStyle style);
    ztBackgroundStyle GetBackgroundStyle() const { return m_backgroundStyle; }
    virtual bool HasTransparentBackground() { return false; }
    virtual bool IsTransparentBackgroundSupported(ztString* reason = nullptr) const;
    virtual bool SetFont(const ztFont& font);
    void SetOwnFont(const ztFont& font);
    ztFont GetFont() const;
    // A palette of the window's own, for drawing code to select.
    void SetPalette(const ztPalette& palette)
    {
        m_palette = palette;
        m_hasCustomPalette = palette.IsOk();
    }
    ztPalette GetPalette() const { return m_palette; }
    bool HasCustomPalette() const { return m_hasCustomPalette; }
    virtual bool SetCursor(const ztCursor& cursor);
    const ztCursor& GetCursor() const { return m_cursor; }
    virtual void InheritAttributes();
    virtual bool ShouldInheritColours() const { return false; }
    void SetWindowVariant(ztWindowVariant variant);
    ztWindowVariant GetWindowVariant() const { return m_windowVariant; }
    virtual int GetCharHeight() const = 0;
    virtual int GetCharWidth() const = 0;
    void GetTextExtent(const ztString& string, int* x, int* y, int* descent = nullptr,
                       int* externalLeading = nullptr, const ztFont* font = nullptr) const
    {
        DoGetTextExtent(string, x, y, descent, externalLeading, font);
    }
    ztSize GetTextExtent(const ztString& string) const;

    // --- update UI and idle -------------------------------------------------
    virtual void UpdateWindowUI(long flags = ztUPDATE_UI_NONE);
    virtual void DoUpdateWindowUI(ztUpdateUIEvent& event);
    virtual bool HasMultiplePages() const { return false; }
    virtual void OnInternalIdle();
    virtual bool SendIdleEvents(ztIdleEvent& event);

    // --- scrolling ------------------------------------------------------------
    virtual void SetScrollbar(int orient, int pos, int thumbVisible, int range,
                              bool refresh = true) = 0;
    virtual void SetScrollPos(int orient, int pos, bool refresh = true) = 0;
    virtual int GetScrollPos(int orient) const = 0;
    virtual int GetScrollThumb(int orient) const = 0;
    virtual int GetScrollRange(int orient) const = 0;
    virtual void ScrollWindow(int dx, int dy, const ztRect* rect = nullptr) = 0;
    // The false result here and in ScrollPages says that nothing was scrolled, so a window that
    // can scroll by lines or pages must override them.
    virtual bool ScrollLines(int) { return false; }
    virtual bool ScrollPages(int) { return false; }
    virtual void AlwaysShowScrollbars(bool = true, bool = true) {}
    virtual bool IsScrollbarAlwaysShown(int) const { return false; }

    // --- dialog units ---------------------------------------------------------
    ztSize GetDlgUnitBase() const;
    ztPoint ConvertDialogToPixels(const ztPoint& pt) const;
    ztSize ConvertDialogToPixels(const ztSize& sz) const;
    ztPoint ConvertPixelsToDialog(const ztPoint& pt) const;
    ztSize ConvertPixelsToDialog(const ztSize& sz) const;

    // --- popup menus ----------------------------------------------------------
    bool PopupMenu(ztMenu* menu, int x = -1, int y = -1);
    bool PopupMenu(ztMenu* menu, const ztPoint& pos) { return PopupMenu(menu, pos.x, pos.y); }
    int GetPopupMenuSelectionFromUser(ztMenu& menu, int x = -1, int y = -1)
    {
        // The menu is passed by reference, so unlike PopupMenu this call cannot be given a null
        // one.
        return DoGetPopupMenuSelectionFromUser(menu, x, y);
    }

    // --- help and tooltips -----------------------------------------------------
    // Help texts live with the help provider (ztHelpProvider::Get()):
    // without one they are not kept and read back empty.
    void SetHelpText(const ztString& text);
    // The text for every window with this window's identifier.
    void SetHelpTextForId(const ztString& text);
    ztString GetHelpText() const;
    // The help for a point in screen coordinates; the base ignores it.
    virtual ztString GetHelpTextAtPoint(const ztPoint& point, ztHelpEvent::Origin origin) const;
    void SetToolTip(const ztString& tip);
    void SetToolTip(ztToolTip* tip) { DoSetToolTip(tip); }
    void UnsetToolTip() { SetToolTip(nullptr); }
    ztToolTip* GetToolTip() const { return m_tooltip; }

    // --- caret ----------------------------------------------------------------
    // The window owns its caret: a new one deletes the old one.
    void SetCaret(ztCaret* caret);
    ztCaret* GetCaret() const { return m_caret; }
    ztString GetToolTipText() const;
    bool CopyToolTip(ztToolTip* tip);

    // --- native handle --------------------------------------------------------
    virtual void* GetHandle() const = 0;
    virtual void AssociateHandle(void*) {}
    virtual void DissociateHandle() {}
    virtual ztWindow* GetMainWindowOfCompositeControl();
    virtual bool IsTopNavigationDomain() const { return false; }
    virtual bool CanBeOutsideClientArea() const { return false; }
    virtual bool CanApplyThemeBorder() const { return true; }
    // False means the request was not carried out. A class that supports transparency must
    // override CanSetTransparent as well, so that the two answers agree.
    virtual bool SetTransparent(unsigned char) { return false; }
    virtual bool CanSetTransparent() { return false; }

    // --- event handlers of the base -------------------------------------------
    void OnSysColourChanged(ztSysColourChangedEvent& event);
    void OnInitDialog(ztInitDialogEvent& event);
    void OnMiddleClick(ztMouseEvent& event);
    void OnHelp(ztHelpEvent& event);

    // Applies the enabled state natively and to the children that follow it.
    void NotifyWindowOnEnableChange(bool enabled);

protected:
    bool TryBefore(ztEvent& event) override;
    bool TryAfter(ztEvent& event) override;

    virtual void DoMoveInTabOrder(ztWindow* win, int order);
    ztWindow* DoGetSibling(int order) const;
    virtual bool DoNavigateIn(int flags);
    static ztWindow* DoFindFocus();

    // Empty hook for the native side of enabling; the logical state is kept separately in
    // m_isEnabled. OnEnabled is likewise empty, so an override has no base work to repeat.
    virtual void DoEnable(bool) {}
    virtual void OnEnabled(bool) {}
    virtual ztBorder GetDefaultBorder() const { return ztBORDER_NONE; }
    virtual ztBorder GetDefaultBorderForControl() const { return ztBORDER_THEME; }
    virtual void SetInitialBestSize(const ztSize& size) { SetInitialSize(size); }

    virtual void DoGetTextExtent(const ztString& string, int* x, int* y, int* descent = nullptr,
                                 int* externalLeading = nullptr,
                                 const ztFont* font = nullptr) const = 0;
    virtual void DoClientToScreen(int* x, int* y) const = 0;
    virtual void DoScreenToClient(int* x, int* y) const = 0;
    virtual ztHitTest DoHitTest(int x, int y) const;
    virtual void DoGetPosition(int* x, int* y) const = 0;
    virtual void DoGetScreenPosition(int* x, int* y) const;
    virtual void DoGetSize(int* width, int* height) const = 0;
    virtual void DoGetClientSize(int* width, int* height) const = 0;
    virtual ztSize DoGetBestSize() const;
    // ztDefaultSize means that the class states no preference of its own. An override gives the
    // size of the client area alone, so borders should not be added here.
    virtual ztSize DoGetBestClientSize() const { return ztDefaultSize; }
    // As in DoGetBestClientWidth, -1 means no answer. Override these when one dimension depends on
    // the other, as with text that wraps to a given width.
    virtual int DoGetBestClientHeight(int) const { return -1; }
    virtual int DoGetBestClientWidth(int) const { return -1; }
    // SetSize, Move and SetPosition all end here, so an override has to cope with -1 for parts the
    // caller left out and use sizeFlags to interpret them. Changes of client size take the
    // separate path through DoSetClientSize.
    virtual void DoSetSize(int x, int y, int width, int height, int sizeFlags = ztSIZE_AUTO) = 0;
    virtual void DoSetClientSize(int width, int height) = 0;
    virtual void DoSetSizeHints(int minW, int minH, int maxW, int maxH, int incW, int incH);
    virtual ztSize DoGetBorderSize() const;
    virtual void DoMoveWindow(int x, int y, int width, int height) = 0;
    virtual void DoCentre(int direction);
    virtual void DoSetToolTip(ztToolTip* tip);
    virtual bool DoPopupMenu(ztMenu* menu, int x, int y) = 0;
    // Changes x and y in place through the references, so callers that still need the original
    // coordinates must copy them first.
    virtual void AdjustForParentClientOrigin(int& x, int& y, int sizeFlags = 0) const;
    virtual void DoSetWindowVariant(ztWindowVariant variant);
    virtual void DoFreeze() {}
    virtual void DoThaw() {}
    virtual int DoGetPopupMenuSelectionFromUser(ztMenu& menu, int x, int y);

    // The native part of capture: the window holding the capture natively.
    static ztWindow* DoGetCapture();

    void InternalOnSize(ztSizeEvent& event);

    // Fields in their reference order.
    ztWindowIDRef m_windowId;
    ztWindow* m_parent;
    ztWindowList m_children;
    int m_minWidth;
    int m_minHeight;
    int m_maxWidth;
    int m_maxHeight;
    ztEvtHandler* m_eventHandler;
    ztValidator* m_windowValidator;
    ztDropTarget* m_dropTarget;
    ztCursor m_cursor;
    ztFont m_font;
    ztColour m_backgroundColour;
    ztColour m_foregroundColour;
    ztCaret* m_caret;
    ztAcceleratorTable m_acceleratorTable;
    ztToolTip* m_tooltip;
    ztLayoutConstraints* m_constraints;
    ztWindowList* m_constraintsInvolvedIn;
    // The windows this one's constraints named when they were set: the
    // other half of their m_constraintsInvolvedIn.
    ztWindowList* m_constraintTargets;
    ztSizer* m_windowSizer;
    ztSizer* m_containingSizer;
    bool m_autoLayout;
    bool m_isShown;
    bool m_isEnabled;
    bool m_isBeingDeleted;
    bool m_hasBgCol;
    bool m_hasFgCol;
    bool m_hasFont;
    bool m_inheritBgCol;
    bool m_inheritFgCol;
    bool m_inheritFont;
    long m_windowStyle;
    long m_exStyle;
    ztString m_windowName;
    bool m_themeEnabled;
    ztBackgroundStyle m_backgroundStyle;
    ztPalette m_palette;
    bool m_hasCustomPalette;
    int m_virtualWidth;
    int m_virtualHeight;
    ztWindowVariant m_windowVariant;
    mutable ztSize m_bestSizeCache;
    int m_freezeCount;

private:
    // The friend can reach private and protected members, so check it as well when renaming or
    // changing a field.
    friend class ztWindowSizerAccess;

    ztDECLARE_EVENT_TABLE();
};

#include "zt/msw/window.h"

#endif // ZT_WINDOW_H
