#include "zt/stockitem.h"

#include <algorithm>
#include <iterator>

namespace
{
struct StockItem
{
    int id;
    const wchar_t* label; // with its mnemonic
    int accelFlags;
    int accelKey; // 0: no accelerator
    const wchar_t* menuHelp;
};

// Sorted by identifier, so that a look-up is a binary search.
const StockItem stockItems[] = {
    {5000, L"&Open...", ztACCEL_CTRL, 'O', L""},
    {5001, L"&Close", 0, 0, L"Close current document"},
    {5002, L"&New", ztACCEL_CTRL, 'N', L""},
    {5003, L"&Save", ztACCEL_CTRL, 'S', L"Save current document"},
    {5004, L"&Save as", 0, 0, L"Save current document with a different filename"},
    {5006, L"&Quit", 0, 0, L"Quit this program"},
    {5007, L"&Undo", ztACCEL_CTRL, 'Z', L"Undo last action"},
    {5008, L"&Redo", ztACCEL_CTRL | ztACCEL_SHIFT, 'Z', L"Redo last action"},
    {5009, L"&Help", ztACCEL_CTRL, 'H', L""},
    {5010, L"&Print...", ztACCEL_CTRL, 'P', L""},
    {5013, L"Print previe&w...", 0, 0, L""},
    {5014, L"&About", 0, 0, L"Show about dialog"},
    {5022, L"&Preferences", 0, 0, L""},
    {5030, L"&Edit", 0, 0, L""},
    {5031, L"Cu&t", ztACCEL_CTRL, 'X', L"Cut selection"},
    {5032, L"&Copy", ztACCEL_CTRL, 'C', L"Copy selection"},
    {5033, L"&Paste", ztACCEL_CTRL, 'V', L"Paste selection"},
    {5034, L"&Clear", 0, 0, L""},
    {5035, L"&Find", ztACCEL_CTRL, 'F', L""},
    {5037, L"Select &All", 0, 0, L""},
    {5038, L"&Delete", 0, 0, L"Delete selection"},
    {5039, L"Rep&lace", ztACCEL_CTRL, 'R', L"Replace selection"},
    {5041, L"&Properties", 0, 0, L""},
    {5050, L"&File", 0, 0, L""}, // the File menu
    {5100, L"&OK", 0, 0, L""},
    {5101, L"&Cancel", 0, 0, L""},
    {5102, L"&Apply", 0, 0, L""},
    {5103, L"&Yes", 0, 0, L""},
    {5104, L"&No", 0, 0, L""},
    {5106, L"&Forward", 0, 0, L""},
    {5107, L"&Back", 0, 0, L""},
    {5118, L"Add", 0, 0, L""},
    {5119, L"Remove", 0, 0, L""},
    {5120, L"&Up", 0, 0, L""},
    {5121, L"&Down", 0, 0, L""},
    {5122, L"&Home", 0, 0, L""},
    {5123, L"Refresh", 0, 0, L""},
    {5124, L"&Stop", 0, 0, L""},
    {5125, L"&Index", 0, 0, L""},
    {5126, L"&Bold", 0, 0, L""},
    {5127, L"&Italic", 0, 0, L""},
    {5128, L"Centered", 0, 0, L""},
    {5129, L"Justified", 0, 0, L""},
    {5130, L"Align Right", 0, 0, L""},
    {5131, L"Align Left", 0, 0, L""},
    {5132, L"&Underline", 0, 0, L""},
    {5133, L"Indent", 0, 0, L""},
    {5134, L"&Unindent", 0, 0, L""},
    {5135, L"&Actual Size", 0, 0, L""},
    {5136, L"Zoom to &Fit", 0, 0, L""},
    {5137, L"Zoom &In", 0, 0, L""},
    {5138, L"Zoom &Out", 0, 0, L""},
    {5139, L"Undelete", 0, 0, L""},
    {5140, L"Revert to Saved", 0, 0, L""},
    {5141, L"&CD-Rom", 0, 0, L""},
    {5142, L"&Convert", 0, 0, L""},
    {5143, L"&Execute", 0, 0, L""},
    {5144, L"&Floppy", 0, 0, L""},
    {5145, L"&Harddisk", 0, 0, L""},
    {5146, L"&Bottom", 0, 0, L""},
    {5147, L"&First", 0, 0, L""},
    {5148, L"&Last", 0, 0, L""},
    {5149, L"&Top", 0, 0, L""},
    {5150, L"&Info", 0, 0, L""},
    {5151, L"&Jump to", 0, 0, L""},
    {5152, L"&Network", 0, 0, L""},
    {5153, L"&Color", 0, 0, L""},
    {5154, L"&Font", 0, 0, L""},
    {5155, L"&Ascending", 0, 0, L""},
    {5156, L"&Descending", 0, 0, L""},
    {5157, L"&Spell Check", 0, 0, L""},
    {5158, L"&Strikethrough", 0, 0, L""},
};

// The cancel button of this platform never shows a mnemonic.
const int cancelId = 5101;

const StockItem* FindStockItem(int id)
{
    const StockItem* end = std::end(stockItems);
    const StockItem* it =
        std::lower_bound(std::begin(stockItems), end, id,
                         [](const StockItem& item, int wanted) { return item.id < wanted; });
    return it != end && it->id == id ? it : nullptr;
}

ztString WithoutMnemonics(const ztString& label)
{
    ztString text(label);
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
    if ((flags & ztSTOCK_WITHOUT_ELLIPSIS) && label.EndsWith(L"...", &withoutEllipsis))
        label = withoutEllipsis;

    if ((flags & ztSTOCK_WITH_ACCELERATOR) && !label.empty() && item->accelKey != 0)
    {
        label += L'\t';
        label += ztGetStockAccelerator(id).ToString();
    }
    return label;
}

bool ztIsStockLabel(int id, const ztString& label)
{
    if (label.empty())
        return true;

    const StockItem* item = FindStockItem(id);
    if (!item)
        return false;

    const ztString withMnemonic(item->label);
    return label == withMnemonic || label == WithoutMnemonics(withMnemonic);
}

ztAcceleratorEntry ztGetStockAccelerator(int id)
{
    const StockItem* item = FindStockItem(id);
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
