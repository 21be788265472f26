// Stock items: the standard label, keyboard accelerator and menu help
// string that belong to the standard window identifiers.
#ifndef ZT_STOCKITEM_H
#define ZT_STOCKITEM_H

#include "zt/accel.h"
#include "zt/defs.h"
#include "zt/string.h"

enum ztStockLabelQueryFlag
{
    ztSTOCK_NOFLAGS = 0,
    ztSTOCK_WITH_MNEMONIC = 1,
    ztSTOCK_WITH_ACCELERATOR = 2,
    ztSTOCK_WITHOUT_ELLIPSIS = 4
};

// Who asks for a help string: only menus have them.
enum ztStockHelpStringClient
{
    ztSTOCK_MENU
};

// True exactly for the identifiers that have a stock label.
ZTDLLIMPEXP bool ztIsStockID(int id);

// True when label is empty or is the stock label of id, with or without
// its mnemonic.
ZTDLLIMPEXP bool ztIsStockLabel(int id, const ztString& label);

// The stock label of id (empty for other identifiers), shaped by a
// combination of ztStockLabelQueryFlag values.
ZTDLLIMPEXP ztString ztGetStockLabel(int id, long flags = ztSTOCK_WITH_MNEMONIC);

// The stock accelerator of id; without one, only the command is set.
ZTDLLIMPEXP ztAcceleratorEntry ztGetStockAccelerator(int id);

// The stock help string of id for the client, or the empty string.
ZTDLLIMPEXP ztString ztGetStockHelpString(int id, ztStockHelpStringClient client = ztSTOCK_MENU);

#endif // ZT_STOCKITEM_H
