#include "framework/picture_file.h"

#include <QImageReader>

QImage readPictureFile(const std::string& path)
{
    if (path.empty())
        return {};
    // The reader keeps Qt's allocation limit, so a picture claiming a huge size is refused
    // rather than allocated.
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {};
    return reader.read();
}
