/*
 * Decodes version 2 PICT pictures into a QImage and encodes a QImage as one. Reading walks the
 * opcodes with a single cursor: each case must consume exactly its own operands, or the next
 * opcode is read from the wrong place. Pixel opcodes read their whole header, check sizes, budget
 * and remaining data, and only then allocate, decode rows and hand the result to place(), which
 * builds up the canvas. Any failure throws a Refusal that readPict() turns into a message. Writing
 * emits one direct-pixel image in a layout the reader accepts, so the two halves must change
 * together.
 */
#include "framework/pict_codec.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QImageReader>
#include <QPainter>

namespace {

constexpr int kHeaderBytes = 512;
constexpr int kMaxSide = 16384;
// rowBytes keeps its two top bits for flags.
constexpr int kMaxRowBytes = 0x3FFF;
// Above this rowBytes a packed row's byte count takes two bytes instead of one; row() and
// writePict() both depend on it.
constexpr int kCountIsWordAbove = 250;
// Floor of the pixel budget, so that small frames can still be drawn over many times: 100 by 100
// would otherwise allow only 40000 pixels.
constexpr qint64 kMinPictPixelWork = 1024LL * 1024;
// Bounds pictures made of opcodes that draw nothing and so never touch the pixel budget.
constexpr int kMaxPictOpcodes = 65536;

enum Opcode : int {
    NOP = 0x0000,
    Clip = 0x0001,
    DefHilite = 0x001E,
    BitsRect = 0x0090,
    BitsRgn = 0x0091,
    PackBitsRect = 0x0098,
    PackBitsRgn = 0x0099,
    DirectBitsRect = 0x009A,
    DirectBitsRgn = 0x009B,
    ShortComment = 0x00A0,
    LongComment = 0x00A1,
    OpEndPic = 0x00FF,
    HeaderOp = 0x0C00,
};

// Thrown inside the parser and caught only in readPict(), so it must not be raised from code
// outside that call.
struct Refusal {
    std::string why;
};

// Being noreturn, it lets findStart() end without a return value and lets checks go without an
// else.
[[noreturn]] void refuse(std::string why) { throw Refusal{std::move(why)}; }

std::string hex4(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
    return buf;
}

// Fields stand in the order the picture stores them. Coordinates come from signed words, so the
// differences fit an int, and a reversed rectangle has a negative size and counts as empty.
struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
};

// PackBits: a header byte n >= 0 copies the next n + 1 bytes; -127..-1 repeats the next byte
// 1 - n times; -128 does nothing. True when `in` unpacks to exactly `expected` bytes.
bool unpackBits(const uchar* in, qsizetype n, uchar* out, qsizetype expected)
{
    qsizetype i = 0, o = 0;
    while (i < n) {
        const int c = static_cast<signed char>(in[i++]);
        if (c >= 0) {
            const qsizetype len = c + 1;
            // Both buffers are checked before the copy. For example 02 41 42 43 FE 5A gives 41 42
            // 43 and then 5A three times, six bytes in all.
            if (len > n - i || len > expected - o)
                return false;
            std::memcpy(out + o, in + i, static_cast<std::size_t>(len));
            i += len;
            o += len;
        } else if (c != -128) {
            const qsizetype len = 1 - c;
            if (i >= n || len > expected - o)
                return false;
            std::memset(out + o, in[i++], static_cast<std::size_t>(len));
            o += len;
        }
    }
    // Too few bytes is a failure as well, which is how row() notices that it read the count in the
    // wrong size.
    return o == expected;
}

// Turns three or more equal bytes into a repeat and gathers the rest as literals; a pair stays
// literal because a repeat would save nothing. 05 05 05 07 08 becomes FE 05 01 07 08. Output is
// appended, so the caller clears `out` first.
void packBits(const uchar* in, int n, QByteArray& out)
{
    const auto runOfThree = [&](int i) { return i + 2 < n && in[i] == in[i + 1] && in[i] == in[i + 2]; };
    int i = 0;
    while (i < n) {
        if (runOfThree(i)) {
            int run = 3;
            // The cap of 128 gives a header of -127 at the lowest, clear of -128, which does
            // nothing.
            while (i + run < n && run < 128 && in[i + run] == in[i])
                ++run;
            out.append(static_cast<char>(1 - run));
            out.append(static_cast<char>(in[i]));
            i += run;
            continue;
        }
        const int start = i;
        // No run starts at `start`, so at least one byte is taken and the outer loop always
        // advances; the header stays within 0 to 127.
        while (i < n && i - start < 128 && !runOfThree(i))
            ++i;
        out.append(static_cast<char>(i - start - 1));
        out.append(reinterpret_cast<const char*>(in + start), i - start);
    }
}

