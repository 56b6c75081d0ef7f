#include "framework/picture_file.h"

#include <QFile>
#include <QImageReader>

#include "framework/pict_codec.h"

namespace {

// A version 2 PICT starts its opcodes with 0011 02FF after the size and frame, with or
// without the 512 bytes of header before them.
bool looksLikePict(const QByteArray& bytes)
{
    static const QByteArray kVersion2("\x00\x11\x02\xFF", 4);
    return bytes.mid(10, 4) == kVersion2 || bytes.mid(512 + 10, 4) == kVersion2;
}

} // namespace

QImage readPictureFile(const std::string& path)
{
    if (path.empty())
        return {};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (looksLikePict(file.peek(512 + 14))) {
        // A PICT is read whole; the size stays within what a picture can be asked to be.
        if (file.size() > 256 * 1024 * 1024)
            return {};
        return readPict(file.readAll()).value_or(QImage());
    }
    // The reader keeps Qt's allocation limit, so a picture claiming a huge size is refused
    // rather than allocated.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {};
    return reader.read();
}
