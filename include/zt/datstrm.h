#ifndef ZT_DATSTRM_H
#define ZT_DATSTRM_H
#endif