// Alpha composed over white, the colour where nothing is drawn.
QRgb overWhite(int a, int r, int g, int b)
{
    // Adding 127 rounds to the nearest value: black at alpha 128 gives 32512 / 255 = 127. Alpha
    // 255 returns the colour unchanged and alpha 0 gives 255.
    const auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(mix(r), mix(g), mix(b));
}

// Reads one picture, once. It keeps a pointer into the caller's bytes without owning them, so they
// must outlive it unchanged.
class Parser {
public:
    explicit Parser(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size())
    {
    }

    QImage run()
    {
        start_ = findStart();
        // Steps over the stored size word, which is not used: the real end is the end of the
        // bytes.
        pos_ = start_ + 2;
        frame_ = rect();
        checkSize(frame_, "frame");
        pos_ += 4; // 0011 02FF
        // The images may together draw four times the frame: 1024 by 768 allows 3145728 pixels.
        pixelWork_ = std::max(4 * qint64(frame_.width()) * frame_.height(), kMinPictPixelWork);
        for (int opcodes = 1;; ++opcodes) {
            if (opcodes > kMaxPictOpcodes)
                refuse("the picture has more than " + std::to_string(kMaxPictOpcodes) + " opcodes");
            // Opcodes start at even distances from the picture's start, so an odd-length operand
            // is followed by a pad byte. Stepping past the end is harmless, as the next word()
            // refuses.
            if ((pos_ - start_) % 2)
                ++pos_;
            const int op = word();
            switch (op) {
            case NOP:
            case DefHilite:
                break;
            case Clip:
                // The clip shape is passed over and not applied to later drawing.
                skipRegion();
                break;
            case ShortComment:
                skip(2);
                break;
            case LongComment:
                skip(2);
                // The first word skipped is the comment's kind; this one is the length of the data
                // after it.
                skip(word());
                break;
            case HeaderOp:
                skip(24);
                break;
            case BitsRect:
            case BitsRgn:
            case PackBitsRect:
            case PackBitsRgn:
                indexedPixels(op);
                break;
            case DirectBitsRect:
            case DirectBitsRgn:
                directPixels(op);
                break;
            case OpEndPic:
                // Bytes after the end opcode are ignored, but a picture that drew nothing is
                // refused instead of coming back as a null image.
                if (canvas_.isNull())
                    refuse("the picture holds no pixel image");
                return canvas_;
            default:
                // An unknown opcode has an unknown operand length, so reading cannot go on past
                // it. The offset counts from the first byte of the input, header included.
                refuse("opcode " + hex4(op) + " at offset " + std::to_string(pos_ - 2) + " is not read");
            }
        }
    }

private:
    // Tries the picture behind a 512-byte header first and then at the very start. The version
    // lies 10 bytes in, after the size word and the frame's four words.
    qsizetype findStart() const
    {
        const auto versionAt = [this](qsizetype at) -> int {
            // The -1 for short input also stops isVersion2 before it reads bytes 12 and 13.
            return at + 14 <= size_ ? (data_[at + 10] << 8) | data_[at + 11] : -1;
        };
        const auto isVersion2 = [&](qsizetype at) {
            return versionAt(at) == 0x0011 && data_[at + 12] == 0x02 && data_[at + 13] == 0xFF;
        };
        if (isVersion2(kHeaderBytes))
            return kHeaderBytes;
        if (isVersion2(0))
            return 0;
        // Tested only after both version 2 positions failed, to give a clearer reason.
        for (qsizetype at : {qsizetype(kHeaderBytes), qsizetype(0)})
            if (at + 12 <= size_ && data_[at + 10] == 0x11 && data_[at + 11] == 0x01)
                refuse("version 1 pictures are not read");
        refuse(size_ < kHeaderBytes + 14 ? "too short to be a PICT picture" : "not a PICT version 2 picture");
    }

