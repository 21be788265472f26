// Everything zt offers in one include. Every public header is listed here
// (a test keeps the list complete).
#ifndef ZT_ZT_H
#define ZT_ZT_H

#include "zt/app.h"
#include "zt/apptrait.h"
#include "zt/array.h"
#include "zt/arraystring.h"
#include "zt/buffer.h"
#include "zt/clntdata.h"
#include "zt/defs.h"
#include "zt/dlimpexp.h"
#include "zt/event.h"
#include "zt/evthandler.h"
#include "zt/evtloop.h"
#include "zt/hashmap.h"
#include "zt/hashtable.h"
#include "zt/init.h"
#include "zt/list.h"
#include "zt/log.h"
#include "zt/module.h"
#include "zt/msgout.h"
#include "zt/object.h"
#include "zt/string.h"
#include "zt/strvararg.h"
#include "zt/timer.h"
#include "zt/tokenizer.h"
#include "zt/tracker.h"
#include "zt/unichar.h"
#include "zt/version.h"
#include "zt/weakref.h"
#include "zt/ztcrt.h"

#endif // ZT_ZT_H
