/*
 * Maps stock window identifiers to a label, an accelerator and a menu help text. One constant
 * table holds the data, and the public functions reach it through FindStockItem, a binary search
 * that gives nullptr for an identifier without a row. ztGetStockLabel trims or extends the stored
 * label as its flags ask and takes the key text from ztGetStockAccelerator. An unknown identifier
 * is not an error: it gives false, an empty string or an entry with key 0, except that
 * ztIsStockLabel accepts an empty label before it looks at the identifier.
 */
#include "zt/stockitem.h"

#include "zt/windowid.h"

#include <algorithm>
#include <iterator>

namespace
{
struct StockItem
{
    // The search key. A new row has to go in at its ascending place, or the binary search can miss
    // it and its neighbours.
    int id;
    const wchar_t* label; // with its mnemonic
    // Read only when accelKey is not 0; otherwise ztGetStockAccelerator answers with
    // ztACCEL_NORMAL.
    int accelFlags;
    int accelKey; // 0: no accelerator
    const wchar_t* menuHelp;
};

// Sorted by identifier, so that a look-up is a binary search.
const StockItem stockItems[] = {
    {ztID_OPEN, L"&Open...", ztACCEL_CTRL, 'O', L""},
    {ztID_CLOSE, L"&Close", 0, 0, L"Close current document"},
    {ztID_NEW, L"&New", ztACCEL_CTRL, 'N', L""},
    {ztID_SAVE, L"&Save", ztACCEL_CTRL, 'S', L"Save current document"},
    {ztID_SAVEAS, L"&Save as", 0, 0, L"Save current document with a different filename"},
    {ztID_EXIT, L"&Quit", 0, 0, L"Quit this program"},
    {5007, L"&Undo", ztACCEL_CTRL, 'Z', L"Undo last action"},
    {ztID_REDO, L"&Redo", ztACCEL_CTRL | ztACCEL_SHIFT, 'Z', L"Redo last action"},
    {ztID_HELP, L"&Help", ztACCEL_CTRL, 'H', L""},
    {ztID_PRINT, L"&Print...", ztACCEL_CTRL, 'P', L""},
    {ztID_PREVIEW, L"Print previe&w...", 0, 0, L""},
    {ztID_ABOUT, L"&About", 0, 0, L"Show about dialog"},
    {ztID_PREFERENCES, L"&Preferences", 0, 0, L""},
    {ztID_EDIT, L"&Edit", 0, 0, L""},
    {ztID_CUT, L"Cu&t", ztACCEL_CTRL, 'X', L"Cut selection"},
    {ztID_COPY, L"&Copy", ztACCEL_CTRL, 'C', L"Copy selection"},
    {ztID_PASTE, L"&Paste", ztACCEL_CTRL, 'V', L"Paste selection"},
    {ztID_CLEAR, L"&Clear", 0, 0, L""},
    {ztID_FIND, L"&Find", ztACCEL_CTRL, 'F', L""},
    {ztID_SELECTALL, L"Select &All", 0, 0, L""},
    {ztID_DELETE, L"&Delete", 0, 0, L"Delete selection"},
    {ztID_REPLACE, L"Rep&lace", ztACCEL_CTRL, 'R', L"Replace selection"},
    {5041, L"&Properties", 0, 0, L""},
    {5050, L"&File", 0, 0, L""}, // the File menu
    {ztID_OK, L"&OK", 0, 0, L""},
    {ztID_CANCEL, L"&Cancel", 0, 0, L""},
    {ztID_APPLY, L"&Apply", 0, 0, L""},
    {5103, L"&Yes", 0, 0, L""},
    {5104, L"&No", 0, 0, L""},
    {ztID_FORWARD, L"&Forward", 0, 0, L""},
    {ztID_BACKWARD, L"&Back", 0, 0, L""},
    {5118, L"Add", 0, 0, L""},
    {5119, L"Remove", 0, 0, L""},
    {5120, L"&Up", 0, 0, L""},
    {ztID_DOWN, L"&Down", 0, 0, L""},
    {ztID_HOME, L"&Home", 0, 0, L""},
    {ztID_REFRESH, L"Refresh", 0, 0, L""},
    {ztID_STOP, L"&Stop", 0, 0, L""},
    {5125, L"&Index", 0, 0, L""},
    {5126, L"&Bold", 0, 0, L""},
    {5127, L"&Italic", 0, 0, L""},
    {5128, L"Centered", 0, 0, L""},
    {5129, L"Justified", 0, 0, L""},
    {ztID_JUSTIFY_RIGHT, L"Align Right", 0, 0, L""},
    {ztID_JUSTIFY_LEFT, L"Align Left", 0, 0, L""},
    {5132, L"&Underline", 0, 0, L""},
    {5133, L"Indent", 0, 0, L""},
    {5134, L"&Unindent", 0, 0, L""},
    {5135, L"&Actual Size", 0, 0, L""},
    {5136, L"Zoom to &Fit", 0, 0, L""},
    {ztID_ZOOM_IN, L"Zoom &In", 0, 0, L""},
    {ztID_ZOOM_OUT, L"Zoom &Out", 0, 0, L""},
    {ztID_UNDELETE, L"Undelete", 0, 0, L""},
    {5140, L"Revert to Saved", 0, 0, L""},
    {ztID_CDROM, L"&CD-Rom", 0, 0, L""},
    {ztID_CONVERT, L"&Convert", 0, 0, L""},
    {5143, L"&Execute", 0, 0, L""},
    {5144, L"&Floppy", 0, 0, L""},
    {5145, L"&Harddisk", 0, 0, L""},
    {5146, L"&Bottom", 0, 0, L""},
    {ztID_FIRST, L"&First", 0, 0, L""},
    {ztID_LAST, L"&Last", 0, 0, L""},
    {5149, L"&Top", 0, 0, L""},
    {5150, L"&Info", 0, 0, L""},
    {ztID_JUMP_TO, L"&Jump to", 0, 0, L""},
    {ztID_NETWORK, L"&Network", 0, 0, L""},
    {ztID_SELECT_COLOR, L"&Color", 0, 0, L""},
    {5154, L"&Font", 0, 0, L""},
    {ztID_SORT_ASCENDING, L"&Ascending", 0, 0, L""},
    {ztID_SORT_DESCENDING, L"&Descending", 0, 0, L""},
    {5157, L"&Spell Check", 0, 0, L""},
    {ztID_STRIKETHROUGH, L"&Strikethrough", 0, 0, L""},
};

// The cancel button of this platform never shows a mnemonic.
const int cancelId = ztID_CANCEL;

// The result points into the constant table, so callers must not free it and it stays valid for
// the whole run.
const StockItem* FindStockItem(int id)
{
    const StockItem* end = std::end(stockItems);
    const StockItem* it =
        std::lower_bound(std::begin(stockItems), end, id,
                         [](const StockItem& item, int wanted) { return item.id < wanted; });
    // lower_bound stops at the first row that is not below the wanted identifier, which may be the
    // end or a larger one. Looking for 5045 stops at the row of 5050, the comparison fails and the
    // result is nullptr. The end test must come first, since the end cannot be dereferenced.
    return it != end && it->id == id ? it : nullptr;
}

ztString WithoutMnemonics(const ztString& label)
{
    ztString text(label);
    // Drops each ampersand, so "Cu&t" becomes "Cut". A table label with a literal ampersand would
    // lose it here as well.
    text.Replace(L"&", L"");
    return text;
}
} // namespace

