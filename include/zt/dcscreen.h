// ztScreenDC: the whole screen.
#ifndef ZT_DCSCREEN_H
#define ZT_DCSCREEN_H

#include "zt/dc.h"

class ZTDLLIMPEXP ztScreenDC : public ztDC
{
    ztDECLARE_DYNAMIC_CLASS(ztScreenDC);

public:
    ztScreenDC();
};

#endif // ZT_DCSCREEN_H
