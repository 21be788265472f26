// Menus on native Win32 menus: items, check and radio states, labels and
// help strings, the commands they send and their update-UI pass.
#include "zt/menu.h"

#include "zt/frame.h"
#include "zt/window.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <algorithm>
#include <cwctype>

ztIMPLEMENT_DYNAMIC_CLASS(ztMenuItem, ztObject);
ztIMPLEMENT_DYNAMIC_CLASS(ztMenu, ztEvtHandler);
ztIMPLEMENT_DYNAMIC_CLASS(ztMenuBar, ztEvtHandler);

namespace
{
// Menu commands carry 16 bits: automatic (negative) identifiers travel as
// their low word and come back sign-extended.
UINT NativeId(int id)
{
    // Passing through unsigned short drops the upper bits: -31000 becomes 0x86E8 (34536), where a
    // direct cast would give 0xFFFF86E8.
    return static_cast<UINT>(static_cast<unsigned short>(id));
}

// Rebuilds the complete native state from the item's own fields. UpdateNativeItem relies on this,
// since ModifyMenuW replaces the flags as a whole and a check mark left out here would vanish.
UINT ItemFlags(const ztMenuItem* item)
{
    if (item->IsSeparator())
        return MF_SEPARATOR;
    UINT flags = MF_STRING;
    flags |= item->IsEnabled() ? MF_ENABLED : MF_GRAYED;
    if (item->IsChecked())
        flags |= MF_CHECKED;
    if (item->IsSubMenu())
        flags |= MF_POPUP;
    return flags;
}
} // namespace

// --- items -------------------------------------------------------------------------------

ztMenuItem::ztMenuItem(ztMenu* parentMenu, int id, const ztString& text, const ztString& help,
                       ztItemKind kind, ztMenu* subMenu)
    : m_parentMenu(parentMenu), m_subMenu(subMenu), m_id(id), m_text(text), m_help(help),
      m_kind(id == ztID_SEPARATOR ? ztITEM_SEPARATOR : kind), m_isChecked(false), m_isEnabled(true)
{
}

// An item owns its submenu, so deleting it takes down the whole tree below it.
ztMenuItem::~ztMenuItem()
{
    delete m_subMenu;
}

// Gives the text as the user sees it: "&Save && Close\tCtrl+S" becomes "Save & Close". A single
// '&' is dropped, a double one yields one '&', and everything from the tab on is left out.
ztString ztMenuItem::GetLabelText(const ztString& label)
{
    ztString text;
    for (size_t i = 0; i < label.length(); ++i)
    {
        const wchar_t ch = label[i];
        if (ch == L'\t')
            break; // the accelerator follows
        if (ch == L'&')
        {
            if (i + 1 < label.length() && label[i + 1] == L'&')
            {
                text += L'&';
                ++i;
            }
            continue;
        }
        text += ch;
    }
    return text;
}

void ztMenuItem::SetItemLabel(const ztString& label)
{
    // The field is set first, because UpdateNativeItem reads the label back from the item.
    m_text = label;
    if (m_parentMenu)
        m_parentMenu->UpdateNativeItem(this);
}

void ztMenuItem::Enable(bool enable)
{
    m_isEnabled = enable;
    if (m_parentMenu)
        m_parentMenu->UpdateNativeItem(this);
}

void ztMenuItem::Check(bool check)
{
    ztCHECK_RET(IsCheckable());
    // Checking a radio item first clears the others in its group. Unchecking one touches no other
    // item, so it can leave a group with nothing checked.
    if (check && IsRadio() && m_parentMenu)
        m_parentMenu->UncheckRadioGroupOf(this);
    m_isChecked = check;
    if (m_parentMenu)
        m_parentMenu->UpdateNativeItem(this);
}

// --- menus -------------------------------------------------------------------------------

ztMenu::ztMenu(const ztString& title, long)
    : m_title(title), m_menuParent(nullptr), m_menuBar(nullptr), m_invokingWindow(nullptr),
      m_hMenu(::CreatePopupMenu())
{
}

