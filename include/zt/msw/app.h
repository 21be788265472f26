// The Win32 GUI application.
#ifndef ZT_MSW_APP_H
#define ZT_MSW_APP_H

#include "zt/app.h"
#include "zt/msw/init.h"

class ZTDLLIMPEXP ztApp : public ztAppBase
{
public:
    ztApp();
    ~ztApp() override;

    bool Initialize(int& argc, wchar_t** argv) override;
    void CleanUp() override;
    void WakeUpIdle() override;
    bool OnExceptionInMainLoop() override;

    virtual void SetPrintMode(int mode) { m_printMode = mode; }
    virtual int GetPrintMode() const { return m_printMode; }

    // The show command the program was started with.
    static int m_nCmdShow;

protected:
    // The native handle of the top window, null when there is none.
    virtual void* MSWGetTopWindowHandle() const;

    int m_printMode;

private:
    bool m_oleInitialized;
};

#endif // ZT_MSW_APP_H
