/*
 * Checks labels, accelerators and help strings of stock items, looked up by numeric identifier,
 * against literal expected values. A shared read-only table drives the label test, which asks for
 * one identifier under four flag combinations. The remaining tests carry their own data and cover
 * the set of valid identifiers, accelerator entries and their text, and the matching of a caller's
 * label. No test changes shared state, so their order is free.
 */
#include "zt/stockitem.h"

#include <gtest/gtest.h>

namespace
{
struct StockRow
{
    int id;
    const wchar_t* withMnemonic;    // flags ztSTOCK_WITH_MNEMONIC
    const wchar_t* plain;           // flags 0
    const wchar_t* withAccelerator; // mnemonic and accelerator
    const wchar_t* forButton;       // mnemonic, without ellipsis
};

// A tab separates label from accelerator. Where an item has no accelerator, as with 5001, the
// third text equals the first, so asking for one must not leave a trailing tab.
const StockRow stockRows[] = {
    {5000, L"&Open...", L"Open...", L"&Open...\tCtrl+O", L"&Open"},
    {5001, L"&Close", L"Close", L"&Close", L"&Close"},
    {5004, L"&Save as", L"Save as", L"&Save as", L"&Save as"},
    {5008, L"&Redo", L"Redo", L"&Redo\tCtrl+Shift+Z", L"&Redo"},
    {5010, L"&Print...", L"Print...", L"&Print...\tCtrl+P", L"&Print"},
    {5013, L"Print previe&w...", L"Print preview...", L"Print previe&w...", L"Print previe&w"},
    {5031, L"Cu&t", L"Cut", L"Cu&t\tCtrl+X", L"Cu&t"},
    {5037, L"Select &All", L"Select All", L"Select &All", L"Select &All"},
    {5039, L"Rep&lace", L"Replace", L"Rep&lace\tCtrl+R", L"Rep&lace"},
    {5050, L"&File", L"File", L"&File", L"&File"},
    {5100, L"&OK", L"OK", L"&OK", L"&OK"},
    {5101, L"Cancel", L"Cancel", L"Cancel", L"Cancel"},
    {5118, L"Add", L"Add", L"Add", L"Add"},
    {5136, L"Zoom to &Fit", L"Zoom to Fit", L"Zoom to &Fit", L"Zoom to &Fit"},
    {5158, L"&Strikethrough", L"Strikethrough", L"&Strikethrough", L"&Strikethrough"},
};
} // namespace

TEST(StockItem, LabelsOnATableOfIdentifiers)
{
    for (const StockRow& row : stockRows)
    {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ztIsStockID(row.id));
        // The flags are left out here on purpose: the default has to give the form with the
        // mnemonic.
        EXPECT_EQ(ztString(row.withMnemonic), ztGetStockLabel(row.id));
        EXPECT_EQ(ztString(row.plain), ztGetStockLabel(row.id, ztSTOCK_NOFLAGS));
        EXPECT_EQ(ztString(row.withAccelerator),
                  ztGetStockLabel(row.id, ztSTOCK_WITH_MNEMONIC | ztSTOCK_WITH_ACCELERATOR));
        EXPECT_EQ(ztString(row.forButton),
                  ztGetStockLabel(row.id, ztSTOCK_WITH_MNEMONIC | ztSTOCK_WITHOUT_ELLIPSIS));
    }
}

TEST(StockItem, ExactlySeventyTwoIdentifiersHaveLabels)
{
    int count = 0;
    // The range starts below zero and runs past the highest identifier in the table, so the total
    // pins the whole set. Adding or removing a stock item means changing the 72.
    for (int id = -10; id < 6000; ++id)
    {
        if (ztIsStockID(id))
        {
            ++count;
            EXPECT_FALSE(ztGetStockLabel(id).empty()) << id;
        }
    }
    EXPECT_EQ(72, count);
    // Identifiers that have a name but no stock item.
    for (int id : {5005, 5011, 5036, 5051, 5105, 5200, 4999, -1})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ztIsStockID(id));
        EXPECT_EQ(ztString(), ztGetStockLabel(id, 7));
        EXPECT_EQ(ztString(), ztGetStockHelpString(id));
    }
}

