// zlib streams against data made by Python's zlib and gzip modules
// (tests/tools/gen_stream_data.py), round trips of the library's own output,
// and the filter factories. The library's output is also written to the
// scratch folder, where a CTest step decodes it with Python and gzip -t.
#include "zt/mstream.h"
#include "zt/module.h"
#include "zt/zstream.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

std::string DataPath(const char* name)
{
    // When the variable is unset, the fallback is relative to the working directory, so the tests
    // must then start from the folder that holds tests.
    const wchar_t* dir = _wgetenv(L"ZT_TEST_DATA");
    std::string path;
    // Each wide character becomes one char, so the path stays right only while the folder name is
    // plain ASCII.
    for (const wchar_t* p = dir ? dir : L"tests\\data"; *p; ++p)
        path.push_back(char(*p));
    return path + "\\streams\\" + name;
}

// Returns the raw bytes of a data file. A file that can't be opened gives an empty string, the
// same as a file with nothing in it, so a test that depends on real content has to check the size
// first.
std::string ReadFile(const char* name)
{
    std::string out;
    // Binary mode matters: in text mode the Windows runtime would turn CR LF into LF and stop at a
    // 0x1A byte, both of which occur in compressed data.
    FILE* f = std::fopen(DataPath(name).c_str(), "rb");
    if (!f)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// Does nothing when ZT_TEST_SCRATCH is unset, so the tests can run without the decoding step that
// follows them.
void WriteScratch(const char* name, const std::string& bytes)
{
    const wchar_t* dir = _wgetenv(L"ZT_TEST_SCRATCH");
    if (!dir)
        return;
    std::string path;
    for (const wchar_t* p = dir; *p; ++p)
        path.push_back(char(*p));
    path += std::string("\\") + name;
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Reads until a call delivers no bytes. That happens at the end of the data and after an error
// alike, so callers look at Eof() or GetLastError() to tell the two apart. The chunk size must be
// above zero, or the loop ends at once.
std::string ReadAll(ztInputStream& in, size_t chunk = 1000)
{
    std::string out;
    std::vector<char> buf(chunk);
    while (in.Read(buf.data(), chunk).LastRead())
        out.append(buf.data(), in.LastRead());
    return out;
}

// Copies everything written so far, so a filter on top must have been synced, closed or destroyed
// before for its output to be complete.
std::string Contents(const ztMemoryOutputStream& out)
{
    std::string s(out.GetSize(), '\0');
    out.CopyTo(&s[0], s.size());
    return s;
}

// Writes the data in slices of at most chunk bytes and returns the packed result. With 10 bytes
// and a chunk of 4 the writes are 4, 4 and 2 bytes. The chunk must not be zero, since done would
// never advance.
std::string Compress(const std::string& data, int flags, size_t chunk, int level = -1)
{
    ztMemoryOutputStream mem;
    {
        // The inner scope ends the filter before mem is read.
        ztZlibOutputStream z(mem, level, flags);
        for (size_t done = 0; done < data.size(); done += chunk)
        {
            const size_t n = std::min(chunk, data.size() - done);
            z.Write(data.data() + done, n);
            EXPECT_EQ(z.LastWrite(), n);
        }
        // Closing writes out what the compressor still holds, together with the trailer of the
        // framing; without it the data would be cut short.
        EXPECT_TRUE(z.Close());
    }
    return Contents(mem);
}

std::string Decompress(const std::string& packed, int flags, size_t chunk = 1000)
{
    ztMemoryInputStream mem(packed.data(), packed.size());
    ztZlibInputStream z(mem, flags);
    std::string out = ReadAll(z, chunk);
    // A failed read also ends ReadAll, so this check is what separates a complete stream from a
    // broken one.
    EXPECT_TRUE(z.Eof());
    return out;
}

// One data file and the framing flags it is to be read with.
struct PythonCase
{
    const char* file;
    int flags;
};

} // namespace

TEST(ZlibInput, DecodesPythonDataInEveryFraming)
{
    const std::string text = ReadFile("payload.txt");
    // Stops here if the data is missing, since empty text could match an empty result. The size
    // also makes sure that reads of 16384 bytes need at least four calls.
    ASSERT_GT(text.size(), 60000u);
    // Automatic detection is tried for zlib and gzip data only: raw deflate data has no header to
    // recognise, so its flag has to be given.
    const PythonCase cases[] = {
        {"payload.zlib", ztZLIB_ZLIB},         {"payload.zlib", ztZLIB_AUTO},
        {"payload.gz", ztZLIB_GZIP},           {"payload.gz", ztZLIB_AUTO},
        {"payload.deflate", ztZLIB_NO_HEADER},
    };
    // One byte at a time makes the decoder stop and resume at each output byte, while the largest
    // size asks for a great deal in one call.
    const size_t chunks[] = {1, 1000, 16384, 100000};
    for (const PythonCase& c : cases)
        for (size_t chunk : chunks)
        {
            SCOPED_TRACE(testing::Message()
                         << c.file << " flags " << c.flags << " chunk " << chunk);
            const std::string packed = ReadFile(c.file);
            ASSERT_FALSE(packed.empty());
            EXPECT_EQ(Decompress(packed, c.flags, chunk), text);
        }
    // A gzip member with no content must still end cleanly, which Decompress checks through Eof().
    EXPECT_EQ(Decompress(ReadFile("empty.gz"), ztZLIB_AUTO), "");
}

// The filter may take more from its parent than the member needs, so whatever lies behind the
// member's trailer must be back in the parent once the filter is gone.
TEST(ZlibInput, GzipMemberLeavesTheFollowingBytesInTheParent)
{
    const std::string packed = ReadFile("member_then_trailer.bin");
    ztMemoryInputStream mem(packed.data(), packed.size());
    {
        ztZlibInputStream z(mem, ztZLIB_AUTO);
        EXPECT_EQ(ReadAll(z), "first member\n");
        EXPECT_EQ(z.GetLastError(), ztSTREAM_EOF);
        // The position counts decompressed bytes: "first member" and its line feed make 13,
        // whatever the packed size is.
        EXPECT_EQ(z.TellI(), 13);
    }
    EXPECT_EQ(ReadAll(mem), "TRAILING BYTES");
}

TEST(ZlibInput, TruncatedSourceIsReportedAsUnexpectedEof)
{
    // Must exist before the reads, so that it catches the message they log.
    ztTestLogScope log;
    const std::string packed = ReadFile("truncated.zlib");
    ztMemoryInputStream mem(packed.data(), packed.size());
    ztZlibInputStream z(mem, ztZLIB_ZLIB);
    // The decoded part is ignored, because only the state after the last read matters here.
    ReadAll(z);
    EXPECT_EQ(z.GetLastError(), ztSTREAM_READ_ERROR);
    EXPECT_EQ(log.Messages(),
              std::vector<std::wstring>{
                  L"Can't read inflate stream: unexpected EOF in underlying stream."});
}

TEST(ZlibInput, CorruptDataIsReportedWithZlibsMessage)
{
    ztTestLogScope log;
    const std::string packed = ReadFile("corrupt.zlib");
    ztMemoryInputStream mem(packed.data(), packed.size());
    ztZlibInputStream z(mem, ztZLIB_ZLIB);
    ReadAll(z);
    EXPECT_EQ(z.GetLastError(), ztSTREAM_READ_ERROR);
    ASSERT_EQ(log.Messages().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The rest of the message comes from zlib and is not compared.
    EXPECT_EQ(log.Messages()[0].rfind(L"Can't read from inflate stream: ", 0), 0u)
        << std::string(log.Messages()[0].begin(), log.Messages()[0].end());
    // Once failed, the stream stays failed.
    char c;
    EXPECT_EQ(z.Read(&c, 1).LastRead(), 0u);
}

TEST(ZlibInput, PresetDictionary)
{
    // The zlib header asks for a dictionary by its id; the raw data after
    // the 2-byte header and the 4-byte id inflates with it set up front.
    const std::string packed = ReadFile("dict.zlib");
    // What follows the deflate data in body is the zlib checksum, which raw inflate never reaches
    // because it stops at the final block.
    ztMemoryInputStream body(packed.data() + 6, packed.size() - 6);
    ztZlibInputStream raw(body, ztZLIB_NO_HEADER);
    const char dict[] = "hello world dictionary";
    // The dictionary must equal the compressor's byte for byte, so the terminating NUL is left
    // out, and it must be set before the first read.
    EXPECT_TRUE(raw.SetDictionary(dict, sizeof dict - 1));
    EXPECT_EQ(ReadAll(raw), "hello world hello world");
}

TEST(ZlibOutput, RoundTripsInEveryFramingAndWriteSize)
{
    const std::string text = ReadFile("payload.txt");
    const int flags[] = {ztZLIB_NO_HEADER, ztZLIB_ZLIB, ztZLIB_GZIP};
    const size_t chunks[] = {1, 777, 16384, 70000};
    for (int f : flags)
        for (size_t chunk : chunks)
        {
            SCOPED_TRACE(testing::Message() << "flags " << f << " chunk " << chunk);
            const std::string packed = Compress(text, f, chunk);
            // A round trip alone would also pass with merely stored data; this shows that the text
            // was really compressed.
            EXPECT_LT(packed.size(), text.size() / 3);
            // Raw output needs its own flag again; the other two framings go through automatic
            // detection.
            EXPECT_EQ(Decompress(packed, f == ztZLIB_NO_HEADER ? f : ztZLIB_AUTO), text);
        }
    // For the CTest step that decodes them with Python and gzip -t.
    WriteScratch("zt_out.gz", Compress(text, ztZLIB_GZIP, 5000, 6));
    // The three files use levels 6, 9 and 1, so the outside decoders see default, strongest and
    // fastest compression.
    WriteScratch("zt_out.zlib", Compress(text, ztZLIB_ZLIB, 5000, 9));
    WriteScratch("zt_out.deflate", Compress(text, ztZLIB_NO_HEADER, 5000, 1));
}

TEST(ZlibOutput, FramingHeaders)
{
    const std::string gz = Compress("abc", ztZLIB_GZIP, 3);
    // The two gzip magic bytes, then method 8, which is deflate.
    EXPECT_EQ(gz.substr(0, 3), std::string("\x1f\x8b\x08", 3));
    const std::string zl = Compress("abc", ztZLIB_ZLIB, 3);
    // The first two bytes of a zlib stream, read as a big-endian number, must be a multiple of 31:
    // 0x78 0x9C gives 30876, which is 31 times 996. The casts keep bytes above 0x7F from turning
    // negative.
    EXPECT_EQ((((unsigned char)zl[0] << 8) | (unsigned char)zl[1]) % 31, 0);
    // The low four bits hold the compression method, and 8 is deflate.
    EXPECT_EQ((unsigned char)zl[0] & 0x0F, 8);
}

TEST(ZlibOutput, SyncGivesADecodablePrefix)
{
    ztMemoryOutputStream mem;
    ztZlibOutputStream z(mem, 6, ztZLIB_ZLIB);
    z.Write("first part", 10);
    // Pushes all input so far through to mem without ending the stream, so the prefix has neither
    // a final block nor a checksum.
    z.Sync();
    EXPECT_TRUE(z.IsOk());
    const std::string prefix = Contents(mem);
    ztMemoryInputStream in(prefix.data(), prefix.size());
    ztZlibInputStream un(in, ztZLIB_ZLIB);
    char buf[10];
    // Asks for exactly the ten bytes that were synced. A longer read would run into the missing
    // end of the stream.
    un.Read(buf, 10);
    EXPECT_EQ(std::string(buf, un.LastRead()), "first part");
    // The output position counts bytes before compression, not the bytes that reached mem.
    EXPECT_EQ(z.TellO(), 10);
}

TEST(ZlibOutput, ParentThatRefusesBytesIsAWriteError)
{
    ztCountingOutputStream sink; // accepts everything: the control case
    {
        // Level 0 stores the data uncompressed, so the parent receives slightly more than the
        // 100000 bytes written, owing to headers and checksum.
        ztZlibOutputStream z(sink, 0, ztZLIB_ZLIB);
        std::string big(100000, 'x');
        z.Write(big.data(), big.size());
        EXPECT_TRUE(z.Close());
    }
    EXPECT_GT(sink.GetLength(), 100000);

    // The base output stream stores nothing: every block written is lost.
    struct NoWrite : ztOutputStream
    {
    };
    NoWrite nowhere;
    ztZlibOutputStream z(nowhere, 0, ztZLIB_ZLIB);
    std::string big(100000, 'x');
    // At level 0 this much data can't stay in the compressor's buffers, so the refusal shows up
    // during Write and not only at Close.
    z.Write(big.data(), big.size());
    EXPECT_EQ(z.GetLastError(), ztSTREAM_WRITE_ERROR);
    EXPECT_FALSE(z.Close());
}

TEST(ZlibVersion, CanHandleGzipAndReportsItsVersion)
{
    EXPECT_TRUE(ztZlibInputStream::CanHandleGZip());
    EXPECT_TRUE(ztZlibOutputStream::CanHandleGZip());
    const ztVersionInfo info = ztGetZlibVersionInfo();
    EXPECT_EQ(info.GetName(), L"zlib");
    EXPECT_EQ(info.GetMajor(), 1);
    // zlib handles gzip framing itself from 1.2 on, hence the lower bound; later minor versions
    // pass too.
    EXPECT_GE(info.GetMinor(), 2);
}

TEST(FilterFactory, FindsByEveryProtocolKind)
{
    // File names are given whole, because the extension is matched at their end. The rows without
    // a factory show that matching is case sensitive, that a name of one kind is not found under
    // another, and that a mere prefix such as "gzi" is not enough.
    struct Case
    {
        const wchar_t* protocol;
        ztStreamProtocolType type;
        const char* factory; // class name, or null for none
    } cases[] = {
        {L"gzip", ztSTREAM_PROTOCOL, "ztGzipClassFactory"},
        {L"application/gzip", ztSTREAM_MIMETYPE, "ztGzipClassFactory"},
        {L"application/x-gzip", ztSTREAM_MIMETYPE, "ztGzipClassFactory"},
        {L"application/x-deflate", ztSTREAM_MIMETYPE, "ztZlibClassFactory"},
        {L"deflate", ztSTREAM_ENCODING, "ztZlibClassFactory"},
        {L"gzip", ztSTREAM_ENCODING, "ztGzipClassFactory"},
        {L"archive.tar.gz", ztSTREAM_FILEEXT, "ztGzipClassFactory"},
        {L"file.gzip", ztSTREAM_FILEEXT, "ztGzipClassFactory"},
        {L"file.GZ", ztSTREAM_FILEEXT, nullptr},
        {L"deflate", ztSTREAM_PROTOCOL, nullptr},
        {L"gzi", ztSTREAM_PROTOCOL, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.protocol, c.protocol + wcslen(c.protocol)));
        const ztFilterClassFactory* f = ztFilterClassFactory::Find(c.protocol, c.type);
        if (!c.factory)
            EXPECT_EQ(f, nullptr);
        else
        {
            ASSERT_NE(f, nullptr);
            // Going through the class information lets the test check the kind of factory without
            // its type.
            EXPECT_EQ(ztString(f->GetClassInfo()->GetClassName()), ztString::FromUTF8(c.factory));
        }
    }
}

TEST(FilterFactory, PopsExtensionsAndMakesWorkingStreams)
{
    const ztFilterClassFactory* gz = ztFilterClassFactory::Find(L"gzip");
    ASSERT_NE(gz, nullptr);
    EXPECT_EQ(gz->PopExtension(L"a.tar.gz"), L"a.tar");
    // A name without one of this factory's extensions comes back unchanged.
    EXPECT_EQ(gz->PopExtension(L"a.tar"), L"a.tar");

    ztMemoryOutputStream mem;
    {
        // Passing the parent by reference leaves it with the caller, so mem outlives the filter
        // and can be read afterwards.
        ztFilterOutputStream* out = gz->NewStream(mem);
        out->Write("factory", 7);
        // There is no Close() here: deleting the filter has to finish the gzip data by itself.
        delete out;
    }
    const std::string packed = Contents(mem);
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    ztFilterInputStream* in = gz->NewStream(new ztMemoryInputStream(packed.data(), packed.size()));
    EXPECT_EQ(ReadAll(*in), "factory");
    delete in; // deletes the memory stream it owns
}

// Expects exactly two factories in the list. The order goes from first, second to second, first;
// then to first alone; and through two more PushFront calls back to first, second, so later tests
// find the list as it was.
TEST(FilterFactory, RemoveAndRegisterAgainMovesToTheHead)
{
    const ztFilterClassFactory* first = ztFilterClassFactory::GetFirst();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetNext(), nullptr);
    // The list hands out const pointers, while moving and removing change the links.
    ztFilterClassFactory* second = const_cast<ztFilterClassFactory*>(first->GetNext());
    second->PushFront();
    EXPECT_EQ(ztFilterClassFactory::GetFirst(), second);
    EXPECT_EQ(second->GetNext(), first);
    second->Remove();
    EXPECT_FALSE(second->IsRegistered());
    EXPECT_EQ(ztFilterClassFactory::GetFirst(), first);
    EXPECT_EQ(first->GetNext(), nullptr);
    second->PushFront();
    const_cast<ztFilterClassFactory*>(first)->PushFront();
    EXPECT_EQ(ztFilterClassFactory::GetFirst(), first);
}

