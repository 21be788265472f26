// The handler registry and ztImage's file entry points through it: look-ups,
// type detection, size limits, and saving through a new version of the
// target file.
#include "zt/imagbmp.h"
#include "zt/image.h"
#include "zt/imagehandler.h"
#include "zt/module.h"
#include "zt/mstream.h"

#include "../support/log_capture.h"
#include "support/image_files.h"
#include "support/image_helpers.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Raw file contents, as passed between the test data, the memory streams and the savers.
typedef std::vector<unsigned char> Bytes;

// GoogleTest builds a new fixture for each test, so handlers added or removed by one test and
// messages it logged do not reach the next. Tests start with the bmp, ico and cur handlers, in
// that order.
class ImageFiles : public ::testing::Test
{
protected:
    ImageHandlersScope handlers;
    ztTestLogScope log;
};

// A handler that names itself and counts its deletion.
class StubHandler : public ztImageHandler
{
public:
    // The counter belongs to the test and must outlive the handler, because the destructor writes
    // through this pointer when the registry deletes it.
    StubHandler(const wchar_t* name, ztBitmapType type, int* deleted) : m_deleted(deleted)
    {
        SetName(name);
        SetExtension(L"stb");
        ztArrayString alt;
        alt.Add(L"Stub2");
        SetAltExtensions(alt);
        SetMimeType(L"image/x-Stub");
        SetType(type);
    }
    ~StubHandler() override { ++*m_deleted; }

protected:
    // Claims no stream, so registering the stub cannot change what type detection finds.
    bool DoCanRead(ztInputStream&) override { return false; }

private:
    int* m_deleted;
};

// Writes the registry order as one string. Each extension is followed by a space, hence the
// trailing space in the expected texts.
std::wstring Names()
{
    std::wstring names;
    for (ztImageHandler* h : ztImage::GetHandlers())
        names += std::wstring(h->GetExtension().c_str()) + L" ";
    return names;
}

} // namespace

TEST_F(ImageFiles, RegistryOrderLookupsAndOwnership)
{
    EXPECT_EQ(Names(), L"bmp ico cur ");
    EXPECT_EQ(ztImage::GetImageExtWildcard(), L"(*.bmp;*.ico;*.cur)|*.bmp;*.ico;*.cur");

    int deleted = 0;
    // Only the type clashes with a registered handler, and that is enough for a refusal. The
    // registry owns what it is given even then: it deletes the newcomer, so the caller must not
    // touch it again.
    ztImage::AddHandler(new StubHandler(L"Duplicate", ztBITMAP_TYPE_BMP, &deleted));
    EXPECT_EQ(deleted, 1);
    // InsertHandler puts the handler in front, where AddHandler would append it.
    ztImage::InsertHandler(new StubHandler(L"Stub", ztBITMAP_TYPE_TGA, &deleted));
    EXPECT_EQ(Names(), L"stb bmp ico cur ");

    ztImageHandler* stub = ztImage::FindHandler(ztBITMAP_TYPE_TGA);
    ASSERT_NE(stub, nullptr);
    // The look-ups differ in how they treat case. Names and the main extension must match exactly,
    // so "stub" and "STB" find nothing, while alternative extensions and MIME types match in any
    // case. A type other than ANY must match as well, which is why "stb" with BMP fails.
    EXPECT_EQ(ztImage::FindHandler(L"Stub"), stub);
    EXPECT_EQ(ztImage::FindHandler(L"stub"), nullptr);
    EXPECT_EQ(ztImage::FindHandler(L"stb", ztBITMAP_TYPE_ANY), stub);
    EXPECT_EQ(ztImage::FindHandler(L"STB", ztBITMAP_TYPE_ANY), nullptr);
    EXPECT_EQ(ztImage::FindHandler(L"stub2", ztBITMAP_TYPE_ANY), stub);
    EXPECT_EQ(ztImage::FindHandler(L"stb", ztBITMAP_TYPE_BMP), nullptr);
    EXPECT_EQ(ztImage::FindHandlerMime(L"IMAGE/X-STUB"), stub);
    EXPECT_EQ(ztImage::FindHandlerMime(L"image/x-ico")->GetName(), L"Windows icon file");
    EXPECT_EQ(ztImage::FindHandler(ztBITMAP_TYPE_CUR)->GetMimeType(), L"image/x-cur");

    // Removal deletes the handler, so stub dangles from here on. The count of 2 is the refused
    // duplicate plus this one.
    EXPECT_TRUE(ztImage::RemoveHandler(L"Stub"));
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(ztImage::RemoveHandler(L"Stub"));
    ztImage::CleanUpHandlers();
    EXPECT_TRUE(ztImage::GetHandlers().empty());
}

