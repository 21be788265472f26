// Message outputs: the small objects used where text must not go through
// the log itself (usage texts, the log's own last resort).
#ifndef ZT_MSGOUT_H
#define ZT_MSGOUT_H

#include "zt/defs.h"
#include "zt/string.h"

#include <cstdio>
#include <utility>

class ZTDLLIMPEXP ztMessageOutput
{
public:
    virtual ~ztMessageOutput() {}

    // The process-wide output, created through the application's traits on
    // first use; null without an application.
    static ztMessageOutput* Get();
    // Returns the previous output, which the caller then owns.
    static ztMessageOutput* Set(ztMessageOutput* output);

    template <typename... Args> void Printf(const ztFormatString& format, Args&&... args)
    {
        Output(ztString::Format(format, std::forward<Args>(args)...));
    }

    virtual void Output(const ztString& str) = 0;
};

class ZTDLLIMPEXP ztMessageOutputStderr : public ztMessageOutput
{
public:
    explicit ztMessageOutputStderr(FILE* fp = nullptr);
    void Output(const ztString& str) override;

private:
    FILE* m_fp;
};

class ZTDLLIMPEXP ztMessageOutputDebug : public ztMessageOutput
{
public:
    void Output(const ztString& str) override;
};

enum ztMessageOutputFlags
{
    ztMSGOUT_PREFER_STDERR = 0,
    ztMSGOUT_PREFER_MSGBOX = 1
};

// Standard error when the program can use it, a message box otherwise.
class ZTDLLIMPEXP ztMessageOutputBest : public ztMessageOutputStderr
{
public:
    explicit ztMessageOutputBest(ztMessageOutputFlags flags = ztMSGOUT_PREFER_STDERR)
        : m_flags(flags)
    {
    }
    void Output(const ztString& str) override;

private:
    ztMessageOutputFlags m_flags;
};

class ZTDLLIMPEXP ztMessageOutputMessageBox : public ztMessageOutput
{
public:
    void Output(const ztString& str) override;
};

class ZTDLLIMPEXP ztMessageOutputLog : public ztMessageOutput
{
public:
    void Output(const ztString& str) override;
};

#endif // ZT_MSGOUT_H