ztMenu::~ztMenu()
{
    // The native submenus go with their items' native entries: detach
    // them first so each native menu is destroyed exactly once.
    HMENU hmenu = static_cast<HMENU>(m_hMenu);
    while (hmenu && ::GetMenuItemCount(hmenu) > 0)
        ::RemoveMenu(hmenu, 0, MF_BYPOSITION);
    // Each item deletes its submenu, and that submenu's destructor destroys its own native handle.
    for (ztMenuItem* item : m_items)
        delete item;
    m_items.clear();
    if (hmenu)
        ::DestroyMenu(hmenu);
}

// The item is added at the end of both m_items and the native menu. The two must stay in the same
// order, because UpdateNativeItem and Delete use an index in one as the position in the other. The
// menu owns the returned item.
ztMenuItem* ztMenu::Append(int id, const ztString& text, const ztString& help, ztItemKind kind)
{
    ztMenuItem* item = new ztMenuItem(this, id, text, help, kind);
    m_items.push_back(item);
    ::AppendMenuW(static_cast<HMENU>(m_hMenu), ItemFlags(item), NativeId(id),
                  item->IsSeparator() ? nullptr : text.wc_str());
    // The first radio item of a group starts checked.
    if (item->IsRadio())
    {
        // The new item is already counted, so its predecessor is at n - 2. For radio A, radio B,
        // separator, radio C, both A and C start checked, since the separator begins a new group.
        const size_t n = m_items.size();
        if (n == 1 || !m_items[n - 2]->IsRadio())
            item->Check(true);
    }
    return item;
}

// The new item takes ownership of subMenu, so the caller must not delete it afterwards. The link
// to the parent is what lets GetMenuBar and GetWindow climb from a submenu to the top.
ztMenuItem* ztMenu::AppendSubMenu(ztMenu* subMenu, const ztString& text, const ztString& help)
{
    ztCHECK(subMenu, nullptr);
    ztMenuItem* item = new ztMenuItem(this, ztID_NONE, text, help, ztITEM_NORMAL, subMenu);
    subMenu->m_menuParent = this;
    m_items.push_back(item);
    ::AppendMenuW(static_cast<HMENU>(m_hMenu), ItemFlags(item),
                  reinterpret_cast<UINT_PTR>(subMenu->m_hMenu), text.wc_str());
    return item;
}

// Looks in this menu only, not in submenus, and deletes the first match, after which pointers to
// that item are invalid. RemoveMenu detaches a submenu without destroying it; the item's
// destructor does that, so the order here avoids destroying the handle twice.
bool ztMenu::Delete(int id)
{
    for (size_t pos = 0; pos < m_items.size(); ++pos)
    {
        ztMenuItem* item = m_items[pos];
        if (item->GetId() != id)
            continue;
        ::RemoveMenu(static_cast<HMENU>(m_hMenu), static_cast<UINT>(pos), MF_BYPOSITION);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(pos));
        delete item;
        return true;
    }
    return false;
}

// Searches depth first, in menu order, so the first of several items with the same identifier
// wins. The menu argument receives the menu that directly holds the item, and is left untouched
// when nothing is found.
ztMenuItem* ztMenu::FindItem(int id, ztMenu** menu) const
{
    for (ztMenuItem* item : m_items)
    {
        if (item->GetId() == id && !item->IsSeparator())
        {
            if (menu)
                *menu = const_cast<ztMenu*>(this);
            return item;
        }
        if (item->IsSubMenu())
        {
            if (ztMenuItem* found = item->GetSubMenu()->FindItem(id, menu))
                return found;
        }
    }
    return nullptr;
}

int ztMenu::FindItem(const ztString& itemString) const
{
    const ztString wanted = ztMenuItem::GetLabelText(itemString);
    for (ztMenuItem* item : m_items)
    {
        if (item->IsSubMenu())
        {
            // The original string is passed down, not the stripped one: stripping twice would turn
            // "A && B" into "A & B" and then lose the '&' altogether.
            const int id = item->GetSubMenu()->FindItem(itemString);
            if (id != -1)
                return id;
        }
        else if (!item->IsSeparator() && item->GetItemLabelText() == wanted)
        {
            return item->GetId();
        }
    }
    return -1;
}

