// The tool bar on the native tool-bar control: text buttons that send
// commands, check tools, enabling and update-UI.
#include "zt/toolbar.h"

#include "zt/msw/gdiobject.h"

#include <windows.h>
#include <commctrl.h>
#include "zt/msw/winundef.h"

// Tools live in m_tools as C++ objects and get native buttons when Realize rebuilds the control
// from that list, so a tool added later stays invisible until it runs again. EnableTool and
// ToggleTool change the tool's own flag first and then tell the control; Realize reads the same
// flags, so state set before it survives. A click comes in through MSWCommand, which finds the
// tool, reads the check state back from the control and hands both to OnLeftClick to send the menu
// event. UpdateWindowUI passes the handlers' answers through the same two setters.
ztIMPLEMENT_ABSTRACT_CLASS(ztToolBarToolBase, ztObject);
ztIMPLEMENT_DYNAMIC_CLASS(ztToolBar, ztControl);

const wchar_t ztToolBarNameStr[] = L"toolBar";

namespace
{
// Tool commands carry 16 bits, like menu commands.
int NativeId(int id)
{
    // Negative ids wrap here and are restored by the cast to short in MSWCommand: -3 goes out as
    // 65533 and comes back as -3.
    return static_cast<unsigned short>(id);
}
} // namespace

ztToolBar::~ztToolBar()
{
    for (ztToolBarToolBase* tool : m_tools)
        delete tool;
    if (m_imageList)
        ::ImageList_Destroy(static_cast<HIMAGELIST>(m_imageList));
}

bool ztToolBar::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size, long style,
                       const ztString& name)
{
    if (!ztControl::Create(parent, id, pos, size, style, ztDefaultValidator, name))
        return false;
    if (!MSWCreateControl(TOOLBARCLASSNAMEW, MSWGetStyle(style, nullptr), pos, size, ztString(), 0))
        return false;
    ::SendMessageW(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Text-only buttons: no image space.
    ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    return true;
}

unsigned long ztToolBar::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // Border bits are masked out before the common conversion, and WS_BORDER and the edge styles
    // are stripped after it, so the bar has no frame whatever style the caller passed. exStyle may
    // be null, as in Create.
    unsigned long msStyle = ztControl::MSWGetStyle(style & ~ztBORDER_MASK, exStyle) & ~WS_BORDER;
    if (exStyle)
        *exStyle &= ~static_cast<unsigned long>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    // The frame places the bar.
    msStyle |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_LIST;
    if (style & ztTB_FLAT)
        msStyle |= TBSTYLE_FLAT;
    if (!(style & ztTB_NO_TOOLTIPS))
        msStyle |= TBSTYLE_TOOLTIPS;
    // The wrap style works together with the TBSTATE_WRAP that Realize sets on each button of a
    // vertical bar, which ends the row after it and gives one column.
    if (style & ztTB_VERTICAL)
        msStyle |= CCS_VERT | TBSTYLE_WRAPABLE;
    return msStyle;
}

ztToolBarToolBase* ztToolBar::AddTool(int id, const ztString& label, const ztBitmap& bitmap,
                                      const ztString& shortHelp, ztItemKind kind)
{
    struct Tool : ztToolBarToolBase
    {
        using ztToolBarToolBase::ztToolBarToolBase;
    };
    ztToolBarToolBase* tool = new Tool(id, label, bitmap, shortHelp, kind);
    m_tools.push_back(tool);
    return tool;
}

ztToolBarToolBase* ztToolBar::AddSeparator()
{
    return AddTool(ztID_SEPARATOR, ztString(), ztBitmap(), ztString(), ztITEM_SEPARATOR);
}

bool ztToolBar::Realize()
{
    if (!m_hWnd)
        return false;
    // Deleting index 0 until the count is zero empties the control, so Realize can be called
    // repeatedly without doubling the buttons.
    while (::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageW(m_hWnd, TB_DELETEBUTTON, 0, 0);

    // The tools' bitmaps go into one image list of the first bitmap's size;
    // tools without one show their label alone.
    if (m_imageList)
    {
        ::SendMessageW(m_hWnd, TB_SETIMAGELIST, 0, 0);
        ::ImageList_Destroy(static_cast<HIMAGELIST>(m_imageList));
        // Cleared at once, because ImageList_Create may not run again below and the destructor
        // would then destroy the old list a second time.
        m_imageList = nullptr;
    }
    ztSize bitmapSize(0, 0);
    // The first valid bitmap sets the size for the whole list. With bitmaps of 16x16, 24x24 and
    // 16x16, the second tool falls back to its label, since an image list holds one size.
    for (ztToolBarToolBase* tool : m_tools)
    {
        if (tool->GetBitmap().IsOk())
        {
            bitmapSize = tool->GetBitmap().GetSize();
            break;
        }
    }
    HIMAGELIST images = nullptr;
    if (bitmapSize.x > 0)
    {
        images = ::ImageList_Create(bitmapSize.x, bitmapSize.y, ILC_COLOR32 | ILC_MASK, 0, 4);
        m_imageList = images;
    }
    ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmapSize.x, bitmapSize.y));
    ::SendMessageW(m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));

    std::vector<TBBUTTON> buttons;
    buttons.reserve(m_tools.size());
    for (ztToolBarToolBase* tool : m_tools)
    {
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        const ztBitmap& bitmap = tool->GetBitmap();
        if (images && bitmap.IsOk() && bitmap.GetSize() == bitmapSize)
        {
            const ztMask* mask = bitmap.GetMask();
            button.iBitmap =
                ::ImageList_Add(images, ztGetHBITMAP(bitmap), mask ? ztGetHBITMAP(*mask) : nullptr);
            // ImageList_Add returns -1 on failure; the tool then shows its label alone.
            if (button.iBitmap < 0)
                button.iBitmap = I_IMAGENONE;
        }
        button.idCommand = NativeId(tool->GetId());
        if (tool->IsSeparator())
        {
            button.fsStyle = BTNS_SEP;
        }
        else
        {
            button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT |
                             (tool->CanBeToggled() ? BTNS_CHECK : 0);
            button.fsState = (tool->IsEnabled() ? TBSTATE_ENABLED : 0) |
                             (tool->IsToggled() ? TBSTATE_CHECKED : 0);
            // The control gets a pointer, so the label text has to stay alive until TB_ADDBUTTONSW
            // below has run.
            button.iString = reinterpret_cast<INT_PTR>(tool->GetLabel().wc_str());
        }
        if (IsVertical())
            button.fsState |= TBSTATE_WRAP;
        buttons.push_back(button);
    }
    if (!buttons.empty())
        ::SendMessageW(m_hWnd, TB_ADDBUTTONSW, buttons.size(),
                       reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageW(m_hWnd, TB_AUTOSIZE, 0, 0);
    // The buttons determine what DoGetBestSize measures, so a size computed earlier no longer
    // holds.
    InvalidateBestSize();
    return true;
}

