// Everything zt offers in one include. Every public header is listed here
// (a test keeps the list complete).
#ifndef ZT_ZT_H
#define ZT_ZT_H

#include "zt/buffer.h"
#include "zt/defs.h"
#include "zt/dlimpexp.h"
#include "zt/encconv.h"
#include "zt/fontenc.h"
#include "zt/fontmap.h"
#include "zt/strconv.h"
#include "zt/string.h"
#include "zt/strvararg.h"
#include "zt/unichar.h"
#include "zt/version.h"
#include "zt/ztcrt.h"

#endif // ZT_ZT_H