TEST_F(ImageFiles, ModuleRegistersOnlyTheBmpHandler)
{
    // The fixture has already registered its handlers. They have to go first, or the list below
    // would not show what OnInit adds by itself.
    ztImage::CleanUpHandlers();
    // Looked up by class name, so the test needs no declaration of the module class.
    ztClassInfo* info = ztClassInfo::FindClass(L"ztImageModule");
    ASSERT_NE(info, nullptr);
    ztModule* module = static_cast<ztModule*>(info->CreateObject());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->OnInit());
    EXPECT_EQ(Names(), L"bmp ");
    module->OnExit();
    EXPECT_TRUE(ztImage::GetHandlers().empty());
    // CreateObject hands over ownership. OnExit has emptied the registry by then but does not
    // delete the module.
    delete module;
}

TEST_F(ImageFiles, AnimatedCursorsWaitForTheirDecoder)
{
    EXPECT_EQ(ztImage::FindHandler(ztBITMAP_TYPE_ANI), nullptr);
    // Used directly, since the registry has no handler for this type.
    ztANIHandler ani;
    EXPECT_EQ(ani.GetName(), L"Windows animated cursor file");
    EXPECT_EQ(ani.GetType(), ztBITMAP_TYPE_ANI);
    const Bytes bytes = ReadTestData(L"image\\bmp\\cursor.cur");
    ztMemoryInputStream in(bytes.data(), bytes.size());
    ztImage image;
    EXPECT_FALSE(ani.CanRead(in));
    // -1 stands for a failed count, unlike the 0 that a type mismatch gives in
    // ztImage::GetImageCount.
    EXPECT_EQ(ani.GetImageCount(in), -1);
    EXPECT_FALSE(ani.LoadFile(&image, in));
    ztMemoryOutputStream out;
    EXPECT_FALSE(ani.SaveFile(&image, out));
}

