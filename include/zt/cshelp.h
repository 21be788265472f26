// Context-sensitive help: the help provider that keeps the short help texts
// of windows and shows them on request, and a simple provider that keeps
// them in memory.
#ifndef ZT_CSHELP_H
#define ZT_CSHELP_H

#include "zt/defs.h"
#include "zt/event.h"
#include "zt/gdicmn.h"
#include "zt/string.h"

#include <memory>

class ztWindowBase;

class ZTDLLIMPEXP ztHelpProvider
{
public:
    ztHelpProvider() {}
    virtual ~ztHelpProvider();
    ztHelpProvider(const ztHelpProvider&) = delete;
    ztHelpProvider& operator=(const ztHelpProvider&) = delete;

    // Installs the process-wide provider and returns the previous one,
    // which the caller now owns. The provider installed at library shutdown
    // is deleted then.
    static ztHelpProvider* Set(ztHelpProvider* helpProvider);
    // The installed provider, or null.
    static ztHelpProvider* Get();

    // The help text of the window: its own, else the one of its identifier.
    virtual ztString GetHelp(const ztWindowBase* window) = 0;

    // Shows the window's help; true when something was shown.
    virtual bool ShowHelp(ztWindowBase* window) = 0;
    // Shows the help at a point in screen coordinates (the base ignores the
    // point and the origin and calls ShowHelp).
    virtual bool ShowHelpAtPoint(ztWindowBase* window, const ztPoint& point,
                                 ztHelpEvent::Origin origin);

    // Texts for one window, or for every window with an identifier.
    virtual void AddHelp(ztWindowBase* window, const ztString& text) = 0;
    virtual void AddHelp(int winid, const ztString& text) = 0;
    // Forgets the text of the window (not that of its identifier).
    virtual void RemoveHelp(ztWindowBase* window) = 0;
};

// Help texts kept in two maps, by window and by identifier. It has no way
// of its own to show them: ShowHelp is false and the help event goes on to
// the next handler.
class ZTDLLIMPEXP ztSimpleHelpProvider : public ztHelpProvider
{
public:
    ztSimpleHelpProvider();
    ~ztSimpleHelpProvider() override;

    ztString GetHelp(const ztWindowBase* window) override;
    bool ShowHelp(ztWindowBase* window) override;
    void AddHelp(ztWindowBase* window, const ztString& text) override;
    void AddHelp(int winid, const ztString& text) override;
    void RemoveHelp(ztWindowBase* window) override;

private:
    struct Texts;
    std::unique_ptr<Texts> m_texts;
};

#endif // ZT_CSHELP_H
