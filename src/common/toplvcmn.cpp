// The platform-independent part of top-level windows: the default size,
// centring, default layout, iconize events, delayed destruction and the
// end of the application with its last window.
#include "zt/toplevel.h"

#include "zt/app.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_ABSTRACT_CLASS(ztTopLevelWindowBase, ztWindow);

const wchar_t ztFrameNameStr[] = L"frame";
const wchar_t ztDialogNameStr[] = L"dialog";

// clang-format off
ztBEGIN_EVENT_TABLE(ztTopLevelWindowBase, ztWindow)
    ztEVT_CUSTOM(ztEVT_CLOSE_WINDOW, ztID_ANY, ztTopLevelWindowBase::OnCloseWindow)
    ztEVT_CUSTOM(ztEVT_SIZE, ztID_ANY, ztTopLevelWindowBase::OnSize)
ztEND_EVENT_TABLE()
// clang-format on

namespace
{
ztAppBase* GuiApp()
{
    return dynamic_cast<ztAppBase*>(ztAppConsoleBase::GetInstance());
}

bool IsPendingDelete(const ztObject* object)
{
    return std::find(ztPendingDelete.begin(), ztPendingDelete.end(), object) !=
           ztPendingDelete.end();
}
} // namespace

ztTopLevelWindowBase::ztTopLevelWindowBase()
{
    // Top-level windows appear only when shown.
    m_isShown = false;
}

ztTopLevelWindowBase::~ztTopLevelWindowBase()
{
    // Handlers of the destroy event still see a whole top-level window.
    SendDestroyEvent();

    ztTopLevelWindows.DeleteObject(this);

    // Owned windows waiting for their deletion go now: at idle time their
    // parent would be gone.
    std::vector<ztObject*> snapshot(ztPendingDelete);
    for (ztObject* object : snapshot)
    {
        ztWindow* win = dynamic_cast<ztWindow*>(object);
        if (win && win->GetParent() == this && IsPendingDelete(win))
        {
            ztPendingDelete.erase(
                std::remove(ztPendingDelete.begin(), ztPendingDelete.end(), object),
                ztPendingDelete.end());
            delete win;
        }
    }

    if (ztAppBase* app = GuiApp())
        app->OnTopLevelWindowGone(this, IsLastBeforeExit());
}

bool ztTopLevelWindowBase::Destroy()
{
    ztAppBase* app = GuiApp();
    if (!app)
    {
        delete this;
        return true;
    }
    app->ScheduleForDestruction(this);
    if (!IsPendingDelete(this))
        return true; // deleted at once: no event loop

    // With another window on screen this one disappears now; the last one
    // stays visible until its deletion, so the program never blinks out
    // before it ends.
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
    {
        ztWindow* win = node->GetData();
        if (win != this && win->IsShown())
        {
            Hide();
            break;
        }
    }
    return true;
}

bool ztTopLevelWindowBase::IsLastBeforeExit() const
{
    ztAppBase* app = GuiApp();
    if (!app || !app->GetExitOnFrameDelete())
        return false;

    std::vector<ztTopLevelWindowBase*> others;
    for (auto* node = ztTopLevelWindows.GetFirst(); node; node = node->GetNext())
    {
        auto* win = dynamic_cast<ztTopLevelWindowBase*>(node->GetData());
        if (win && win != this)
            others.push_back(win);
    }
    for (ztTopLevelWindowBase* win : others)
    {
        if (win->ShouldPreventAppExit())
            return false;
    }
    for (ztTopLevelWindowBase* win : others)
    {
        if (!IsPendingDelete(win) && !win->Close())
            return false;
    }
    return true;
}

ztSize ztTopLevelWindowBase::GetDefaultSizeFor(const ztSize& display)
{
    ztSize size;
    if (display.x >= 1024)
        size.x = 400;
    else if (display.x >= 800)
        size.x = 300;
    else if (display.x < 320)
        size.x = display.x;
    else
        size.x = 240;

    if (display.y >= 768)
        size.y = 250;
    else if (display.y > 200)
        size.y = (2 * display.y) / 3;
    else
        size.y = display.y;
    return size;
}

ztSize ztTopLevelWindowBase::GetDefaultSize()
{
    return GetDefaultSizeFor(GetDisplayClientArea(nullptr).GetSize());
}

void ztTopLevelWindowBase::SetMinSize(const ztSize& minSize)
{
    // The system asks for the limits (WM_GETMINMAXINFO) when it sizes the
    // window; the native window applies them at its next move.
    ztWindow::SetMinSize(minSize);
}

void ztTopLevelWindowBase::SetMaxSize(const ztSize& maxSize)
{
    ztWindow::SetMaxSize(maxSize);
}

void ztTopLevelWindowBase::DoCentre(int direction)
{
    if (IsAlwaysMaximized() || IsMaximized())
        return;

    ztWindow* parent = GetParent();
    const ztRect display = GetDisplayClientArea(parent ? parent : this);
    ztRect reference = display;
    if (parent && !(direction & ztCENTRE_ON_SCREEN))
    {
        const ztRect parentRect = parent->GetScreenRect();
        if (parentRect.Intersects(display))
            reference = parentRect;
    }

    const ztSize size = GetSize();
    ztPoint pos = GetPosition();
    // Centring in one direction only is asked for with that direction alone.
    if ((direction & ztHORIZONTAL) || !(direction & ztVERTICAL))
        pos.x = reference.x + (reference.width - size.x) / 2;
    if ((direction & ztVERTICAL) || !(direction & ztHORIZONTAL))
        pos.y = reference.y + (reference.height - size.y) / 2;

    // Never off the display: the top-left corner first, so that a window
    // larger than the display shows its caption.
    if (pos.x < display.x)
        pos.x = display.x;
    if (pos.y < display.y)
        pos.y = display.y;
    if (pos.x + size.x > display.GetRight() + 1)
        pos.x -= pos.x + size.x - (display.GetRight() + 1);
    if (pos.y + size.y > display.GetBottom() + 1)
        pos.y -= pos.y + size.y - (display.GetBottom() + 1);

    DoSetSize(pos.x, pos.y, size.x, size.y, ztSIZE_ALLOW_MINUS_ONE);
}

void ztTopLevelWindowBase::SendIconizeEvent(bool iconized)
{
    ztIconizeEvent event(GetId(), iconized);
    event.SetEventObject(this);
    HandleWindowEvent(event);
}

void ztTopLevelWindowBase::DoLayout()
{
    if (GetAutoLayout())
    {
        Layout();
        return;
    }

    ztWindow* only = nullptr;
    for (auto* node = GetChildren().GetFirst(); node; node = node->GetNext())
    {
        ztWindow* child = node->GetData();
        if (child->IsTopLevel() || IsOneOfBars(child))
            continue;
        if (only)
            return; // more than one: the program lays them out
        only = child;
    }
    if (only && only->IsShown())
    {
        int w = 0, h = 0;
        DoGetClientSize(&w, &h);
        only->SetSize(0, 0, w, h);
    }
}

void ztTopLevelWindowBase::OnSize(ztSizeEvent&)
{
    DoLayout();
}

void ztTopLevelWindowBase::OnCloseWindow(ztCloseEvent&)
{
    Destroy();
}
