// PICT reader: any bytes give a picture or a reason; a picture read once is written and read
// back pixel for pixel. Image sizes are held to 16 MB so the fuzzer spends its time parsing.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <QImageReader>

#include "framework/pict_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QImageReader::setAllocationLimit(16);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string why;
    const auto image = readPict(bytes, &why);
    if (!image) {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (image->isNull() || image->width() > 16384 || image->height() > 16384)
        std::abort();
    const QByteArray written = writePict(*image);
    // rowBytes has 14 bits: wider pictures cannot be written.
    if (written.isEmpty()) {
        if (4 * image->width() <= 0x3FFF)
            std::abort();
        return 0;
    }
    const auto again = readPict(written);
    if (!again || *again != image->convertToFormat(QImage::Format_RGB32))
        std::abort();
    return 0;
}
