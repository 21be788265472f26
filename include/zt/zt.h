// Everything zt offers in one include. Every public header is listed here
// (a test keeps the list complete).
#ifndef ZT_ZT_H
#define ZT_ZT_H

#include "zt/array.h"
#include "zt/arraystring.h"
#include "zt/buffer.h"
#include "zt/clntdata.h"
#include "zt/defs.h"
#include "zt/dlimpexp.h"
#include "zt/encconv.h"
#include "zt/filefn.h"
#include "zt/filename.h"
#include "zt/fontenc.h"
#include "zt/fontmap.h"
#include "zt/hashmap.h"
#include "zt/hashtable.h"
#include "zt/list.h"
#include "zt/object.h"
#include "zt/strconv.h"
#include "zt/string.h"
#include "zt/strvararg.h"
#include "zt/tokenizer.h"
#include "zt/tracker.h"
#include "zt/unichar.h"
#include "zt/version.h"
#include "zt/weakref.h"
#include "zt/ztcrt.h"

#endif // ZT_ZT_H