    void need(qsizetype n) const
    {
        // Comparing with what is left avoids a sum that could overflow, and also refuses when pos_
        // is one past the end.
        if (n > size_ - pos_)
            refuse("the picture ends early, at offset " + std::to_string(size_));
    }
    int byte()
    {
        need(1);
        return data_[pos_++];
    }
    int word()
    {
        need(2);
        const int v = (data_[pos_] << 8) | data_[pos_ + 1];
        pos_ += 2;
        return v;
    }
    // Coordinates may be negative: 0xFFF6 reads as -10.
    int signedWord() { return static_cast<std::int16_t>(word()); }
    void skip(qsizetype n)
    {
        need(n);
        pos_ += n;
    }
    Rect rect()
    {
        Rect r;
        r.top = signedWord();
        r.left = signedWord();
        r.bottom = signedWord();
        r.right = signedWord();
        return r;
    }
    void skipRegion()
    {
        // The size counts its own two bytes, so a plain rectangle of size 10 leaves 8 to skip. The
        // shape itself is not used.
        const int size = word();
        if (size < 2)
            refuse("a region is shorter than its size word");
        skip(size - 2);
    }

    static void checkSize(const Rect& r, const char* what)
    {
        if (r.isEmpty())
            refuse(std::string("the ") + what + " is empty");
        const auto tooLarge = [&](const std::string& over) {
            refuse(std::string("the ") + what + " is " + std::to_string(r.width()) + " by " +
                   std::to_string(r.height()) + " pixels, " + over);
        };
        if (r.width() > kMaxSide || r.height() > kMaxSide)
            tooLarge("over " + std::to_string(kMaxSide) + " a side");
        // Widening before the multiplication keeps the product from overflowing an int.
        if (qint64(r.width()) * r.height() > kMaxPicturePixels)
            tooLarge("more than a screen-sized background needs");
        // Qt gives this limit in megabytes, with 0 for none. At four bytes a pixel, 128 MB would
        // allow 33554432 pixels.
        const qint64 limitMb = QImageReader::allocationLimit();
        if (limitMb > 0 && qint64(r.width()) * r.height() * 4 > limitMb * 1024 * 1024)
            tooLarge("over the image size limit");
    }

    // Each pixel image is paid for before it is decoded: a picture that draws its frame over and
    // over costs time no background needs.
    void chargePixels(const Rect& bounds)
    {
        // The full bounds are charged even when the source rectangle uses only a part, since the
        // whole image gets decoded.
        pixelWork_ -= qint64(bounds.width()) * bounds.height();
        if (pixelWork_ < 0)
            refuse("the pixel images draw more pixels than a picture of " + std::to_string(frame_.width()) + " by " +
                   std::to_string(frame_.height()) + " needs");
    }

    // Rows packed with PackBits need at least two bytes per 128 unpacked bytes and a count.
    void checkRowData(int rows, int rowLength, bool packed) const
    {
        // A packed row of 300 bytes needs at least 1 + 2 * 3 = 7 bytes. Checking this before the
        // image is made keeps short data from causing a large allocation.
        const qint64 least = packed ? qint64(rows) * (1 + 2 * ((rowLength + 127) / 128)) : qint64(rows) * rowLength;
        if (least > size_ - pos_)
            refuse("the pixel data is too short for " + std::to_string(rows) + " rows");
    }

    // One row into `out`: unpacked as it stands, or a count and PackBits data. A count that does
    // not unpack to exactly the row is read again as the other size.
    void row(uchar* out, int length, int rowBytes, bool packed)
    {
        if (!packed) {
            need(length);
            std::memcpy(out, data_ + pos_, static_cast<std::size_t>(length));
            pos_ += length;
            return;
        }
        const qsizetype at = pos_;
        // The choice rests on rowBytes, not on the unpacked length: 80 direct pixels have rowBytes
        // 320 and thus a word count, though three planes unpack to only 240 bytes.
        const bool wordFirst = rowBytes > kCountIsWordAbove;
        for (const bool countIsWord : {wordFirst, !wordFirst}) {
            const int countSize = countIsWord ? 2 : 1;
            if (at + countSize > size_)
                continue;
            const int count = countIsWord ? (data_[at] << 8) | data_[at + 1] : data_[at];
            if (count > size_ - at - countSize)
                continue;
            // A failed try may leave bytes in `out`, but a successful one overwrites the whole
            // row. The cursor moves only on success, so both tries start at the same place.
            if (unpackBits(data_ + at + countSize, count, out, length)) {
                pos_ = at + countSize + count;
                return;
            }
        }
        refuse("a row at offset " + std::to_string(at) + " does not unpack to its " + std::to_string(length) +
               " bytes");
    }