// Under a buffered stream, corrupt data must still read as an error, not as
// the end of the data.
TEST(ZlibInput, ErrorSurvivesABufferedStreamAbove)
{
    ztTestLogScope log;
    const std::string packed = ReadFile("truncated.zlib");
    ztMemoryInputStream mem(packed.data(), packed.size());
    ztZlibInputStream z(mem, ztZLIB_ZLIB);
    ztBufferedInputStream buffered(z);
    // Ends on a read of zero bytes, so only the error code below shows whether the buffer passed
    // the filter's failure on.
    ReadAll(buffered);
    EXPECT_EQ(buffered.GetLastError(), ztSTREAM_READ_ERROR);
}

TEST(ZlibInput, ForwardSeekReadsAndDiscards)
{
    const std::string text = ReadFile("payload.txt");
    const std::string packed = ReadFile("payload.gz");
    ztMemoryInputStream mem(packed.data(), packed.size());
    ztZlibInputStream z(mem, ztZLIB_AUTO);
    EXPECT_FALSE(z.IsSeekable());
    // Going forward works without a seekable stream, since the bytes in between can be decoded and
    // dropped. The next character is then text[10000], as offsets start at 0.
    EXPECT_EQ(z.SeekI(10000, ztFromCurrent), 10000);
    EXPECT_EQ(z.GetC(), (unsigned char)text[10000]);
    // Going back would need the data again from the start, so it fails.
    EXPECT_EQ(z.SeekI(0, ztFromStart), ztInvalidOffset);
    // The decompressed length isn't known in advance.
    EXPECT_EQ(z.GetLength(), ztInvalidOffset);
}

// The library's module start-up registers the factories and its clean-up
// removes them; a later look-up registers them again on demand.
TEST(FilterFactory, ModuleRegistersAndRemovesTheFactories)
{
    ztClassInfo* info = ztClassInfo::FindClass(L"ztStreamFilterModule");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(ztCLASSINFO(ztModule)));
    // The class is reached by name through the class registry, so the test creates, drives and
    // deletes an instance of its own.
    ztModule* module = static_cast<ztModule*>(info->CreateObject());
    ASSERT_NE(module, nullptr);
    // Start-up or an earlier look-up may have registered the factories already; removing them
    // first gives OnInit an empty list to fill.
    module->OnExit();
    ztString names;
    EXPECT_TRUE(module->OnInit());
    for (const ztFilterClassFactory* f = ztFilterClassFactory::GetFirst(); f; f = f->GetNext())
        names += ztString(f->GetClassInfo()->GetClassName()) + L" ";
    EXPECT_EQ(names, L"ztZlibClassFactory ztGzipClassFactory ");
    module->OnExit();
    // Besides checking registration on demand, this puts the factories back for the tests that run
    // after this one.
    EXPECT_NE(ztFilterClassFactory::Find(L"gzip"), nullptr);
    delete module;
}
