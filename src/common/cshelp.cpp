// The process-wide help provider and the simple in-memory provider.
#include "zt/cshelp.h"

#include "zt/module.h"
#include "zt/window.h"

#include <unordered_map>

namespace
{
ztHelpProvider* gs_helpProvider = nullptr;
} // namespace

ztHelpProvider::~ztHelpProvider() {}

ztHelpProvider* ztHelpProvider::Set(ztHelpProvider* helpProvider)
{
    ztHelpProvider* old = gs_helpProvider;
    gs_helpProvider = helpProvider;
    return old;
}

ztHelpProvider* ztHelpProvider::Get()
{
    return gs_helpProvider;
}

bool ztHelpProvider::ShowHelpAtPoint(ztWindowBase* window, const ztPoint&, ztHelpEvent::Origin)
{
    return ShowHelp(window);
}

// --- the simple provider ----------------------------------------------------

struct ztSimpleHelpProvider::Texts
{
    std::unordered_map<const ztWindowBase*, ztString> byWindow;
    std::unordered_map<int, ztString> byId;
};

ztSimpleHelpProvider::ztSimpleHelpProvider() : m_texts(new Texts) {}

ztSimpleHelpProvider::~ztSimpleHelpProvider() {}

ztString ztSimpleHelpProvider::GetHelp(const ztWindowBase* window)
{
    ztCHECK(window, ztString());
    auto own = m_texts->byWindow.find(window);
    if (own != m_texts->byWindow.end())
        return own->second;
    auto shared = m_texts->byId.find(window->GetId());
    return shared != m_texts->byId.end() ? shared->second : ztString();
}

bool ztSimpleHelpProvider::ShowHelp(ztWindowBase*)
{
    return false;
}

void ztSimpleHelpProvider::AddHelp(ztWindowBase* window, const ztString& text)
{
    ztCHECK_RET(window);
    // An empty text takes the window's entry away, so that the text of its
    // identifier shows through again.
    if (text.empty())
        m_texts->byWindow.erase(window);
    else
        m_texts->byWindow[window] = text;
}

void ztSimpleHelpProvider::AddHelp(int winid, const ztString& text)
{
    if (text.empty())
        m_texts->byId.erase(winid);
    else
        m_texts->byId[winid] = text;
}

void ztSimpleHelpProvider::RemoveHelp(ztWindowBase* window)
{
    m_texts->byWindow.erase(window);
}

// Deletes the provider still installed at library shutdown.
class ztHelpProviderModule : public ztModule
{
    ztDECLARE_DYNAMIC_CLASS(ztHelpProviderModule);

public:
    bool OnInit() override { return true; }
    void OnExit() override { delete ztHelpProvider::Set(nullptr); }
};

ztIMPLEMENT_DYNAMIC_CLASS(ztHelpProviderModule, ztModule);
