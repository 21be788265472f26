// ztTempFile: the new version is written to a unique file beside the target
// and renamed over it on commit.
#include "zt/file.h"

#include "zt/filename.h"
#include "zt/log.h"
#include "private/fileplatform.h"

ztTempFile::~ztTempFile()
{
    if (IsOpened())
        Discard();
}

bool ztTempFile::Open(const ztString& name)
{
    if (IsOpened())
        Discard();
    // The temporary file goes in the target's directory (so that the final
    // rename stays on one volume), and the current directory may change
    // before the commit.
    ztFileName target(name);
    target.Normalize(ztPATH_NORM_ABSOLUTE);
    m_target = target.GetFullPath();
    m_temp = ztCreateTempFileName(m_target, &m_file);
    return !m_temp.empty();
}

bool ztTempFile::Commit()
{
    ztCHECK(IsOpened(), false);
    // The bytes reach the disk before the name is switched, so a crash
    // right after the rename cannot leave an empty or partial target.
    const bool flushed = m_file.Flush();
    const bool closed = m_file.Close();
    if (!flushed || !closed)
        return false;

    // One rename replaces an existing target: at every moment the target
    // name holds the old or the new content, never nothing.
    if (!ztFilePlatform::Move(m_temp, m_target, true))
    {
        ztLogSysError(ztFilePlatform::LastSysError(), L"can't commit changes to file '%s'",
                      m_target);
        return false;
    }
    return true;
}

void ztTempFile::Discard()
{
    m_file.Close();
    if (m_temp.empty())
        return;
    if (!ztFilePlatform::Remove(m_temp))
        ztLogSysError(ztFilePlatform::LastSysError(), L"can't remove temporary file '%s'", m_temp);
}
