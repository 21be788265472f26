// The native side of the window log targets.
#include "private/logui.h"

#include "zt/dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include "zt/msw/winundef.h"

#include <vector>

namespace
{
// Without a parent the dialogs below open with no owner window.
HWND OwnerOf(ztWindow* parent)
{
    return parent ? static_cast<HWND>(parent->GetHWND()) : nullptr;
}

// Any level other than error and warning is shown as information.
UINT IconStyleOf(ztLogLevel severity)
{
    if (severity == ztLOG_Error)
        return MB_ICONERROR;
    if (severity == ztLOG_Warning)
        return MB_ICONWARNING;
    return MB_ICONINFORMATION;
}

// The system icons of the severities, in image-list order.
const WORD kSeverityIcons[] = {32513 /* error */, 32515 /* warning */, 32516 /* information */};

// The result indexes both kSeverityIcons and the report list's image list, so these numbers and
// the table's order can only change together.
int IconIndexOf(ztLogLevel severity)
{
    if (severity == ztLOG_Error)
        return 0;
    if (severity == ztLOG_Warning)
        return 1;
    return 2;
}

HICON SeverityIcon(ztLogLevel severity)
{
    // With a null instance LoadIconW returns a shared system icon, which must not be destroyed;
    // that is why no code here frees it.
    return ::LoadIconW(nullptr, MAKEINTRESOURCEW(kSeverityIcons[IconIndexOf(severity)]));
}
} // namespace

// ---------------------------------------------------------------------------
// ztLogSeverityIcon

bool ztLogSeverityIcon::Create(ztWindow* parent, ztLogLevel severity)
{
    if (!ztControl::Create(parent, ztID_ANY, ztDefaultPosition, ztDefaultSize, ztBORDER_NONE))
        return false;
    // The icon's size is passed explicitly, as the caller gives none.
    if (!MSWCreateControl(L"STATIC", ztString(), ztDefaultPosition, DoGetBestSize()))
        return false;
    ::SendMessageW(static_cast<HWND>(GetHWND()), STM_SETICON,
                   reinterpret_cast<WPARAM>(SeverityIcon(severity)), 0);
    return true;
}

unsigned long ztLogSeverityIcon::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // A static control shows the icon sent with STM_SETICON only if it has the SS_ICON style.
    return ztControl::MSWGetStyle(style, exStyle) | SS_ICON;
}

ztSize ztLogSeverityIcon::DoGetBestSize() const
{
    return ztSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
}

// ---------------------------------------------------------------------------
// ztLogReportList

bool ztLogReportList::Create(ztWindow* parent, int id, const ztPoint& pos, const ztSize& size)
{
    if (!ztControl::Create(parent, id, pos, size, ztBORDER_SUNKEN))
        return false;
    // The list-view window class has to be registered before a window of that class can be
    // created.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    if (!MSWCreateControl(WC_LISTVIEWW, ztString(), pos, size))
        return false;

    HWND hwnd = static_cast<HWND>(GetHWND());
    // Highlights the whole selected row, not just the text of its first column.
    ListView_SetExtendedListViewStyle(hwnd, LVS_EX_FULLROWSELECT);
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    // Starts with room for the three severity icons. If it cannot be made, the list is still
    // created and simply shows its rows without icons.
    HIMAGELIST images = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 3, 0);
    if (images)
    {
        // Same order as IconIndexOf.
        for (WORD icon : kSeverityIcons)
            ImageList_AddIcon(images, ::LoadIconW(nullptr, MAKEINTRESOURCEW(icon)));
        // The list destroys it (no LVS_SHAREIMAGELISTS).
        ListView_SetImageList(hwnd, images, LVSIL_SMALL);
    }
    return true;
}

unsigned long ztLogReportList::MSWGetStyle(long style, unsigned long* exStyle) const
{
    return ztControl::MSWGetStyle(style, exStyle) | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
}

void ztLogReportList::AddColumn(const ztString& title, int width)
{
    HWND hwnd = static_cast<HWND>(GetHWND());
    HWND header = ListView_GetHeader(hwnd);
    // The number of existing columns is the index of the new one, so columns line up from left to
    // right in the order of the calls.
    const int index = header ? Header_GetItemCount(header) : 0;
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The cast only satisfies the structure's non-const field; the control reads the text and
    // keeps its own copy.
    col.pszText = const_cast<wchar_t*>(title.c_str());
    col.cx = width;
    col.iSubItem = index;
    ::SendMessageW(hwnd, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&col));
}

