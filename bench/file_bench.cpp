// The file classes against the C run time they wrap, side by side: writing
// and reading a 64 MiB file in 4 KiB blocks through ztFile (descriptor) and
// _write/_read, through ztFFile and fwrite/fread, and small-file commits
// through ztTempFile against a plain rewrite of the file. Each figure is the
// best of several runs; files go to the temporary directory.
#include "zt/ffile.h"
#include "zt/file.h"
#include "zt/filename.h"
#include "support/bench_timing.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using ztBench::BestMilliseconds;
using ztBench::Report;
constexpr size_t kBlock = 4096;
constexpr size_t kBlocks = 16384; // 64 MiB

void BenchDescriptor(const ztString& path, std::vector<char>& block)
{
    const double ztWrite = BestMilliseconds(
        [&]
        {
            ztFile file(path, ztFile::write);
            for (size_t i = 0; i < kBlocks; i++)
                file.Write(block.data(), kBlock);
        });
    const double refWrite = BestMilliseconds(
        [&]
        {
            const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                                  _S_IREAD | _S_IWRITE);
            for (size_t i = 0; i < kBlocks; i++)
                _write(fd, block.data(), kBlock);
            _close(fd);
        });
    Report("descriptor_write_64MiB", ztWrite, refWrite);

    const double ztRead = BestMilliseconds(
        [&]
        {
            ztFile file(path, ztFile::read);
            while (file.Read(block.data(), kBlock) > 0)
            {
            }
        });
    const double refRead = BestMilliseconds(
        [&]
        {
            const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
            while (_read(fd, block.data(), kBlock) > 0)
            {
            }
            _close(fd);
        });
    Report("descriptor_read_64MiB", ztRead, refRead);
}

void BenchStream(const ztString& path, std::vector<char>& block)
{
    const double ztWrite = BestMilliseconds(
        [&]
        {
            ztFFile file(path, L"wb");
            for (size_t i = 0; i < kBlocks; i++)
                file.Write(block.data(), kBlock);
        });
    const double refWrite = BestMilliseconds(
        [&]
        {
            FILE* fp = _wfopen(path.c_str(), L"wb");
            for (size_t i = 0; i < kBlocks; i++)
                std::fwrite(block.data(), 1, kBlock, fp);
            std::fclose(fp);
        });
    Report("stream_write_64MiB", ztWrite, refWrite);

    const double ztRead = BestMilliseconds(
        [&]
        {
            ztFFile file(path, L"rb");
            while (file.Read(block.data(), kBlock) == kBlock)
            {
            }
        });
    const double refRead = BestMilliseconds(
        [&]
        {
            FILE* fp = _wfopen(path.c_str(), L"rb");
            while (std::fread(block.data(), 1, kBlock, fp) == kBlock)
            {
            }
            std::fclose(fp);
        });
    Report("stream_read_64MiB", ztRead, refRead);
}

// A commit costs a flush to disk and a rename on top of the write; the
// reference rewrites the file in place (no protection against a crash).
void BenchCommits(const ztString& path)
{
    const std::string content(2048, 'c');
    const int count = 200;
    const double zt = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < count; i++)
            {
                ztTempFile temp(path);
                temp.Write(content.data(), content.size());
                temp.Commit();
            }
        });
    const double ref = BestMilliseconds(
        [&]
        {
            for (int i = 0; i < count; i++)
            {
                FILE* fp = _wfopen(path.c_str(), L"wb");
                std::fwrite(content.data(), 1, content.size(), fp);
                std::fclose(fp);
            }
        });
    Report("commit_200_small_files", zt, ref);
}
} // namespace

int main()
{
    const ztString dir = ztFileName::GetTempDir();
    const ztString path = dir + L"\\zt_file_bench.dat";
    std::vector<char> block(kBlock);
    for (size_t i = 0; i < kBlock; i++)
        block[i] = static_cast<char>(i * 31);

    BenchDescriptor(path, block);
    BenchStream(path, block);
    BenchCommits(path);
    _wremove(path.c_str());
    return 0;
}