    struct PixMapFields {
        int packType = 0;
        int pixelSize = 1;
        int cmpCount = 1;
        int cmpSize = 1;
    };
    // Consumes the 36 bytes that follow the bounds and keeps only the fields the decoders look at.
    PixMapFields pixMap()
    {
        PixMapFields f;
        skip(2); // pmVersion
        f.packType = word();
        skip(12); // packSize, hRes, vRes
        skip(2);  // pixelType
        f.pixelSize = word();
        f.cmpCount = word();
        f.cmpSize = word();
        skip(12); // planeBytes, pmTable, pmReserved
        return f;
    }

    void indexedPixels(int op)
    {
        const int rowBytesField = word();
        const int rowBytes = rowBytesField & kMaxRowBytes;
        const Rect bounds = rect();
        std::array<QRgb, 256> colours;
        // Pixel values that the colour table does not mention come out black.
        colours.fill(qRgb(0, 0, 0));
        int pixelSize = 1;
        // The top bit marks a pixel map with depth and colour table; without it the data is a
        // one-bit map, where 0 is white and 1 is black.
        if (rowBytesField & 0x8000) {
            pixelSize = pixMap().pixelSize;
            if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8)
                refuse("indexed pixels of " + std::to_string(pixelSize) + " bits are not read");
            skip(4); // ctSeed
            const int flags = word();
            // The table stores its entry count less one.
            const int entries = word() + 1;
            for (int i = 0; i < entries; ++i) {
                const int value = word();
                // Components are 16 bits wide and the high byte is kept: 0x8000 becomes 0x80.
                const int r = word() >> 8, g = word() >> 8, b = word() >> 8;
                // A device table is indexed by position, any other by each entry's value.
                const int index = (flags & 0x8000) ? i : value;
                // An entry outside the palette is dropped only after its words are read, so the
                // cursor stays in step.
                if (index >= 0 && index < 256)
                    colours[static_cast<std::size_t>(index)] = qRgb(r, g, b);
            }
        } else {
            colours[0] = qRgb(255, 255, 255);
            colours[1] = qRgb(0, 0, 0);
        }
        // Declarators are evaluated left to right, so the source is read before the destination,
        // as stored.
        const Rect src = rect(), dst = rect();
        skip(2); // mode
        if (op == BitsRgn || op == PackBitsRgn)
            skipRegion();

        checkSize(bounds, "pixel image");
        chargePixels(bounds);
        const int w = bounds.width(), h = bounds.height();
        // Bits are rounded up to whole bytes: 10 pixels of one bit need 2. This keeps the column
        // loop inside `line`, which is rowBytes long and may end in padding.
        if (rowBytes < (qint64(w) * pixelSize + 7) / 8)
            refuse("rowBytes " + std::to_string(rowBytes) + " is too small for " + std::to_string(w) + " pixels");
        const bool packed = (op == PackBitsRect || op == PackBitsRgn) && rowBytes >= 8;
        checkRowData(h, rowBytes, packed);