ztToolBarToolBase* ztToolBar::FindById(int id) const
{
    for (ztToolBarToolBase* tool : m_tools)
    {
        if (tool->GetId() == id && !tool->IsSeparator())
            return tool;
    }
    return nullptr;
}

int ztToolBar::GetToolPos(int id) const
{
    for (size_t i = 0; i < m_tools.size(); ++i)
    {
        // Separators are counted and matched too, so the result is an index into m_tools, and
        // asking for ztID_SEPARATOR gives the first separator.
        if (m_tools[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

void ztToolBar::EnableTool(int id, bool enable)
{
    ztToolBarToolBase* tool = FindById(id);
    // Unknown ids and unchanged states end here, which spares the control a message on each
    // UpdateWindowUI pass.
    if (!tool || tool->m_enabled == enable)
        return;
    tool->m_enabled = enable;
    if (m_hWnd)
        ::SendMessageW(m_hWnd, TB_ENABLEBUTTON, NativeId(id), MAKELPARAM(enable ? TRUE : FALSE, 0));
}

bool ztToolBar::GetToolEnabled(int id) const
{
    ztToolBarToolBase* tool = FindById(id);
    return tool && tool->IsEnabled();
}

void ztToolBar::ToggleTool(int id, bool toggle)
{
    ztToolBarToolBase* tool = FindById(id);
    if (!tool || !tool->CanBeToggled() || tool->m_toggled == toggle)
        return;
    tool->m_toggled = toggle;
    if (m_hWnd)
        ::SendMessageW(m_hWnd, TB_CHECKBUTTON, NativeId(id), MAKELPARAM(toggle ? TRUE : FALSE, 0));
}

bool ztToolBar::GetToolState(int id) const
{
    ztToolBarToolBase* tool = FindById(id);
    return tool && tool->IsToggled();
}

bool ztToolBar::OnLeftClick(int id, bool toggleDown)
{
    ztToolBarToolBase* tool = FindById(id);
    if (!tool || !tool->IsEnabled())
        return false;
    if (tool->CanBeToggled())
        ToggleTool(id, toggleDown);
    ztCommandEvent event(ztEVT_COMMAND_MENU_SELECTED, id);
    event.SetEventObject(this);
    // Handlers read 1 or 0 for a check tool, taken after the toggle above, and -1 for a plain
    // button.
    event.SetInt(tool->CanBeToggled() ? tool->IsToggled() : -1);
    return HandleWindowEvent(event);
}

bool ztToolBar::MSWCommand(unsigned short, unsigned short id)
{
    const int toolId = static_cast<short>(id);
    ztToolBarToolBase* tool = FindById(toolId);
    if (!tool)
        return false;
    // The control has toggled a check button itself already.
    bool down = false;
    // Clicking an unchecked tool makes the control report it as checked, so down is true and
    // OnLeftClick moves m_toggled from false to true to match.
    if (tool->CanBeToggled() && m_hWnd)
        down = ::SendMessageW(m_hWnd, TB_ISBUTTONCHECKED, NativeId(toolId), 0) != 0;
    OnLeftClick(toolId, down);
    // A known tool counts as handled even when no handler took the event or the tool is disabled.
    return true;
}

void ztToolBar::UpdateWindowUI(long flags)
{
    ztControl::UpdateWindowUI(flags);
    ztEvtHandler* handler = GetEventHandler();
    for (ztToolBarToolBase* tool : m_tools)
    {
        if (tool->IsSeparator())
            continue;
        ztUpdateUIEvent event(tool->GetId());
        event.SetEventObject(this);
        if (!handler->ProcessEvent(event))
            continue;
        if (event.GetSetEnabled())
            EnableTool(tool->GetId(), event.GetEnabled());
        if (event.GetSetChecked())
            ToggleTool(tool->GetId(), event.GetChecked());
    }
}

ztSize ztToolBar::DoGetBestSize() const
{
    if (!m_hWnd)
        return ztSize(0, 0);
    SIZE size = {0, 0};
    ::SendMessageW(m_hWnd, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    if (size.cy == 0)
    {
        // No buttons yet: the height one would have.
        const LRESULT button = ::SendMessageW(m_hWnd, TB_GETBUTTONSIZE, 0, 0);
        size.cy = HIWORD(button);
        size.cx = LOWORD(button);
    }
    return ztSize(size.cx, size.cy);
}
