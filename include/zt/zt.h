// Everything zt offers in one include. Every public header is listed here
// (a test keeps the list complete).
#ifndef ZT_ZT_H
#define ZT_ZT_H

#include "zt/apptrait.h"
#include "zt/array.h"
#include "zt/bitmap.h"
#include "zt/brush.h"
#include "zt/buffer.h"
#include "zt/clntdata.h"
#include "zt/colour.h"
#include "zt/colourdb.h"
#include "zt/cursor.h"
#include "zt/defs.h"
#include "zt/dlimpexp.h"
#include "zt/font.h"
#include "zt/gdicmn.h"
#include "zt/gdiobj.h"
#include "zt/hashmap.h"
#include "zt/icon.h"
#include "zt/image.h"
#include "zt/log.h"
#include "zt/module.h"
#include "zt/msgout.h"
#include "zt/object.h"
#include "zt/palette.h"
#include "zt/pen.h"
#include "zt/stockgdi.h"
#include "zt/string.h"
#include "zt/strvararg.h"
#include "zt/tracker.h"
#include "zt/unichar.h"
#include "zt/version.h"
#include "zt/weakref.h"
#include "zt/ztcrt.h"

#endif // ZT_ZT_H