// Copies an item's label and state into its native entry. Items that are not in this menu, and
// separators, are ignored.
void ztMenu::UpdateNativeItem(ztMenuItem* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end() || item->IsSeparator())
        return;
    // The entry is addressed by position because one that opens a submenu carries a menu handle in
    // place of a command identifier.
    const UINT pos = static_cast<UINT>(it - m_items.begin());
    HMENU hmenu = static_cast<HMENU>(m_hMenu);
    const UINT_PTR newId = item->IsSubMenu()
                               ? reinterpret_cast<UINT_PTR>(item->GetSubMenu()->m_hMenu)
                               : NativeId(item->GetId());
    ::ModifyMenuW(hmenu, pos, MF_BYPOSITION | ItemFlags(item), newId,
                  item->GetItemLabel().wc_str());
    if (ztMenuBar* bar = GetMenuBar())
        bar->Refresh();
}

void ztMenu::UncheckRadioGroupOf(ztMenuItem* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    // A group is a run of consecutive radio items.
    auto first = it;
    // In the order normal, R1, R2, separator, R3, starting from R2 this moves back to R1, and the
    // loop below stops at the separator, so R3 keeps its state.
    while (first != m_items.begin() && (*(first - 1))->IsRadio())
        --first;
    for (auto other = first; other != m_items.end() && (*other)->IsRadio(); ++other)
    {
        if (*other != item && (*other)->m_isChecked)
        {
            (*other)->m_isChecked = false;
            UpdateNativeItem(*other);
        }
    }
}

void ztMenu::Enable(int id, bool enable)
{
    // FindItem also reaches into submenus, and an unknown identifier is silently ignored. The
    // other setters by identifier behave the same way.
    if (ztMenuItem* item = FindItem(id))
        item->Enable(enable);
}

bool ztMenu::IsEnabled(int id) const
{
    ztMenuItem* item = FindItem(id);
    // An unknown identifier reads as disabled, so false does not prove that the item exists.
    return item && item->IsEnabled();
}

void ztMenu::Check(int id, bool check)
{
    if (ztMenuItem* item = FindItem(id))
        item->Check(check);
}

bool ztMenu::IsChecked(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item && item->IsChecked();
}

void ztMenu::SetLabel(int id, const ztString& label)
{
    if (ztMenuItem* item = FindItem(id))
        item->SetItemLabel(label);
}

ztString ztMenu::GetLabel(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item ? item->GetItemLabel() : ztString();
}

void ztMenu::SetHelpString(int id, const ztString& help)
{
    if (ztMenuItem* item = FindItem(id))
        item->SetHelp(help);
}

ztString ztMenu::GetHelpString(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item ? item->GetHelp() : ztString();
}

// Only a top-level menu is given its bar by ztMenuBar::Append, hence the climb to the root. The
// result is null for a menu that hangs under no bar.
ztMenuBar* ztMenu::GetMenuBar() const
{
    const ztMenu* top = this;
    while (top->m_menuParent)
        top = top->m_menuParent;
    return top->m_menuBar;
}

ztWindow* ztMenu::GetWindow() const
{
    const ztMenu* top = this;
    while (top->m_menuParent)
        top = top->m_menuParent;
    // A window set as the invoking one comes before the frame of the menu bar.
    if (top->m_invokingWindow)
        return top->m_invokingWindow;
    return top->m_menuBar ? top->m_menuBar->GetFrame() : nullptr;
}

// The checked argument travels as the event's integer: 1 or 0 for a checkable item, -1 for one
// that cannot be checked. Returns false when neither the menu nor a window handles the event.
bool ztMenu::SendEvent(int id, int checked)
{
    ztCommandEvent event(ztEVT_COMMAND_MENU_SELECTED, id);
    event.SetEventObject(this);
    event.SetInt(checked);
    // The menu's own handlers, then the window's (which propagate up to
    // the application).
    if (ProcessEventLocally(event))
        return true;
    ztWindow* win = GetWindow();
    return win && win->HandleWindowEvent(event);
}