TEST_F(ImageFiles, ResolutionFromOptions)
{
    // names and values run in parallel, and a null name ends the list. X and Y together win over
    // Resolution, so 99 is ignored in the third case. The last case lacks Y, so its X of 10 is
    // dropped and 30 serves both axes; its unit of 0 gives inches.
    struct Case
    {
        const wchar_t* names[4];
        int values[4];
        int x, y, unit;
    } const cases[] = {
        {{nullptr}, {0}, 0, 0, ztIMAGE_RESOLUTION_NONE},
        {{L"Resolution"}, {72}, 72, 72, ztIMAGE_RESOLUTION_INCHES},
        {{L"ResolutionX", L"ResolutionY", L"ResolutionUnit", L"Resolution"},
         {10, 20, 2, 99},
         10,
         20,
         ztIMAGE_RESOLUTION_CM},
        {{L"ResolutionX", L"Resolution", L"ResolutionUnit"},
         {10, 30, 0},
         30,
         30,
         ztIMAGE_RESOLUTION_INCHES},
    };
    for (const Case& c : cases)
    {
        ztImage image(1, 1);
        for (int i = 0; i < 4 && c.names[i]; ++i)
            image.SetOption(c.names[i], c.values[i]);
        // Start at -1 so that the first case proves zeros are written even when no option is set.
        int x = -1, y = -1;
        EXPECT_EQ(ztImageHandler::GetResolutionFromOptions(image, &x, &y), c.unit);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int x;
    EXPECT_EQ(ztImageHandler::GetResolutionFromOptions(ztImage(1, 1), &x, nullptr),
              ztIMAGE_RESOLUTION_NONE);
}

TEST_F(ImageFiles, DetectionAndTypeChecks)
{
    const Bytes icon = ReadTestData(L"image\\bmp\\multi.ico");
    ztMemoryInputStream in(icon.data(), icon.size());
    EXPECT_TRUE(ztImage::CanRead(in));
    // Detection must put the stream back where it was, as the calls below all read the same stream
    // from its start.
    EXPECT_EQ(in.TellI(), 0);
    EXPECT_EQ(ztImage::GetImageCount(in), 2);
    EXPECT_EQ(ztImage::GetImageCount(in, ztBITMAP_TYPE_ICO), 2);

    ztImage image;
    EXPECT_FALSE(image.LoadFile(in, ztBITMAP_TYPE_BMP));
    EXPECT_FALSE(image.LoadFile(in, L"image/x-bmp"));
    EXPECT_EQ(ztImage::GetImageCount(in, ztBITMAP_TYPE_CUR), 0);
    // One message for each refused call, in call order; the failed count logs too.
    EXPECT_EQ(log.Messages(), (std::vector<std::wstring>{L"This is not a Windows bitmap file.",
                                                         L"Image is not of type image/x-bmp.",
                                                         L"Image file is not of type 5."}));
    // Succeeds after three refusals, so those also left the stream at its start.
    EXPECT_TRUE(image.LoadFile(in, L"IMAGE/X-ICO"));
    EXPECT_EQ(image.GetType(), ztBITMAP_TYPE_ICO);

    const Bytes bmp = ReadTestData(L"image\\bmp\\bmp3_24bpp.bmp");
    ztMemoryInputStream bmpIn(bmp.data(), bmp.size());
    EXPECT_EQ(ztImage::GetImageCount(bmpIn), 1);

    log.entries.clear();
    EXPECT_FALSE(ztImage::CanRead(L"no such file.bmp"));
    // Looks at the last message only, so whatever was logged before it does not matter.
    EXPECT_EQ(log.Messages().back(), L"Failed to check format of image file \"no such file.bmp\".");
}

// Hands out a memory block in small pieces and cannot seek.
class ForwardOnlyStream : public ztInputStream
{
public:
    // Keeps a reference, not a copy: the bytes must outlive the stream.
    explicit ForwardOnlyStream(const Bytes& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // At most 7 bytes a call, so 16 bytes arrive as 7, 7 and 2. A reader that takes one short
        // read for the end of the data would fail here.
        size_t n = std::min<size_t>({size, 7, m_bytes.size() - m_pos});
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        // The end is reported only by a read that yields nothing, not by the last short one.
        if (!n)
            m_lasterror = ztSTREAM_EOF;
        return n;
    }

private:
    const Bytes& m_bytes;
    size_t m_pos = 0;
};

TEST_F(ImageFiles, NamedTypesLoadFromStreamsThatCannotSeek)
{
    for (const wchar_t* name : {L"bmp5_24bpp.bmp", L"multi.ico"})
    {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadTestData(std::wstring(L"image\\bmp\\") + name);
        const ztImage expected = LoadFromMemory(bytes);
        ASSERT_TRUE(expected.IsOk());
        ForwardOnlyStream in(bytes);
        ztImage image;
        // Naming the type avoids detection, which has to go back to the start after looking at the
        // header.
        ASSERT_TRUE(image.LoadFile(in, expected.GetType()));
        EXPECT_EQ(ColourBytes(image), ColourBytes(expected));
    }
}

TEST_F(ImageFiles, SizeLimitsHalveWhileKeepingEachDimension)
{
    // Both sides are halved together, rounding down, until each set limit is met. 450 x 300 under
    // width 100 goes 225 x 150, 112 x 75, 56 x 37, while a height limit of 80 stops at 112 x 75.
    // In the 450 x 3 case the height reaches 1 long before the width and stays there.
    struct Case
    {
        int width, height, maxWidth, maxHeight;
        int expectedWidth, expectedHeight;
    } const cases[] = {
        {450, 300, 100, 0, 56, 37},                               // halved three times
        {450, 300, 0, 80, 112, 75}, {450, 300, -5, -1, 450, 300}, // limits not positive: unset
        {450, 3, 1, 0, 1, 1},                                     // neither dimension below 1
        {40, 30, 100, 100, 40, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxWidth);
        const Bytes file = SaveToMemory(MakeNoiseImage(c.width, c.height), ztBITMAP_TYPE_BMP);
        ztMemoryInputStream in(file.data(), file.size());
        ztImage image;
        // The limits are set on the still empty image, because LoadFile reads them from there.
        image.SetOption(ztIMAGE_OPTION_MAX_WIDTH, c.maxWidth);
        image.SetOption(ztIMAGE_OPTION_MAX_HEIGHT, c.maxHeight);
        ASSERT_TRUE(image.LoadFile(in));
        EXPECT_EQ(image.GetSize(), ztSize(c.expectedWidth, c.expectedHeight));
        // The original size is checked only where the image was reduced.
        if (c.expectedWidth != c.width)
        {
            EXPECT_EQ(image.GetOptionInt(ztIMAGE_OPTION_ORIGINAL_WIDTH), c.width);
            EXPECT_EQ(image.GetOptionInt(ztIMAGE_OPTION_ORIGINAL_HEIGHT), c.height);
        }
    }
}

TEST_F(ImageFiles, SavingByNameReplacesTheFileOnlyOnSuccess)
{
    ScratchDir dir(L"image_save");
    const std::wstring target = dir / L"picture.bmp";
    ASSERT_TRUE(WriteFileForTest(target, "previous content"));

    ztImage image = MakeNoiseImage(5, 4);
    image.SetOption(ztIMAGE_OPTION_BMP_FORMAT, ztBMP_8BPP_PALETTE); // no palette: fails
    // The old content survives a failed save, and the folder listing shows that no partial file is
    // left beside it.
    EXPECT_FALSE(image.SaveFile(target, ztBITMAP_TYPE_BMP));
    EXPECT_EQ(ReadFileForTest(target), "previous content");
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"picture.bmp"});

    image.SetOption(ztIMAGE_OPTION_BMP_FORMAT, ztBMP_24BPP);
    // Without a type the handler is chosen by the file's extension, which is why picture.xyz fails
    // below.
    ASSERT_TRUE(image.SaveFile(target));
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"picture.bmp"});
    EXPECT_EQ(image.GetOption(ztIMAGE_OPTION_FILENAME), target.c_str());
    ztImage back;
    ASSERT_TRUE(back.LoadFile(target));
    EXPECT_EQ(ColourBytes(back), ColourBytes(image));

    log.entries.clear();
    EXPECT_FALSE(image.SaveFile(dir / L"picture.xyz"));
    EXPECT_FALSE(image.SaveFile(dir / L"other.png", ztBITMAP_TYPE_PNG));
    EXPECT_EQ(dir.List(), std::vector<std::wstring>{L"picture.bmp"});
    // ASSERT, not EXPECT, because the next line indexes the second message.
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[1], L"No image handler for type 15 defined.");
}
