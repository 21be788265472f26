// The tool bar: a row (or column) of buttons that send commands, on the
// native tool-bar control.
#ifndef ZT_TOOLBAR_H
#define ZT_TOOLBAR_H

#include "zt/bitmap.h"
#include "zt/control.h"
#include "zt/menu.h"

#include <vector>

// Declares a tool bar as a list of tool records plus the native control that shows them. The bar
// is created first, tools are then added through AddTool, AddCheckTool or AddSeparator, and
// Realize makes them visible. Each record keeps its own id, kind, enabled and toggled state, which
// outside code can read but only the bar can change. The style bits below choose direction and
// look, and some are two names for one value.
enum
{
    ztTB_HORIZONTAL = ztHORIZONTAL,
    ztTB_TOP = ztTB_HORIZONTAL,
    ztTB_VERTICAL = ztVERTICAL,
    ztTB_LEFT = ztTB_VERTICAL,
    ztTB_FLAT = 0x0020,
    ztTB_DOCKABLE = 0x0040,
    ztTB_NOICONS = 0x0080,
    ztTB_TEXT = 0x0100,
    ztTB_NODIVIDER = 0x0200,
    ztTB_NOALIGN = 0x0400,
    ztTB_HORZ_LAYOUT = 0x0800,
    // A combination of two bits, 0x0800 | 0x0100 = 0x0900, so a test for this style must compare
    // both bits; a plain non-zero test also succeeds with ztTB_TEXT alone.
    ztTB_HORZ_TEXT = ztTB_HORZ_LAYOUT | ztTB_TEXT,
    ztTB_NO_TOOLTIPS = 0x1000,
    ztTB_BOTTOM = 0x2000,
    ztTB_RIGHT = 0x4000,
    // A caller that passes its own style replaces this value whole and must repeat ztTB_FLAT to
    // keep it.
    ztTB_DEFAULT_STYLE = ztTB_HORIZONTAL | ztTB_FLAT
};

extern ZTDLLIMPEXP const wchar_t ztToolBarNameStr[];

class ZTDLLIMPEXP ztToolBarToolBase : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztToolBarToolBase);

public:
    // Enabled and toggled are not parameters: their member initialisers make a new tool start
    // enabled and not toggled, whatever its kind.
    ztToolBarToolBase(int id, const ztString& label, const ztBitmap& bitmap,
                      const ztString& shortHelp, ztItemKind kind)
        : m_id(id), m_label(label), m_bitmap(bitmap), m_shortHelp(shortHelp), m_kind(kind)
    {
    }

    int GetId() const { return m_id; }
    const ztString& GetLabel() const { return m_label; }
    const ztString& GetShortHelp() const { return m_shortHelp; }
    const ztBitmap& GetBitmap() const { return m_bitmap; }
    ztItemKind GetKind() const { return m_kind; }
    bool IsSeparator() const { return m_kind == ztITEM_SEPARATOR; }
    // True for check and radio kinds only; normal tools and separators have no down state to keep.
    bool CanBeToggled() const { return m_kind == ztITEM_CHECK || m_kind == ztITEM_RADIO; }
    bool IsEnabled() const { return m_enabled; }
    bool IsToggled() const { return m_toggled; }

private:
    // The setters live in ztToolBar, which writes the private state directly, so that a record is
    // not changed behind the bar's back.
    friend class ztToolBar;

    int m_id;
    ztString m_label;
    ztBitmap m_bitmap;
    ztString m_shortHelp;
    ztItemKind m_kind;
    bool m_enabled = true;
    bool m_toggled = false;
};

class ZTDLLIMPEXP ztToolBar : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztToolBar);

public:
    ztToolBar() {}
    ztToolBar(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
              const ztSize& size = ztDefaultSize, long style = ztTB_DEFAULT_STYLE,
              const ztString& name = ztToolBarNameStr)
    {
        Create(parent, id, pos, size, style, name);
    }
    ~ztToolBar() override;

    bool Create(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, long style = ztTB_DEFAULT_STYLE,
                const ztString& name = ztToolBarNameStr);

    // Tools are shown once Realize is called.
    ztToolBarToolBase* AddTool(int id, const ztString& label, const ztBitmap& bitmap = ztBitmap(),
                               const ztString& shortHelp = ztString(),
                               ztItemKind kind = ztITEM_NORMAL);
    ztToolBarToolBase* AddCheckTool(int id, const ztString& label,
                                    const ztBitmap& bitmap = ztBitmap(),
                                    const ztString& shortHelp = ztString())
    {
        return AddTool(id, label, bitmap, shortHelp, ztITEM_CHECK);
    }
    ztToolBarToolBase* AddSeparator();
    bool Realize();

    size_t GetToolsCount() const { return m_tools.size(); }
    ztToolBarToolBase* FindById(int id) const;
    int GetToolPos(int id) const;
    void EnableTool(int id, bool enable);
    bool GetToolEnabled(int id) const;
    void ToggleTool(int id, bool toggle);
    bool GetToolState(int id) const;
    // Reads the window style rather than a field of its own; ztTB_LEFT counts as vertical because
    // it is the same value.
    bool IsVertical() const { return HasFlag(ztTB_VERTICAL); }

    // A click on the tool, as the user's: toggles a check tool and sends
    // the command. False for unknown or disabled tools.
    bool OnLeftClick(int id, bool toggleDown);

    void UpdateWindowUI(long flags = ztUPDATE_UI_NONE) override;
    bool AcceptsFocus() const override { return false; }
    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short cmd, unsigned short id) override;

protected:
    ztSize DoGetBestSize() const override;

private:
    // Holds plain pointers: growing the vector moves the pointers but not the tools, and removing
    // an entry does not delete its tool.
    std::vector<ztToolBarToolBase*> m_tools;
    // The native image list (HIMAGELIST) of the tools' bitmaps, if any.
    void* m_imageList = nullptr;
};

#endif // ZT_TOOLBAR_H
