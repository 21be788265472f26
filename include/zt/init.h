// The entry functions: start-up and shutdown of the library around an
// application, and reference-counted initialisation for programs that do
// not run the library's loop.
#ifndef ZT_INIT_H
#define ZT_INIT_H

#include "zt/defs.h"

// Initialises, runs OnInit and OnRun, cleans up; returns the exit code.
ZTDLLIMPEXP int ztEntry(int& argc, wchar_t** argv);
ZTDLLIMPEXP int ztEntry(int& argc, char** argv);

ZTDLLIMPEXP bool ztEntryStart(int& argc, wchar_t** argv);
ZTDLLIMPEXP bool ztEntryStart(int& argc, char** argv);
ZTDLLIMPEXP void ztEntryCleanup();

// Nested calls are counted: only the outermost pair starts and cleans up.
ZTDLLIMPEXP bool ztInitialize();
ZTDLLIMPEXP bool ztInitialize(int argc, wchar_t** argv);
ZTDLLIMPEXP bool ztInitialize(int argc, char** argv);
ZTDLLIMPEXP void ztUninitialize();

ZTDLLIMPEXP void ztWakeUpIdle();
ZTDLLIMPEXP void ztExit();

// Initialises the library for the lifetime of a scope.
class ZTDLLIMPEXP ztInitializer
{
public:
    ztInitializer() : m_ok(ztInitialize()) {}
    ~ztInitializer()
    {
        if (m_ok)
            ztUninitialize();
    }
    bool IsOk() const { return m_ok; }

private:
    bool m_ok;
};

#endif // ZT_INIT_H
