// Streams against the calls they wrap, run side by side: file reading and
// writing in 64 KiB blocks against _read/_write, inflating and deflating
// against zlib's own loop over the same buffers, and the growth of a memory
// output stream under small writes. Each figure is the best of three runs.
#include "zt/mstream.h"
#include "zt/wfstream.h"
#include "zt/zstream.h"
#include "support/bench_timing.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A quarter-gigabyte pass is long enough for three runs to show the best.
template <typename F> double BestMilliseconds(F run, int runs = 3)
{
    // The shared helper defaults to five runs, so calls here that leave out the count get three
    // instead.
    return ztBench::BestMilliseconds(run, runs);
}

using ztBench::Report;
// Both kFileSize and kZlibSize are whole multiples of this: 4096 and 1600 blocks. The file loops
// rely on it, since they write full blocks without trimming the last one.
constexpr size_t kBlock = 64 * 1024;
constexpr size_t kFileSize = 256u << 20;
constexpr size_t kZlibSize = 100u << 20;
constexpr size_t kZlibChunk = 16384;

// Results are added to a volatile so that the compiler cannot drop the work that produced them.
volatile size_t g_sink;

// Text-like bytes that deflate about as well as real text.
std::vector<char> MakeText(size_t size)
{
    static const char* const words[] = {"stream ",  "buffer ", "deflate ", "window ", "gzip ",
                                        "member\n", "block ",  "zt ",      "data ",   "file "};
    std::vector<char> out;
    // A pass adds at most 9 bytes, an 8-character word and a digit, and the last pass starts at
    // size - 1 or less. The text therefore ends at size + 8 at most and never reallocates.
    out.reserve(size + 16);
    // The fixed seed gives the same text in every run of the program, which keeps figures and
    // packed sizes comparable.
    unsigned state = 12345;
    while (out.size() < size)
    {
        // Unsigned arithmetic wraps by definition. The picks below shift the state right first,
        // because the lowest bits of such a generator repeat after very short cycles.
        state = state * 1103515245u + 12345u;
        const char* w = words[(state >> 16) % 10];
        out.insert(out.end(), w, w + std::strlen(w));
        if ((state >> 8) % 7 == 0)
            out.push_back(char('0' + (state >> 4) % 10));
    }
    out.resize(size);
    return out;
}