TEST(StockItem, OpenWithoutEllipsisAloneIsPlain)
{
    // Without the mnemonic flag the ampersand goes too, so "&Open..." loses both marks. The
    // accelerator is appended after the dots are dropped, giving "Open", tab, "Ctrl+O".
    EXPECT_EQ(ztString(L"Open"), ztGetStockLabel(5000, ztSTOCK_WITHOUT_ELLIPSIS));
    EXPECT_EQ(ztString(L"Open\tCtrl+O"),
              ztGetStockLabel(5000, ztSTOCK_WITHOUT_ELLIPSIS | ztSTOCK_WITH_ACCELERATOR));
}

TEST(StockItem, AcceleratorsCarryModifiersKeyAndCommand)
{
    struct Row
    {
        int id;
        int flags;
        int key;
        const wchar_t* text;
    };
    const Row rows[] = {
        {5000, ztACCEL_CTRL, 'O', L"Ctrl+O"},
        {5008, ztACCEL_CTRL | ztACCEL_SHIFT, 'Z', L"Ctrl+Shift+Z"},
        {5033, ztACCEL_CTRL, 'V', L"Ctrl+V"},
        {5009, ztACCEL_CTRL, 'H', L"Ctrl+H"},
        {5100, 0, 0, L""}, // stock, without accelerator
        {5005, 0, 0, L""}, // not stock
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        const ztAcceleratorEntry accel = ztGetStockAccelerator(row.id);
        EXPECT_EQ(row.flags, accel.GetFlags());
        EXPECT_EQ(row.key, accel.GetKeyCode());
        // The command is the identifier that was asked for even when there is no accelerator: 5005
        // yields key 0, empty text and IsOk() false, yet still carries 5005.
        EXPECT_EQ(row.id, accel.GetCommand());
        EXPECT_EQ(ztString(row.text), accel.ToString());
        EXPECT_EQ(row.key != 0, accel.IsOk());
    }
}

TEST(StockItem, AcceleratorTextWritesAltCtrlShiftInOrder)
{
    // The flags are combined as bits, so the order in the call is lost and the text needs a fixed
    // order of its own.
    EXPECT_EQ(ztString(L"Alt+Ctrl+Shift+K"),
              ztAcceleratorEntry(ztACCEL_SHIFT | ztACCEL_ALT | ztACCEL_CTRL, 'K').ToString());
    EXPECT_EQ(ztString(L"Alt+Space"), ztAcceleratorEntry(ztACCEL_ALT, ' ').ToString());
}

TEST(StockItem, MenuHelpStrings)
{
    EXPECT_EQ(ztString(L"Close current document"), ztGetStockHelpString(5001));
    EXPECT_EQ(ztString(L"Save current document with a different filename"),
              ztGetStockHelpString(5004, ztSTOCK_MENU));
    EXPECT_EQ(ztString(L"Redo last action"), ztGetStockHelpString(5008));
    EXPECT_EQ(ztString(L"Replace selection"), ztGetStockHelpString(5039));
    // A stock item may lack a help string. The result is then empty, just as for an identifier
    // that is not stock.
    EXPECT_EQ(ztString(), ztGetStockHelpString(5000));
    EXPECT_EQ(ztString(), ztGetStockHelpString(5100));
}

TEST(StockItem, StockLabelAcceptsBothFormsOfTheLabel)
{
    EXPECT_TRUE(ztIsStockLabel(5013, L"Print preview..."));
    EXPECT_TRUE(ztIsStockLabel(5013, L"Print previe&w..."));
    // Mnemonics are ignored in the comparison but the ellipsis counts, so the text without dots is
    // a different label.
    EXPECT_FALSE(ztIsStockLabel(5013, L"Print preview"));
    // An empty label is accepted for any identifier tried here, including 5005, which is not a
    // stock item.
    EXPECT_TRUE(ztIsStockLabel(5013, L""));
    EXPECT_TRUE(ztIsStockLabel(5101, L"Cancel"));
    EXPECT_TRUE(ztIsStockLabel(5101, L"&Cancel"));
    EXPECT_FALSE(ztIsStockLabel(5100, L"&Cancel"));
    EXPECT_FALSE(ztIsStockLabel(5005, L"Revert"));
    EXPECT_TRUE(ztIsStockLabel(5005, L""));
}
