// The stream log target.
#include "zt/log.h"

#include "zt/stream.h"
#include "private/logtext.h"

#include <cstdio>
#include <string>

namespace
{
// Standard error as a stream. The C stream is shared by the whole process:
// it is flushed after every message and never closed.
class ztStderrOutputStream : public ztOutputStream
{
protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        size_t written = std::fwrite(buffer, 1, size, stderr);
        std::fflush(stderr);
        if (written != size)
            m_lasterror = ztSTREAM_WRITE_ERROR;
        return written;
    }
};
} // namespace

ztLogStream::ztLogStream(ztOutputStream* ostr) : m_ostr(ostr), m_ownStream(nullptr)
{
    if (!m_ostr)
        m_ostr = m_ownStream = new ztStderrOutputStream;
}

ztLogStream::~ztLogStream()
{
    delete m_ownStream;
}

void ztLogStream::DoLogText(const ztString& msg)
{
    std::string line = ztLogNarrowText(msg, ztNarrowFallback::Ascii);
    line += '\n';
    m_ostr->Write(line.data(), line.size());
}
