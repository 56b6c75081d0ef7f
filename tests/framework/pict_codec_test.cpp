#include <QImage>
#include <QTemporaryDir>

#include "framework/pict_codec.h"
#include "support/image_checks.h"
#include "support/temp_home.h"

namespace {

QByteArray fixtureBytes(const std::string& name) { return QByteArray::fromStdString(TempHome::fixture(name)); }

QImage fixtureImage(const std::string& name)
{
    return QImage(QString::fromStdString(TempHome::fixturePath(name).string()));
}

// Flat runs (PackBits repeats) beside busy stretches (literals), different in each plane.
QImage testImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x / 5) * 40 % 256, (y * 37 + x * x) % 256, x > w / 2 ? 200 : (x * y) % 256));
    return image;
}

int wordAt(const QByteArray& b, qsizetype at) { return (uchar(b[at]) << 8) | uchar(b[at + 1]); }

void setWord(QByteArray& b, qsizetype at, int v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

// Offsets in what writePict writes.
constexpr int kFrameBottom = 518;
constexpr int kPixelOpcode = 552;
constexpr int kRowBytes = 558;
constexpr int kBoundsBottom = 564;

} // namespace

TEST(PictReader, ReadsPicturesOfOtherWritersAsTheirSourceImages)
{
    const struct {
        const char* pict;
        const char* expected;
    } cases[] = {
        // ImageMagick: DirectBitsRect, packType 4, word counts, after a clip region.
        {"imagemagick_rgb.pict", "imagemagick_rgb.png"},
        // ImageMagick with alpha: cmpCount 4, the alpha plane first; composed over white.
        {"imagemagick_alpha.pict", "imagemagick_alpha.png"},
        // ImageMagick: PackBitsRect with an 8-bit colour table of 41 entries.
        {"imagemagick_indexed8.pict", "imagemagick_indexed8.png"},
        // 1 bit: a bitmap (black on white), and a pixmap with a colour table; byte counts.
        {"bitmap_1bit.pict", "bitmap_1bit.png"},
        {"indexed_1bit.pict", "indexed_1bit.png"},
        // 32-bit rows of 280 bytes whose counts are bytes, not words.
        {"byte_counts_on_wide_rows.pict", "byte_counts_on_wide_rows.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pict);
        std::string why;
        const auto image = readPict(fixtureBytes(std::string("pict/") + c.pict), &why);
        ASSERT_TRUE(image) << why;
        EXPECT_TRUE(sameImage(*image, fixtureImage(std::string("pict_expected/") + c.expected)));
    }
}

TEST(PictReader, RefusesWithAReasonBeforeAllocating)
{
    const QByteArray good = writePict(testImage(4, 3));
    QByteArray unknownOpcode = good;
    setWord(unknownOpcode, kPixelOpcode, 0x0030);
    QByteArray hugeFrame = good;
    setWord(hugeFrame, kFrameBottom, 20000);
    // 4000 rows promised, a few bytes given.
    QByteArray hugePixels = good;
    setWord(hugePixels, kBoundsBottom, 4000);
    QByteArray noPixels = good.left(kPixelOpcode);
    noPixels.append("\x00\xFF", 2);
    QByteArray version1 = good.left(522);
    version1.append("\x11\x01\xA0\x00\x82\xFF", 6);
    QByteArray badRow = good;
    badRow[622] = char(200); // the first row's count runs past the row
    // Within Qt's allocation limit, but more than a screen-sized background needs.
    QByteArray beyondAScreen = good;
    setWord(beyondAScreen, kFrameBottom, 5000);
    setWord(beyondAScreen, kFrameBottom + 2, 5000);
    // One frame drawn over and over: each image is cheap, all of them are not.
    const QByteArray small = writePict(testImage(64, 64));
    QByteArray redrawn = small.left(kPixelOpcode);
    for (int i = 0; i < 600; ++i)
        redrawn += small.mid(kPixelOpcode, small.size() - 2 - kPixelOpcode);
    redrawn.append("\x00\xFF", 2);

    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"packType 1", fixtureBytes("pict/packtype1_refused.pict"), "packType 1 rows are not read"},
        {"truncated rows", fixtureBytes("pict/imagemagick_rgb.pict").left(1000), "too short for 30 rows"},
        {"truncated header", good.left(540), "ends early"},
        {"text", "hello", "too short to be a PICT picture"},
        {"zeros", QByteArray(600, '\0'), "not a PICT version 2 picture"},
        {"version 1", version1, "version 1"},
        {"unknown opcode", unknownOpcode, "opcode 0030"},
        {"frame over the limit", hugeFrame, "over 16384 a side"},
        {"rows missing", hugePixels, "too short for 4000 rows"},
        {"no pixel image", noPixels, "no pixel image"},
        {"row does not unpack", badRow, "does not unpack"},
        {"frame beyond a screen", beyondAScreen, "the frame is 5000 by 5000 pixels, more than"},
        {"frame drawn 600 times", redrawn, "pixel images draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(readPict(c.bytes, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(PictWriter, WritesTheDocumentedLayout)
{
    const QByteArray b = writePict(testImage(3, 2));
    EXPECT_EQ(b.left(512), QByteArray(512, '\0'));
    EXPECT_EQ(wordAt(b, 512), b.size() - 512); // picSize
    const int expected[][2] = {
        {514, 0},       {516, 0},      {518, 2},      {520, 3},      // frame
        {522, 0x0011},  {524, 0x02FF}, {526, 0x0C00}, {528, 0xFFFE}, // version, header
        {532, 72},      {536, 72},                                   // 72 dpi
        {552, 0x009A},  {556, 0x00FF}, {kRowBytes, 0x800C},          // DirectBitsRect
        {570, 4},       {584, 16},     {586, 32},     {588, 3},     {590, 8}, // packType .. cmpSize
        {620, 0},                                                    // mode
    };
    for (const auto& [at, value] : expected)
        EXPECT_EQ(wordAt(b, at), value) << "at " << at;
    EXPECT_EQ(b.size() % 2, 0);
    EXPECT_EQ(b.right(2), QByteArray("\x00\xFF", 2));
    EXPECT_TRUE(writePict(QImage()).isEmpty());
}

// Widths on both sides of the 8-byte row and of the byte/word count threshold. ImageMagick
// reads neither its own pictures under 3 pixels wide nor word counts on rows of 252 to 264
// bytes (63 to 66 pixels), where it writes byte counts; those widths are checked against our
// reader alone.
TEST(PictWriter, RoundTripsThroughOurReaderAndImageMagick)
{
    QImage translucent = testImage(20, 6).convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(3, 3, qRgba(0, 0, 0, 0));
    QImage translucentOnWhite = testImage(20, 6);
    translucentOnWhite.setPixel(3, 3, qRgb(255, 255, 255));

    QTemporaryDir dir;
    const struct {
        QImage image;
        QImage expected;
        bool imageMagickReads = true;
    } cases[] = {
        {testImage(1, 1), testImage(1, 1), false}, {testImage(2, 3), testImage(2, 3), false},
        {testImage(3, 2), testImage(3, 2)},        {testImage(62, 4), testImage(62, 4)},
        {testImage(63, 4), testImage(63, 4), false}, {testImage(66, 4), testImage(66, 4), false},
        {testImage(67, 4), testImage(67, 4)},
        {testImage(300, 7), testImage(300, 7)},    {translucent, translucentOnWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.width()) + "x" + std::to_string(c.image.height()));
        const QByteArray bytes = writePict(c.image);
        std::string why;
        const auto back = readPict(bytes, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_TRUE(sameImage(*back, c.expected));
        if (!c.imageMagickReads || !haveImageMagick())
            continue;
        const std::filesystem::path file = dir.filePath(QStringLiteral("out.pict")).toStdString();
        TempHome::writeFile(file, bytes.toStdString());
        const auto theirs = readWithImageMagick(file);
        ASSERT_TRUE(theirs);
        EXPECT_TRUE(sameImage(*theirs, c.expected));
    }
}