bool ztIsStockID(int id)
{
    return FindStockItem(id) != nullptr;
}

ztString ztGetStockLabel(int id, long flags)
{
    const StockItem* item = FindStockItem(id);
    if (!item)
        return ztString();

    if (id == cancelId)
        flags &= ~ztSTOCK_WITH_MNEMONIC;

    // The texts are not run through a message catalogue: the library has
    // none yet, so the English table text is the translation.
    ztString label(item->label);
    if (!(flags & ztSTOCK_WITH_MNEMONIC))
        label = WithoutMnemonics(label);

    ztString withoutEllipsis;
    // The dots are recognised only at the very end of the label, so this has to run before the
    // accelerator is appended. With the mnemonic kept, "&Open..." becomes "&Open" and only then
    // gets its tab and key text.
    if ((flags & ztSTOCK_WITHOUT_ELLIPSIS) && label.EndsWith(L"...", &withoutEllipsis))
        label = withoutEllipsis;

    // Without the key test, an item such as ztID_CLOSE would end in a tab with no shortcut after
    // it.
    if ((flags & ztSTOCK_WITH_ACCELERATOR) && !label.empty() && item->accelKey != 0)
    {
        label += L'\t';
        label += ztGetStockAccelerator(id).ToString();
    }
    return label;
}

bool ztIsStockLabel(int id, const ztString& label)
{
    // Tested before the look-up, so an empty label is accepted even for an identifier that has no
    // row.
    if (label.empty())
        return true;

    const StockItem* item = FindStockItem(id);
    if (!item)
        return false;

    const ztString withMnemonic(item->label);
    // Only the mnemonic may differ. For ztID_OPEN both "&Open..." and "Open..." match, but "Open"
    // does not, nor does a label with an accelerator appended.
    return label == withMnemonic || label == WithoutMnemonics(withMnemonic);
}

ztAcceleratorEntry ztGetStockAccelerator(int id)
{
    const StockItem* item = FindStockItem(id);
    // An unknown identifier and a row without a key give the same answer; callers tell it from a
    // real accelerator by the key code 0.
    if (!item || item->accelKey == 0)
        return ztAcceleratorEntry(ztACCEL_NORMAL, 0, id);
    return ztAcceleratorEntry(item->accelFlags, item->accelKey, id);
}

ztString ztGetStockHelpString(int id, ztStockHelpStringClient client)
{
    if (client != ztSTOCK_MENU)
        return ztString();
    const StockItem* item = FindStockItem(id);
    return item ? ztString(item->menuHelp) : ztString();
}