void ztMenu::UpdateUI(ztEvtHandler* source)
{
    // Found once at the top and handed down, so all submenus ask the same handler.
    if (!source)
        source = GetWindow();
    for (ztMenuItem* item : m_items)
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            item->GetSubMenu()->UpdateUI(source);
            continue;
        }
        ztUpdateUIEvent event(item->GetId());
        event.SetEventObject(this);
        bool processed = ProcessEventLocally(event);
        if (!processed && source)
            processed = source->ProcessEvent(event);
        // Without a handler the item keeps its state. With one, only the properties that the
        // handler actually set are applied below.
        if (!processed)
            continue;
        if (event.GetSetEnabled())
            item->Enable(event.GetEnabled());
        if (event.GetSetChecked() && item->IsCheckable())
            item->Check(event.GetChecked());
        if (event.GetSetText())
            item->SetItemLabel(event.GetText());
    }
}

bool ztMenu::MSWCommand(unsigned short, unsigned short id)
{
    // Menu commands travel as 16 bits: automatic identifiers come back
    // sign-extended.
    const int itemId = static_cast<short>(id);
    ztMenuItem* item = FindItem(itemId);
    if (!item)
        return false;
    // A command for a disabled item counts as handled, but changes nothing and sends no event.
    if (!item->IsEnabled())
        return true;
    // The state changes before the event goes out, so handlers see the new one. Choosing a radio
    // item that is already checked leaves it checked, where a plain toggle would empty the group,
    // yet the event is still sent.
    if (item->IsCheckable() && !(item->IsRadio() && item->IsChecked()))
        item->Check(!item->IsChecked());
    // The event starts at the menu that directly holds the item, which may be a submenu, so that
    // menu's own handlers get it first.
    ztMenu* owner = item->GetMenu() ? item->GetMenu() : this;
    return owner->SendEvent(itemId, item->IsCheckable() ? item->IsChecked() : -1);
}

namespace
{
// The mnemonic of a label: the character after a single '&', or 0.
wchar_t MnemonicOf(const ztString& label)
{
    // Stops one character before the end, so reading label[i + 1] stays in range and a trailing
    // '&' is no mnemonic.
    for (size_t i = 0; i + 1 < label.length(); ++i)
    {
        if (label[i] == L'\t')
            break;
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return label[i + 1];
        // Skips the second '&' of a pair; otherwise "A &&B" would give 'B' as its mnemonic.
        ++i;
    }
    return 0;
}
} // namespace

// Returns the position of the matching item within the menu that has the given handle, or -1. A
// handle of zero means this menu, and any other is looked for down the submenus.
int ztMenu::HandleMenuChar(int character, long long hmenu)
{
    if (hmenu && reinterpret_cast<void*>(hmenu) != m_hMenu)
    {
        for (ztMenuItem* item : m_items)
        {
            if (!item->IsSubMenu())
                continue;
            const int pos = item->GetSubMenu()->HandleMenuChar(character, hmenu);
            if (pos != -1)
                return pos;
        }
        return -1;
    }
    const wchar_t wanted = static_cast<wchar_t>(::towlower(static_cast<wint_t>(character)));
    for (size_t pos = 0; pos < m_items.size(); ++pos)
    {
        const ztMenuItem* item = m_items[pos];
        if (item->IsSeparator())
            continue;
        const wchar_t mnemonic = MnemonicOf(item->GetItemLabel());
        // Both sides are lower-cased, so 's' and 'S' both find "&Save". When several items share a
        // mnemonic, the first one wins.
        if (mnemonic && static_cast<wchar_t>(::towlower(mnemonic)) == wanted)
            return static_cast<int>(pos);
    }
    return -1;
}

// --- the menu bar --------------------------------------------------------------------------

