// Contexts on windows: the whole window, its client area, and the client
// area while it is being painted.
#ifndef ZT_DCCLIENT_H
#define ZT_DCCLIENT_H

#include "zt/dc.h"

class ZTDLLIMPEXP ztWindowDC : public ztDC
{
    ztDECLARE_ABSTRACT_CLASS(ztWindowDC);

public:
    explicit ztWindowDC(ztWindow* window);

protected:
    // For the kinds that obtain their implementation themselves.
    ztWindowDC() : ztDC(nullptr) {}
};

class ZTDLLIMPEXP ztClientDC : public ztWindowDC
{
    ztDECLARE_ABSTRACT_CLASS(ztClientDC);

public:
    explicit ztClientDC(ztWindow* window);

protected:
    ztClientDC() {}
};

// Valid only inside a paint handler of the window.
class ZTDLLIMPEXP ztPaintDC : public ztClientDC
{
    ztDECLARE_ABSTRACT_CLASS(ztPaintDC);

public:
    explicit ztPaintDC(ztWindow* window);

protected:
    ztPaintDC() {}
};

#endif // ZT_DCCLIENT_H