        QImage image(w, h, QImage::Format_RGB32);
        std::vector<uchar> line(static_cast<std::size_t>(rowBytes));
        const int perByte = 8 / pixelSize, mask = (1 << pixelSize) - 1;
        for (int y = 0; y < h; ++y) {
            row(line.data(), rowBytes, rowBytes, packed);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel sits in the highest bits. With 2-bit pixels, x = 1 is shifted
                // by (4 - 1 - 1) * 2 = 4.
                const int shift = (perByte - 1 - x % perByte) * pixelSize;
                out[x] = colours[static_cast<std::size_t>((line[static_cast<std::size_t>(x / perByte)] >> shift) & mask)];
            }
        }
        place(image, bounds, src, dst);
    }

    void directPixels(int op)
    {
        skip(4); // baseAddr
        const int rowBytes = word() & kMaxRowBytes;
        const Rect bounds = rect();
        const PixMapFields f = pixMap();
        const Rect src = rect(), dst = rect();
        skip(2); // mode
        if (op == DirectBitsRgn)
            skipRegion();

        // Checked only after the whole header is read, and before the component count is used to
        // size a row.
        if (f.pixelSize != 32 || f.cmpSize != 8 || (f.cmpCount != 3 && f.cmpCount != 4))
            refuse("direct pixels of " + std::to_string(f.pixelSize) + " bits in " + std::to_string(f.cmpCount) +
                   " components of " + std::to_string(f.cmpSize) + " bits are not read");
        checkSize(bounds, "pixel image");
        chargePixels(bounds);
        const int w = bounds.width(), h = bounds.height();
        // Rows under 8 bytes are never packed: whole pixels, one unused or alpha byte first.
        const bool chunky = rowBytes < 8;
        if (chunky && rowBytes < 4 * w)
            refuse("rowBytes " + std::to_string(rowBytes) + " is too small for " + std::to_string(w) + " pixels");
        if (!chunky && f.packType != 0 && f.packType != 4)
            refuse("packType " + std::to_string(f.packType) + " rows are not read");
        // Packed rows hold one plane per component, so 100 pixels of three components unpack to
        // 300 bytes although rowBytes is 400.
        const int length = chunky ? rowBytes : f.cmpCount * w;
        checkRowData(h, length, !chunky);

        QImage image(w, h, QImage::Format_ARGB32);
        std::vector<uchar> line(static_cast<std::size_t>(length));
        bool anyAlpha = false;
        for (int y = 0; y < h; ++y) {
            row(line.data(), length, rowBytes, !chunky);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                int a, r, g, b;
                if (chunky) {
                    const uchar* p = line.data() + 4 * x;
                    a = p[0], r = p[1], g = p[2], b = p[3];
                } else {
                    // Points at the pixel's red byte; green and blue lie w and 2 * w further on.
                    // With four components, w = 100 and x = 5, alpha is at 5 and the colours at
                    // 105, 205 and 305.
                    const uchar* p = line.data() + x + (f.cmpCount == 4 ? w : 0);
                    a = f.cmpCount == 4 ? line[static_cast<std::size_t>(x)] : 255;
                    r = p[0], g = p[w], b = p[2 * w];
                }
                // Known only after the last row, which is why compositing needs a second pass.
                // Three-component pixels count as alpha 255 and pass through it unchanged.
                anyAlpha = anyAlpha || a != 0;
                out[x] = qRgba(r, g, b, a);
            }
        }
        // An alpha plane of zeros is an unused byte, as in QuickDraw's own 32-bit pixels.
        for (int y = 0; y < h; ++y) {
            auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                px[x] = anyAlpha ? overWhite(qAlpha(px[x]), qRed(px[x]), qGreen(px[x]), qBlue(px[x]))
                                 : (px[x] | 0xFF000000u);
        }
        // Every pixel is opaque now: the same bytes are an RGB32 image, with no copy made.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        place(image, bounds, src, dst);
    }

    // Draws the source rectangle of a pixel image (in its bounds' coordinates) onto the
    // destination rectangle of the frame.
    void place(const QImage& image, const Rect& bounds, const Rect& src, const Rect& dst)
    {
        // Both rectangles are moved to a zero origin: bounds starting at left 20 and a source
        // starting at left 30 give x = 10 in the image.
        const QRect source(src.left - bounds.left, src.top - bounds.top, src.width(), src.height());
        const QRect target(dst.left - frame_.left, dst.top - frame_.top, dst.width(), dst.height());
        // An image that fills the frame is the picture: no white canvas is made under it. (The
        // image and the frame are never empty, so neither are rectangles equal to them.)
        const bool fillsTheFrame =
            source == image.rect() && target == QRect(0, 0, frame_.width(), frame_.height());
        if (fillsTheFrame) {
            // Replaces whatever was drawn before, which the image would have covered entirely. The
            // pixels are shared until a later painter detaches them.
            canvas_ = image;
            return;
        }
        // Comes before the test for empty rectangles, so a picture whose only image draws nothing
        // still ends as a white canvas.
        if (canvas_.isNull()) {
            canvas_ = QImage(frame_.width(), frame_.height(), QImage::Format_RGB32);
            canvas_.fill(Qt::white);
        }
        if (src.isEmpty() || dst.isEmpty())
            return;
        QPainter painter(&canvas_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Scales when the two rectangles differ in size.
        painter.drawImage(target, image, source);
    }

    const uchar* data_;
    qsizetype size_;
    // Opcode alignment is measured from here, not from the start of the bytes.
    qsizetype start_ = 0;
    qsizetype pos_ = 0;
    Rect frame_;
    QImage canvas_;
    qint64 pixelWork_ = 0; // pixels the pixel images may still draw
};

// PICT numbers are big-endian; only the low 16 bits of `v` are written.
void appendWord(QByteArray& out, int v)
{
    out.append(static_cast<char>((v >> 8) & 0xFF));
    out.append(static_cast<char>(v & 0xFF));
}

void appendLong(QByteArray& out, quint32 v)
{
    appendWord(out, static_cast<int>(v >> 16));
    appendWord(out, static_cast<int>(v & 0xFFFF));
}

void appendRect(QByteArray& out, int width, int height)
{
    // Top, left, bottom, right: with a zero origin the height comes before the width.
    for (int v : {0, 0, height, width})
        appendWord(out, v);
}

} // namespace