ztMenuBar::ztMenuBar() : m_frame(nullptr), m_hMenu(::CreateMenu()) {}

ztMenuBar::~ztMenuBar()
{
    // The frame lets go of the native menu before it is destroyed below.
    if (m_frame)
        Detach();
    HMENU hmenu = static_cast<HMENU>(m_hMenu);
    while (hmenu && ::GetMenuItemCount(hmenu) > 0)
        ::RemoveMenu(hmenu, 0, MF_BYPOSITION);
    for (ztMenu* menu : m_menus)
        delete menu;
    if (hmenu)
        ::DestroyMenu(hmenu);
}

// Accepts only a menu that is in no bar and is not a submenu, and owns it from then on. The native
// call comes first: when it fails, nothing has been recorded and the menu still belongs to the
// caller.
bool ztMenuBar::Append(ztMenu* menu, const ztString& title)
{
    ztCHECK(menu && !menu->m_menuBar && !menu->m_menuParent, false);
    if (!::AppendMenuW(static_cast<HMENU>(m_hMenu), MF_POPUP | MF_STRING,
                       reinterpret_cast<UINT_PTR>(menu->m_hMenu), title.wc_str()))
        return false;
    menu->m_menuBar = this;
    menu->SetTitle(title);
    // m_menus and m_titles run in parallel, and their index is also the position in the native
    // bar.
    m_menus.push_back(menu);
    m_titles.push_back(title);
    Refresh();
    return true;
}

ztString ztMenuBar::GetMenuLabel(size_t pos) const
{
    return pos < m_titles.size() ? m_titles[pos] : ztString();
}

void ztMenuBar::EnableTop(size_t pos, bool enable)
{
    ztCHECK_RET(pos < m_menus.size());
    ::EnableMenuItem(static_cast<HMENU>(m_hMenu), static_cast<UINT>(pos),
                     MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    // Windows does not repaint a menu bar by itself when one of its entries changes.
    Refresh();
}

ztMenuItem* ztMenuBar::FindItem(int id, ztMenu** menu) const
{
    for (ztMenu* m : m_menus)
    {
        if (ztMenuItem* item = m->FindItem(id, menu))
            return item;
    }
    return nullptr;
}

void ztMenuBar::Enable(int id, bool enable)
{
    if (ztMenuItem* item = FindItem(id))
        item->Enable(enable);
}

bool ztMenuBar::IsEnabled(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item && item->IsEnabled();
}

void ztMenuBar::Check(int id, bool check)
{
    if (ztMenuItem* item = FindItem(id))
        item->Check(check);
}

bool ztMenuBar::IsChecked(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item && item->IsChecked();
}

void ztMenuBar::SetLabel(int id, const ztString& label)
{
    if (ztMenuItem* item = FindItem(id))
        item->SetItemLabel(label);
}

ztString ztMenuBar::GetLabel(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item ? item->GetItemLabel() : ztString();
}

void ztMenuBar::SetHelpString(int id, const ztString& help)
{
    if (ztMenuItem* item = FindItem(id))
        item->SetHelp(help);
}

ztString ztMenuBar::GetHelpString(int id) const
{
    ztMenuItem* item = FindItem(id);
    return item ? item->GetHelp() : ztString();
}

// Only records the frame; the native menu is not put into the window here.
void ztMenuBar::Attach(ztFrame* frame)
{
    m_frame = frame;
}

void ztMenuBar::Detach()
{
    // The window's menu is removed only if it is still this one, so a different bar installed in
    // the meantime stays in place.
    if (m_frame && m_frame->GetHWND() && ::GetMenu(m_frame->GetHWND()) == m_hMenu)
        ::SetMenu(m_frame->GetHWND(), nullptr);
    m_frame = nullptr;
}

void ztMenuBar::Refresh()
{
    // Does nothing until a frame with a native window is attached, so a bar can be filled
    // beforehand.
    if (m_frame && m_frame->GetHWND())
        ::DrawMenuBar(m_frame->GetHWND());
}
