#ifndef ZT_TXTSTRM_H
#define ZT_TXTSTRM_H
#endif
