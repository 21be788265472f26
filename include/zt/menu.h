// Menus: items with identifiers, labels, help strings and check states,
// menus holding them (native popup menus), and the menu bar of a frame.
#ifndef ZT_MENU_H
#define ZT_MENU_H

#include "zt/evthandler.h"
#include "zt/string.h"
#include "zt/windowid.h"

#include <vector>

class ztFrame;
class ztMenu;
class ztMenuBar;
class ztWindow;

enum ztItemKind
{
    ztITEM_SEPARATOR = -1,
    ztITEM_NORMAL = 0,
    ztITEM_CHECK = 1,
    ztITEM_RADIO = 2,
    ztITEM_DROPDOWN = 3
};

class ZTDLLIMPEXP ztMenuItem : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztMenuItem);

public:
    ztMenuItem(ztMenu* parentMenu = nullptr, int id = ztID_SEPARATOR,
               const ztString& text = ztString(), const ztString& help = ztString(),
               ztItemKind kind = ztITEM_NORMAL, ztMenu* subMenu = nullptr);
    ~ztMenuItem() override;

    int GetId() const { return m_id; }
    ztMenu* GetMenu() const { return m_parentMenu; }
    ztMenu* GetSubMenu() const { return m_subMenu; }
    bool IsSubMenu() const { return m_subMenu != nullptr; }
    ztItemKind GetKind() const { return m_kind; }
    bool IsSeparator() const { return m_kind == ztITEM_SEPARATOR; }
    bool IsCheckable() const { return m_kind == ztITEM_CHECK || m_kind == ztITEM_RADIO; }
    bool IsRadio() const { return m_kind == ztITEM_RADIO; }

    // The label with its mnemonic and accelerator ("&Open\tCtrl+O").
    void SetItemLabel(const ztString& label);
    ztString GetItemLabel() const { return m_text; }
    // The label as shown: no mnemonic markers, no accelerator.
    ztString GetItemLabelText() const { return GetLabelText(m_text); }
    static ztString GetLabelText(const ztString& label);

    void SetHelp(const ztString& help) { m_help = help; }
    const ztString& GetHelp() const { return m_help; }

    void Enable(bool enable = true);
    bool IsEnabled() const { return m_isEnabled; }
    // Checking a radio item unchecks the other items of its group.
    void Check(bool check = true);
    bool IsChecked() const { return m_isChecked; }

private:
    friend class ztMenu;

    ztMenu* m_parentMenu;
    ztMenu* m_subMenu;
    int m_id;
    ztString m_text;
    ztString m_help;
    ztItemKind m_kind;
    bool m_isChecked;
    bool m_isEnabled;
};

class ZTDLLIMPEXP ztMenu : public ztEvtHandler
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztMenu);