void BenchFiles()
{
    // The path is relative, so the current directory must be writable and have 256 MiB free.
    const wchar_t* path = L"stream_bench.tmp";
    std::vector<char> block(kBlock, 'x');

    auto rawWriteRun = [&]
    {
        const int fd =
            _wopen(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
        for (size_t done = 0; done < kFileSize; done += kBlock)
            g_sink += size_t(_write(fd, block.data(), unsigned(kBlock)));
        // A file output stream syncs (the file class's flush commits to
        // disk) before it closes the file it owns: the reference does too.
        _commit(fd);
        _close(fd);
    };
    auto ztWriteRun = [&]
    {
        // The stream is destroyed inside the timed call, so its closing work counts, as _commit
        // and _close do for the reference.
        ztFileOutputStream out(path);
        for (size_t done = 0; done < kFileSize; done += kBlock)
            g_sink += out.Write(block.data(), kBlock).LastWrite();
    };
    auto ztBufWriteRun = [&]
    {
        ztFileOutputStream file(path);
        // Declared after the file stream it wraps, so it is destroyed first, while that stream
        // still exists.
        ztBufferedOutputStream out(file);
        for (size_t done = 0; done < kFileSize; done += kBlock)
            g_sink += out.Write(block.data(), kBlock).LastWrite();
    };
    // Interleaved, each run on a file removed before the next one starts,
    // so that no side pays for truncating another's pages.
    double rawWrite = 1e300, ztWrite = 1e300, ztBufWrite = 1e300;
    // Five rounds of one run each; std::min keeps the best per side, which spreads a slow spell of
    // the machine over all three.
    for (int i = 0; i < 5; ++i)
    {
        _wremove(path);
        rawWrite = std::min(rawWrite, BestMilliseconds(rawWriteRun, 1));
        _wremove(path);
        ztWrite = std::min(ztWrite, BestMilliseconds(ztWriteRun, 1));
        _wremove(path);
        // The file from the last round stays on disk, and the read tests below use it.
        ztBufWrite = std::min(ztBufWrite, BestMilliseconds(ztBufWriteRun, 1));
    }

    const double rawRead = BestMilliseconds(
        [&]
        {
            const int fd = _wopen(path, _O_RDONLY | _O_BINARY);
            // _read returns 0 at the end of the file and -1 on an error, and either ends the loop.
            while (_read(fd, block.data(), unsigned(kBlock)) > 0)
                g_sink += block[0];
            _close(fd);
        });
    const double ztRead = BestMilliseconds(
        [&]
        {
            ztFileInputStream in(path);
            while (in.Read(block.data(), kBlock).LastRead())
                g_sink += block[0];
        });
    const double ztBufRead = BestMilliseconds(
        [&]
        {
            ztFileInputStream file(path);
            ztBufferedInputStream in(file);
            while (in.Read(block.data(), kBlock).LastRead())
                g_sink += block[0];
        });
    _wremove(path);

    // The zt time comes first, so a printed ratio below 1 means that the stream was faster than
    // the plain calls.
    Report("FileWrite256MB_64K", ztWrite, rawWrite);
    Report("FileWriteBuffered256MB_64K", ztBufWrite, rawWrite);
    Report("FileRead256MB_64K", ztRead, rawRead);
    Report("FileReadBuffered256MB_64K", ztBufRead, rawRead);
}

void BenchZlib()
{
    const std::vector<char> text = MakeText(kZlibSize);
    // The worst-case size for these deflate settings, so the copies into packed need no bounds
    // check of their own.
    const size_t bound = compressBound(uLong(text.size()));
    std::vector<char> packed(bound);
    size_t packedLen = 0;

    // Deflate at level 6 into one preallocated block, both sides.
    const double rawDeflate = BestMilliseconds(
        [&]
        {
            // Zeroing leaves the allocator pointers null, which makes zlib use its default
            // allocator.
            z_stream zs{};
            deflateInit2(&zs, 6, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            std::vector<unsigned char> out(kZlibChunk);
            size_t pos = 0;
            zs.next_in = (Bytef*)text.data();
            zs.avail_in = uInt(text.size());
            int err = Z_OK;
            while (err != Z_STREAM_END)
            {
                zs.next_out = out.data();
                zs.avail_out = uInt(out.size());
                // All input is handed over at once. Once it is consumed, Z_FINISH is repeated,
                // emptying up to 16384 bytes a call, until zlib reports Z_STREAM_END.
                err = deflate(&zs, zs.avail_in ? Z_NO_FLUSH : Z_FINISH);
                const size_t n = out.size() - zs.avail_out;
                std::memcpy(packed.data() + pos, out.data(), n);
                pos += n;
            }
            deflateEnd(&zs);
            packedLen = pos;
        });
    size_t ztPackedLen = 0;
    const double ztDeflate = BestMilliseconds(
        [&]
        {
            // This reuses the buffer the zlib pass filled. The inflate tests read from packed with
            // the length packedLen from that earlier pass, so they rely on both passes giving the
            // same size.
            ztMemoryOutputStream mem(packed.data(), packed.size());
            {
                ztZlibOutputStream z(mem, 6, ztZLIB_ZLIB);
                for (size_t done = 0; done < text.size(); done += kBlock)
                    z.Write(text.data() + done, std::min(kBlock, text.size() - done));
                // Deflate holds back output until it is finished, so the stream is closed before
                // the size is read from mem.
                z.Close();
            }
            ztPackedLen = mem.GetSize();
        });
    if (ztPackedLen != packedLen)
        std::printf("note: deflate sizes differ: zt %zu ref %zu\n", ztPackedLen, packedLen);

    std::vector<char> out(kBlock);
    const double rawInflate = BestMilliseconds(
        [&]
        {
            z_stream zs{};
            inflateInit2(&zs, MAX_WBITS);
            size_t in = 0;
            int err = Z_OK;
            std::vector<unsigned char> chunk(kZlibChunk);
            while (err != Z_STREAM_END)
            {
                // Refill only when the chunk is used up: 16 KiB of packed input can expand to more
                // than one 64 KiB output block, so inflate may return with input left over.
                if (zs.avail_in == 0)
                {
                    const size_t n = std::min(kZlibChunk, packedLen - in);
                    std::memcpy(chunk.data(), packed.data() + in, n);
                    in += n;
                    zs.next_in = chunk.data();
                    zs.avail_in = uInt(n);
                }
                zs.next_out = (Bytef*)out.data();
                zs.avail_out = uInt(out.size());
                err = inflate(&zs, Z_SYNC_FLUSH);
                // If the input ran out early, n would be 0 and inflate would return Z_BUF_ERROR
                // for lack of progress; this break then prevents an endless loop.
                if (err != Z_OK && err != Z_STREAM_END)
                    break;
                g_sink += out[0];
            }
            inflateEnd(&zs);
        });
    size_t inflated = 0;
    const double ztInflate = BestMilliseconds(
        [&]
        {
            ztMemoryInputStream mem(packed.data(), packedLen);
            ztZlibInputStream z(mem, ztZLIB_ZLIB);
            // Reset in each run, or three runs would add up to three times the text size and
            // trigger the note below.
            inflated = 0;
            while (z.Read(out.data(), kBlock).LastRead())
                inflated += z.LastRead();
        });
    if (inflated != text.size())
        std::printf("note: inflated %zu of %zu bytes\n", inflated, text.size());

    Report("Deflate100MB_level6", ztDeflate, rawDeflate);
    Report("Inflate100MB", ztInflate, rawInflate);
}

// Milliseconds per MB for `total` bytes written in pieces of `piece`.
double MemoryWriteMsPerMB(size_t total, size_t piece)
{
    std::vector<char> bytes(piece, 'm');
    const double ms = BestMilliseconds(
        [&]
        {
            ztMemoryOutputStream out;
            // The last piece is not trimmed: 10 MiB in pieces of 100 takes 104858 writes and
            // stores 40 bytes more than total, too few to matter in the figure.
            for (size_t done = 0; done < total; done += piece)
                out.Write(bytes.data(), piece);
            g_sink += out.GetSize();
        });
    return ms / (double(total) / (1 << 20));
}

double StringAppendMsPerMB(size_t total, size_t piece)
{
    std::vector<char> bytes(piece, 'm');
    const double ms = BestMilliseconds(
        [&]
        {
            // A new string per run, like the new stream above, so that growth from empty is
            // measured each time.
            std::string out;
            for (size_t done = 0; done < total; done += piece)
                out.append(bytes.data(), piece);
            g_sink += out.size();
        });
    return ms / (double(total) / (1 << 20));
}

void BenchMemory()
{
    for (size_t piece : {size_t(1), size_t(100)})
    {
        const double perMB10 = MemoryWriteMsPerMB(10u << 20, piece);
        const double perMB1 = MemoryWriteMsPerMB(1u << 20, piece);
        const double stringPerMB = StringAppendMsPerMB(10u << 20, piece);
        char name[96];
        // Linear growth: the time per MB does not rise with the total.
        std::snprintf(name, sizeof name, "MemoryOutput%zuByteWrites_perMB_10MB_vs_1MB", piece);
        // Both figures come from the memory stream, the 1 MB one serving as reference. A ratio
        // near 1 means linear cost; growth by a fixed step, copying everything each time, would
        // tend towards 10.
        Report(name, perMB10, perMB1, "ms/MB");
        std::snprintf(name, sizeof name, "MemoryOutput%zuByteWrites_perMB_vs_std_string", piece);
        Report(name, perMB10, stringPerMB, "ms/MB");
    }
}
} // namespace

int main()
{
    BenchFiles();
    BenchZlib();
    BenchMemory();
    // Size mismatches only print a note, so the exit code is 0 even then.
    return 0;
}
