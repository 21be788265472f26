// Dialogs: top-level windows made from a dialog template, shown modally or
// not, closed through their affirmative and escape buttons, with standard
// button rows and layout adaptation for small displays.
#ifndef ZT_DIALOG_H
#define ZT_DIALOG_H

#include "zt/toplevel.h"

class ztBoxSizer;
class ztDialogBase;
class ztSizer;
class ztStdDialogButtonSizer;

// The buttons of CreateButtonSizer and CreateStdDialogButtonSizer.
enum
{
    ztYES = 0x2,
    ztOK = 0x4,
    ztNO = 0x8,
    ztYES_NO = ztYES | ztNO,
    ztCANCEL = 0x10,
    ztAPPLY = 0x20,
    ztCLOSE = 0x40,
    ztNO_DEFAULT = 0x80,
    ztOK_DEFAULT = 0,
    ztYES_DEFAULT = 0,
    ztCANCEL_DEFAULT = 0x80000000,
    ztHELP = 0x1000
};

// Layout adaptation modes of a dialog.
enum ztDialogLayoutAdaptationMode
{
    ztDIALOG_ADAPTATION_MODE_DEFAULT = 0,
    ztDIALOG_ADAPTATION_MODE_ENABLED = 1,
    ztDIALOG_ADAPTATION_MODE_DISABLED = 2
};

// Sent when a dialog shown with ShowWindowModal has been closed.
class ZTDLLIMPEXP ztWindowModalDialogEvent : public ztCommandEvent
{
    ztDECLARE_EVENT_CLASS(ztWindowModalDialogEvent);

public:
    ztWindowModalDialogEvent(ztEventType type = ztEVT_NULL, int id = 0) : ztCommandEvent(type, id)
    {
    }
    ztDialogBase* GetDialog() const;
    int GetReturnCode() const;
};

// Makes a dialog too large for its display fit, typically by scrolling.
class ZTDLLIMPEXP ztDialogLayoutAdapter
{
public:
    ztDialogLayoutAdapter() {}
    virtual ~ztDialogLayoutAdapter() {}
    virtual bool CanDoLayoutAdaptation(ztDialogBase* dialog) = 0;
    virtual bool DoLayoutAdaptation(ztDialogBase* dialog) = 0;
};

// The standard adapter: a dialog with a sizer whose minimum size reaches
// the display gets its content (all but the standard button row) moved
// into a scrolling window, then is refitted.
class ZTDLLIMPEXP ztStandardDialogLayoutAdapter : public ztDialogLayoutAdapter
{
public:
    bool CanDoLayoutAdaptation(ztDialogBase* dialog) override;
    bool DoLayoutAdaptation(ztDialogBase* dialog) override;
};

class ZTDLLIMPEXP ztDialogBase : public ztTopLevelWindow
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztDialogBase);

public:
    ztDialogBase();
    ~ztDialogBase() override;

    // --- modality -----------------------------------------------------------
    virtual int ShowModal() = 0;
    virtual void EndModal(int retCode) = 0;
    virtual bool IsModal() const = 0;
    // Modal here; the closed event follows the end of the loop.
    virtual void ShowWindowModal();
    // EndModal for a modal dialog, a plain hide otherwise.
    void EndDialog(int rc);
    // Validates, transfers the data and ends with the affirmative identifier.
    void AcceptAndClose();

    void SetReturnCode(int returnCode) { m_returnCode = returnCode; }
    int GetReturnCode() const { return m_returnCode; }
    void SetAffirmativeId(int id) { m_affirmativeId = id; }
    int GetAffirmativeId() const { return m_affirmativeId; }
    // ztID_ANY: ztID_CANCEL (or the affirmative button without one);
    // ztID_NONE: Escape and the close button do nothing.
    void SetEscapeId(int id) { m_escapeId = id; }
    int GetEscapeId() const { return m_escapeId; }

    // A click on the enabled, shown button of that identifier; false when
    // there is none.
    bool EmulateButtonClickIfPresent(int id);
    bool SendCloseButtonClickEvent();
    bool IsEscapeKey(const ztKeyEvent& event) const;

    // The first usable parent for a modal dialog: the top-level parent of
    // parent, of the active window, or the application's top window.
    ztWindow* GetParentForModalDialog(ztWindow* parent, long style) const;
    ztWindow* GetParentForModalDialog() const
    {
        return GetParentForModalDialog(GetParent(), GetWindowStyleFlag());
    }

    // --- sizers ---------------------------------------------------------------
    // One static text per line of message.
    ztSizer* CreateTextSizer(const ztString& message);
    ztSizer* CreateTextSizer(const ztString& message, int widthMax);
    ztSizer* CreateButtonSizer(long flags);
    // The button sizer under a separator line; null without buttons.
    ztSizer* CreateSeparatedButtonSizer(long flags);
    ztStdDialogButtonSizer* CreateStdDialogButtonSizer(long flags);

    // --- layout adaptation ----------------------------------------------------
    virtual bool CanDoLayoutAdaptation();
    virtual bool DoLayoutAdaptation();
    void SetLayoutAdaptationMode(ztDialogLayoutAdaptationMode mode)
    {
        m_layoutAdaptationMode = mode;
    }
    ztDialogLayoutAdaptationMode GetLayoutAdaptationMode() const { return m_layoutAdaptationMode; }
    void SetLayoutAdaptationLevel(int level) { m_layoutAdaptationLevel = level; }
    int GetLayoutAdaptationLevel() const { return m_layoutAdaptationLevel; }
    void SetLayoutAdaptationDone(bool done) { m_layoutAdaptationDone = done; }
    bool GetLayoutAdaptationDone() const { return m_layoutAdaptationDone; }
    static void EnableLayoutAdaptation(bool enable) { sm_layoutAdaptation = enable; }
    static bool IsLayoutAdaptationEnabled() { return sm_layoutAdaptation; }
    // Returns the previous adapter; the dialog class owns the one installed.
    static ztDialogLayoutAdapter* SetLayoutAdapter(ztDialogLayoutAdapter* adapter);
    static ztDialogLayoutAdapter* GetLayoutAdapter() { return sm_layoutAdapter; }

    // --- handlers ---------------------------------------------------------------
    void OnButton(ztCommandEvent& event);
    void OnCloseWindow(ztCloseEvent& event);
    void OnCharHook(ztKeyEvent& event);

protected:
    int m_returnCode;
    int m_affirmativeId;
    int m_escapeId;
    int m_layoutAdaptationLevel;
    bool m_layoutAdaptationDone;
    ztDialogLayoutAdaptationMode m_layoutAdaptationMode;

private:
    static bool sm_layoutAdaptation;
    static ztDialogLayoutAdapter* sm_layoutAdapter;

    ztDECLARE_EVENT_TABLE();
};

#include "zt/msw/dialog.h"

#endif // ZT_DIALOG_H