public:
    explicit ztMenu(const ztString& title = ztString(), long style = 0);
    ~ztMenu() override;

    // Appending: the menu owns its items (and their submenus).
    ztMenuItem* Append(int id, const ztString& text = ztString(), const ztString& help = ztString(),
                       ztItemKind kind = ztITEM_NORMAL);
    ztMenuItem* AppendCheckItem(int id, const ztString& text, const ztString& help = ztString())
    {
        return Append(id, text, help, ztITEM_CHECK);
    }
    ztMenuItem* AppendRadioItem(int id, const ztString& text, const ztString& help = ztString())
    {
        return Append(id, text, help, ztITEM_RADIO);
    }
    ztMenuItem* AppendSeparator()
    {
        return Append(ztID_SEPARATOR, ztString(), ztString(), ztITEM_SEPARATOR);
    }
    ztMenuItem* AppendSubMenu(ztMenu* subMenu, const ztString& text,
                              const ztString& help = ztString());
    // Deletes the item (and its submenu); false when it is not here.
    bool Delete(int id);

    size_t GetMenuItemCount() const { return m_items.size(); }
    ztMenuItem* FindItemByPosition(size_t pos) const
    {
        return pos < m_items.size() ? m_items[pos] : nullptr;
    }
    // The item of that identifier here or in a submenu, and its menu.
    ztMenuItem* FindItem(int id, ztMenu** menu = nullptr) const;
    // The identifier of the item with that label text, ztID_NOT_FOUND (-1)
    // when there is none.
    int FindItem(const ztString& itemString) const;

    void Enable(int id, bool enable);
    bool IsEnabled(int id) const;
    void Check(int id, bool check);
    bool IsChecked(int id) const;
    void SetLabel(int id, const ztString& label);
    ztString GetLabel(int id) const;
    void SetHelpString(int id, const ztString& help);
    ztString GetHelpString(int id) const;

    void SetTitle(const ztString& title) { m_title = title; }
    const ztString& GetTitle() const { return m_title; }

    // Sends the menu command: to the menu's own handlers first, then to
    // the window the menu belongs to. True when it was processed.
    bool SendEvent(int id, int checked = -1);
    // Update-UI for every item, from source (the frame) and the menu.
    void UpdateUI(ztEvtHandler* source = nullptr);

    // The command of a chosen item while the menu is shown as a popup:
    // toggles a check item, checks a radio item and sends the command.
    // False when the identifier is none of this menu's items.
    bool MSWCommand(unsigned short param, unsigned short id);
    // The position of the item, in this menu or the submenu whose native
    // menu is hmenu, whose mnemonic is character (case-insensitive); -1
    // when none matches.
    int HandleMenuChar(int character, long long hmenu);

    ztMenuBar* GetMenuBar() const;
    ztMenu* GetParent() const { return m_menuParent; }
    void SetInvokingWindow(ztWindow* win) { m_invokingWindow = win; }
    ztWindow* GetInvokingWindow() const { return m_invokingWindow; }
    // The window commands go to: the invoking window or the menu bar's frame.
    ztWindow* GetWindow() const;

    // The native menu (HMENU).
    void* GetHMenu() const { return m_hMenu; }

private:
    friend class ztMenuBar;
    friend class ztMenuItem;

    // The native side of an item's state.
    void UpdateNativeItem(ztMenuItem* item);
    void UncheckRadioGroupOf(ztMenuItem* item);

    std::vector<ztMenuItem*> m_items;
    ztString m_title;
    ztMenu* m_menuParent;
    ztMenuBar* m_menuBar;
    ztWindow* m_invokingWindow;
    void* m_hMenu;
};

class ZTDLLIMPEXP ztMenuBar : public ztEvtHandler
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztMenuBar);

public:
    ztMenuBar();
    ~ztMenuBar() override;

    // The bar owns its menus.
    bool Append(ztMenu* menu, const ztString& title);
    size_t GetMenuCount() const { return m_menus.size(); }
    ztMenu* GetMenu(size_t pos) const { return pos < m_menus.size() ? m_menus[pos] : nullptr; }
    ztString GetMenuLabel(size_t pos) const;
    void EnableTop(size_t pos, bool enable);

    ztMenuItem* FindItem(int id, ztMenu** menu = nullptr) const;
    void Enable(int id, bool enable);
    bool IsEnabled(int id) const;
    void Check(int id, bool check);
    bool IsChecked(int id) const;
    void SetLabel(int id, const ztString& label);
    ztString GetLabel(int id) const;
    void SetHelpString(int id, const ztString& help);
    ztString GetHelpString(int id) const;

    // The frame showing the bar.
    void Attach(ztFrame* frame);
    void Detach();
    ztFrame* GetFrame() const { return m_frame; }
    bool IsAttached() const { return m_frame != nullptr; }
    // Redraws the native bar after a change.
    void Refresh();

    void* GetHMenu() const { return m_hMenu; }

private:
    std::vector<ztMenu*> m_menus;
    std::vector<ztString> m_titles;
    ztFrame* m_frame;
    void* m_hMenu;
};

#endif // ZT_MENU_H