// `why` may be null and is left untouched on success. Only a Refusal is turned into an empty
// result; other exceptions pass through.
std::optional<QImage> readPict(const QByteArray& bytes, std::string* why)
{
    try {
        return Parser(bytes).run();
    } catch (const Refusal& r) {
        if (why)
            *why = r.why;
        return std::nullopt;
    }
}

QByteArray writePict(const QImage& image)
{
    const int w = image.width(), h = image.height();
    // rowBytes must leave its two flag bits free, so the width ends at 4095, and the height must
    // fit a signed word. Anything else gives an empty array.
    if (image.isNull() || 4 * w > kMaxRowBytes || h > 0x7FFF)
        return {};
    QImage rgb;
    // Only three components are written, so transparency is flattened onto white first, the same
    // background the reader uses.
    if (image.hasAlphaChannel()) {
        rgb = QImage(w, h, QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB32);
    }
    // 72 as a 16.16 fixed-point number.
    constexpr quint32 dpi72 = 72u << 16;
    const int rowBytes = 4 * w;

    QByteArray out(kHeaderBytes, '\0');
    out.reserve(kHeaderBytes + 128 + qsizetype(w) * h * 3);
    appendWord(out, 0); // picSize, set below
    appendRect(out, w, h);
    appendWord(out, 0x0011);
    appendWord(out, 0x02FF);
    // The operands up to the image opcode make up the 24 bytes that the reader skips for this
    // opcode.
    appendWord(out, HeaderOp);
    appendWord(out, 0xFFFE);
    appendWord(out, 0);
    appendLong(out, dpi72);
    appendLong(out, dpi72);
    appendRect(out, w, h);
    appendLong(out, 0);

    appendWord(out, DirectBitsRect);
    appendLong(out, 0x000000FF); // baseAddr
    // The unpacked row size with the pixel map flag set; a reader also picks the size of each
    // packed row's count from it.
    appendWord(out, rowBytes | 0x8000);
    appendRect(out, w, h);
    appendWord(out, 0); // pmVersion
    appendWord(out, 4); // packType
    appendLong(out, 0); // packSize
    appendLong(out, dpi72);
    appendLong(out, dpi72);
    appendWord(out, 16); // pixelType
    appendWord(out, 32); // pixelSize
    appendWord(out, 3);  // cmpCount
    appendWord(out, 8);  // cmpSize
    appendLong(out, 0);  // planeBytes
    appendLong(out, 0);  // pmTable
    appendLong(out, 0);  // pmReserved
    appendRect(out, w, h);
    appendRect(out, w, h);
    appendWord(out, 0); // mode: srcCopy

    std::vector<uchar> planes(static_cast<std::size_t>(3 * w));
    QByteArray packed;
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Only an image one pixel wide gets here, as two pixels already make 8 bytes.
        if (rowBytes < 8) {
            // Rows under 8 bytes are never packed.
            for (int x = 0; x < w; ++x) {
                out.append('\0');
                for (int c : {qRed(px[x]), qGreen(px[x]), qBlue(px[x])})
                    out.append(static_cast<char>(c));
            }
            continue;
        }
        for (int x = 0; x < w; ++x) {
            planes[static_cast<std::size_t>(x)] = static_cast<uchar>(qRed(px[x]));
            planes[static_cast<std::size_t>(w + x)] = static_cast<uchar>(qGreen(px[x]));
            planes[static_cast<std::size_t>(2 * w + x)] = static_cast<uchar>(qBlue(px[x]));
        }
        packed.clear();
        packBits(planes.data(), 3 * w, packed);
        // One byte is enough below the limit: the widest such row has 62 pixels, 186 plane bytes,
        // and packs to at most 188.
        if (rowBytes > kCountIsWordAbove)
            appendWord(out, static_cast<int>(packed.size()));
        else
            out.append(static_cast<char>(packed.size()));
        out.append(packed);
    }
    // Restores the even alignment that opcodes need; the header's length is even, so the total
    // size has the same parity as the picture offset.
    if (out.size() % 2)
        out.append('\0');
    appendWord(out, OpEndPic);

    const qsizetype picSize = out.size() - kHeaderBytes;
    // Only the low 16 bits of the size fit here; Parser does not rely on this word.
    out[kHeaderBytes] = static_cast<char>((picSize >> 8) & 0xFF);
    out[kHeaderBytes + 1] = static_cast<char>(picSize & 0xFF);
    return out;
}
