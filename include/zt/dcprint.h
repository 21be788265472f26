// ztPrinterDC: a printer page. The print data and the print factory that
// makes printer contexts belong to printing; without one installed a
// printer context is not ok.
#ifndef ZT_DCPRINT_H
#define ZT_DCPRINT_H

#include "zt/dc.h"

// The settings a print job is made from.
class ZTDLLIMPEXP ztPrintData : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztPrintData);

public:
    ztPrintData() {}
};

// Makes printer context implementations; printing installs one.
class ZTDLLIMPEXP ztPrintFactory
{
public:
    virtual ~ztPrintFactory() {}
    virtual ztDCImpl* CreatePrinterDCImpl(ztPrinterDC* owner, const ztPrintData& data) = 0;

    // The installed factory, or null.
    static ztPrintFactory* GetFactory() { return m_factory; }
    // Deletes the installed factory and installs this one (null: none).
    static void SetPrintFactory(ztPrintFactory* factory);

private:
    static ztPrintFactory* m_factory;
};

class ZTDLLIMPEXP ztPrinterDC : public ztDC
{
    ztDECLARE_DYNAMIC_CLASS(ztPrinterDC);

public:
    ztPrinterDC();
    explicit ztPrinterDC(const ztPrintData& data);

    int GetResolution() const override { return m_pimpl->GetResolution(); }
};

#endif // ZT_DCPRINT_H
