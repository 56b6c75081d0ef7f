#pragma once
// PICT version 2 pictures: a reader for the pictures a user picks (background pictures) and a
// writer for Export As PICT. Both are pure functions of bytes and images.
//
// A file is 512 bytes of header (ignored; a picture without them is read too), then, big-endian:
//   picSize (word, not checked), frame (top, left, bottom, right),
//   0011 02FF, then opcodes, each a word, their data padded to an even length, up to 00FF.
//
// The writer writes exactly: 512 zero bytes; picSize (low 16 bits of the length after the
// header); frame 0, 0, height, width; 0011 02FF; 0C00 with version -2, 72 dpi and the source
// rectangle; 009A DirectBitsRect (baseAddr 000000FF; rowBytes 4 x width | 8000; the bounds;
// packType 4, pixelType 16, pixelSize 32, cmpCount 3, cmpSize 8, 72 dpi; source and destination
// rectangles the bounds; mode 0), each row a byte count (a word when rowBytes > 250) and the
// PackBits-packed red, green and blue planes of the row; a zero byte to make the length even;
// 00FF. Such a file opens in ImageMagick and the other common PICT readers.
//
// The reader draws DirectBitsRect/Rgn (32-bit, packType 4 or 0, its default, or, for rows
// under 8 bytes, unpacked; cmpCount 3, or 4 with the alpha plane first) and BitsRect, PackBitsRect/Rgn
// (indexed 1, 2, 4 or 8 bits with a colour table, or a 1-bit bitmap) into an image the size of
// the frame, white where nothing is drawn. It skips 0000, 0001 (clip region), 001E, 00A0, 00A1
// and 0C00; any other opcode refuses the picture, as do packType 1 to 3 rows (legal, but
// common readers refuse them too), a side over 16384 pixels, an image over Qt's allocation
// limit (QImageReader::allocationLimit) and data too short for its rows, all before the image
// is allocated. Writers differ on when a row's byte count is a word, so a row whose count does
// not unpack to exactly its length is read again with the other rule. Resolutions and picSize
// are not checked (ImageMagick writes 0 dpi).
//
// A picture is read to be a background, which is never larger than its screen, and a small file
// can ask for a lot of work: a frame or pixel image of more than kMaxPicturePixels, pixel images
// that together draw more than four frames' worth (or a million pixels for a small frame), and
// more than 65536 opcodes are refused before that work is done.

#include <optional>
#include <string>

#include <QByteArray>
#include <QImage>

// The most pixels a picture is decoded to: a 6K screen's worth, which a background stretched
// over the largest common screens does not tell from more.
inline constexpr qint64 kMaxPicturePixels = 6144LL * 3456;

// The picture in `bytes` as an opaque RGB32 image; nothing, with the reason in *why (when
// given), for bytes it cannot draw. Alpha, where a picture has it, is composed over white.
std::optional<QImage> readPict(const QByteArray& bytes, std::string* why = nullptr);

// The image as a PICT file in the layout above; alpha is composed over white. A null image
// gives an empty array.
QByteArray writePict(const QImage& image);