void ztLogReportList::AppendRow(const ztString& first, const ztString& second, ztLogLevel severity)
{
    HWND hwnd = static_cast<HWND>(GetHWND());
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // An index equal to the number of rows puts the new row at the end.
    item.iItem = ListView_GetItemCount(hwnd);
    item.pszText = const_cast<wchar_t*>(first.c_str());
    item.iImage = IconIndexOf(severity);
    const int row =
        static_cast<int>(::SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // Without a row there is no place for the second text.
    if (row < 0)
        return;
    // LVM_SETITEMTEXTW takes the row as its WPARAM and needs only the column and the text here, so
    // no mask is set.
    LVITEMW sub = {};
    sub.iSubItem = 1;
    sub.pszText = const_cast<wchar_t*>(second.c_str());
    ::SendMessageW(hwnd, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
}

size_t ztLogReportList::GetRowCount() const
{
    return static_cast<size_t>(ListView_GetItemCount(static_cast<HWND>(GetHWND())));
}

ztString ztLogReportList::GetItemText(size_t row, int column) const
{
    // The list has no call for a text's length: grow until it fits.
    std::vector<wchar_t> buffer(256);
    // A text of 300 characters fills the first buffer with 255 and the terminator; 255 + 1 is not
    // below 256, so the buffer grows to 1024, where 300 fits and is returned.
    for (;;)
    {
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        const size_t len = static_cast<size_t>(::SendMessageW(
            static_cast<HWND>(GetHWND()), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
        // A completely filled buffer may hold a cut text, hence the strict comparison. Growth
        // stops at 2^20 characters, reached after six steps; a longer text is returned cut.
        if (len + 1 < buffer.size() || buffer.size() >= (1u << 20))
            return ztString(buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}

bool ztLogReportList::MSWOnNotify(int idCtrl, ztLPARAM lParam, ztLRESULT* result)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == LVN_ITEMACTIVATE)
    {
        const NMITEMACTIVATE* act = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // The row may be -1 when no item is meant, and would turn into a huge number as size_t.
        // The notification counts as handled even if no callback is set.
        if (act->iItem >= 0 && onActivate)
            onActivate(static_cast<size_t>(act->iItem));
        *result = 0;
        return true;
    }
    return ztControl::MSWOnNotify(idCtrl, lParam, result);
}

// ---------------------------------------------------------------------------
// Selector, questions, message boxes, clipboard

bool ztLogChooseSaveFile(ztWindow* parent, ztString* path)
{
    // Serves both ways: the name proposed to the user goes in, the full path chosen comes out.
    wchar_t file[MAX_PATH] = L"log.txt";
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = OwnerOf(parent);
    // Each text and each pattern ends with a null and the whole list with two; the literal's own
    // terminator is the second.
    ofn.lpstrFilter = L"Log files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancelling and failing look the same to the caller, and *path keeps its old value in both
    // cases.
    if (!::GetSaveFileNameW(&ofn))
        return false;
    *path = file;
    return true;
}

ztLogAnswer ztLogAsk(ztWindow* parent, const ztString& text, const ztString& caption)
{
    switch (::MessageBoxW(OwnerOf(parent), text.c_str(), caption.c_str(),
                          MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        return ztLogAnswer::Yes;
    case IDNO:
        return ztLogAnswer::No;
    // Covers the Cancel button, the Escape key and a message box that could not be shown (0), so a
    // failure is never taken for a yes or a no.
    default:
        return ztLogAnswer::Cancel;
    }
}

void ztLogShowMessageBox(ztWindow* parent, const ztString& text, const ztString& title,
                         ztLogLevel severity)
{
    ::MessageBoxW(OwnerOf(parent), text.c_str(), title.c_str(), MB_OK | IconStyleOf(severity));
}

bool ztLogCopyToClipboard(const ztString& text)
{
    // The terminator is part of the data: "abc" takes 4 characters, 8 bytes with the 2-byte
    // wchar_t of Windows.
    const size_t bytes = (text.length() + 1) * sizeof(wchar_t);
    // Clipboard data has to be in movable memory, which is why it must be locked to be written.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!mem)
        return false;
    void* dst = ::GlobalLock(mem);
    if (!dst)
    {
        ::GlobalFree(mem);
        return false;
    }
    memcpy(dst, text.c_str(), bytes);
    ::GlobalUnlock(mem);

    // The text is ready before the clipboard is opened, so a failure up to here leaves the former
    // clipboard content untouched.
    if (!::OpenClipboard(nullptr))
    {
        ::GlobalFree(mem);
        return false;
    }
    ::EmptyClipboard();
    const bool ok = ::SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    ::CloseClipboard();
    // The clipboard owns the memory only once it took it.
    if (!ok)
        ::GlobalFree(mem);
    return ok;
}
