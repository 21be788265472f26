// The messages of the image code: each failure a user must learn of is
// logged with its text and level, and the call still fails by its result.
#include "zt/image.h"
#include "zt/log.h"
#include "zt/mstream.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// Collects every record logged while it is the active target.
class LogCapture : public ztLog
{
public:
    // Members are initialised in the order of their declaration, so records exists before this
    // object becomes the active target. The former target is kept for the destructor, which means
    // that captures must end in the reverse order of their creation.
    LogCapture() : m_previous(ztLog::SetActiveTarget(this)) {}
    ~LogCapture() override { ztLog::SetActiveTarget(m_previous); }

    std::vector<std::pair<ztLogLevel, ztString>> records;

protected:
    void DoLogRecord(ztLogLevel level, const ztString& msg, const ztLogRecordInfo&) override
    {
        // Records are stored in the order of arrival and not passed on, so an expected failure
        // prints nothing.
        records.emplace_back(level, msg);
    }

private:
    ztLog* m_previous;
};

// A short name for the expected lists. In the macros they stand in parentheses, because the
// preprocessor would split a braced list at its commas.
typedef std::vector<std::pair<ztLogLevel, ztString>> Records;

// A stream that can only be read forward.
class ForwardOnlyStream : public ztInputStream
{
protected:
    size_t OnSysRead(void*, size_t) override { return 0; }
};

// Every colour with blue 254 in use, so that a search from (0, 0, 254) fails.
ztImage FullImage()
{
    // No pixel has a channel of 255, and none is needed, as the search does not propose that
    // value.
    ztImage image(255, 255);
    for (int y = 0; y < 255; ++y)
        for (int x = 0; x < 255; ++x)
            image.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 254);
    return image;
}

} // namespace

TEST(ImageMessages, NoUnusedColour)
{
    LogCapture log;
    unsigned char r, g, b;
    EXPECT_FALSE(FullImage().FindFirstUnusedColour(&r, &g, &b, 0, 0, 254));
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.records, (Records{{ztLOG_Error, L"No unused colour in image."}}));
}

TEST(ImageMessages, MaskFromImageOfAnotherSize)
{
    LogCapture log;
    ztImage image(2, 2);
    EXPECT_FALSE(image.SetMaskFromImage(ztImage(2, 3), 0, 0, 0));
    EXPECT_EQ(log.records, (Records{{ztLOG_Error, L"Image and mask have different sizes."}}));
    // The size check comes before any change, so a refused call leaves the image without a mask.
    EXPECT_FALSE(image.HasMask());
}

TEST(ImageMessages, FilesWithoutHandlers)
{
    // The blocks below rely on no image handler being registered in this program. Each has its own
    // capture and so starts with an empty list.
    ztImage image(2, 2);
    {
        LogCapture log;
        EXPECT_FALSE(image.SaveFile(L"picture.unknownext"));
        EXPECT_EQ(
            log.records,
            (Records{{ztLOG_Error,
                      L"Can't save image to file 'picture.unknownext': unknown extension."}}));
    }
    {
        LogCapture log;
        EXPECT_FALSE(image.SaveFile(L"out.bmp", ztBITMAP_TYPE_BMP));
        EXPECT_EQ(log.records, (Records{{ztLOG_Warning, L"No image handler for type 1 defined."}}));
        // The file name option is set even though saving failed.
        EXPECT_EQ(image.GetOption(L"FileName"), L"out.bmp");
    }
    {
        // A file that cannot be opened: the open error, then the load's.
        LogCapture log;
        ztImage loaded;
        // The "%s" in the name must reach the message as it stands, which fails if the name is
        // ever used as part of a format string.
        EXPECT_FALSE(loaded.LoadFile(L"in%s.png", ztBITMAP_TYPE_PNG));
        ASSERT_EQ(log.records.size(), 2u);
        EXPECT_EQ(log.records.back(),
                  (std::pair<ztLogLevel, ztString>{
                      ztLOG_Error, L"Failed to load image from file \"in%s.png\"."}));
        EXPECT_FALSE(loaded.IsOk());
    }
    {
        LogCapture log;
        const char bytes[4] = {'B', 'M', 0, 0};
        ztMemoryInputStream memory(bytes, sizeof bytes);
        EXPECT_EQ(ztImage::GetImageCount(memory), 0);
        EXPECT_EQ(log.records, (Records{{ztLOG_Warning, L"No handler found for image type."}}));
    }
    {
        LogCapture log;
        ForwardOnlyStream forward;
        ztImage loaded;
        EXPECT_FALSE(loaded.LoadFile(forward));
        const char bytes[4] = {'B', 'M', 0, 0};
        ztMemoryInputStream memory(bytes, sizeof bytes);
        EXPECT_FALSE(loaded.LoadFile(memory));
        // Probing the format reads from the stream; the position is back at 0 afterwards, so a
        // caller can try again.
        EXPECT_EQ(memory.TellI(), 0);
        EXPECT_EQ(
            log.records,
            (Records{{ztLOG_Error,
                      L"Can't automatically determine the image format for non-seekable input."},
                     {ztLOG_Warning, L"Unknown image data format."}}));
    }
    {
        LogCapture log;
        EXPECT_FALSE(ztImage::CanRead(L"x.gif"));
        EXPECT_EQ(log.records.back(),
                  (std::pair<ztLogLevel, ztString>{
                      ztLOG_Error, L"Failed to check format of image file \"x.gif\"."}));
    }
    // Without handlers there are no extensions, so the description is an empty pair of parentheses
    // and the pattern after the bar is empty.
    EXPECT_EQ(ztImage::GetImageExtWildcard(), L"()|");
}
