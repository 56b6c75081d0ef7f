#include "framework/picture_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>

#include "framework/pict_codec.h"

namespace {

// The largest file a picture of kMaxPicturePixels takes, stored without compression.
constexpr qint64 kMaxPictureFileBytes = 5 * kMaxPicturePixels + 1024 * 1024;

// A version 2 PICT starts its opcodes with 0011 02FF after the size and frame, with or
// without the 512 bytes of header before them.
bool looksLikePict(const QByteArray& bytes)
{
    static const QByteArray kVersion2("\x00\x11\x02\xFF", 4);
    return bytes.mid(10, 4) == kVersion2 || bytes.mid(512 + 10, 4) == kVersion2;
}

qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

// The whole of a regular file. Opening does not wait (a FIFO opened to be read would wait for
// a writer), and what was opened is checked, not the path, which may since name another file.
std::optional<QByteArray> readRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPictureFileBytes) {
        QByteArray read(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, static_cast<std::size_t>(read.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        read.truncate(got);
        bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

} // namespace

QImage readPictureFile(const std::string& path)
{
    if (path.empty())
        return {};
    std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return {};
    if (looksLikePict(*bytes))
        return readPict(*bytes).value_or(QImage());
    QBuffer device(&*bytes);
    device.open(QIODevice::ReadOnly);
    // The reader keeps Qt's allocation limit too, so a picture claiming a huge size is refused
    // rather than allocated.
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {};
    if (const QSize size = reader.size(); size.isValid() && pixelsOf(size) > kMaxPicturePixels) {
        // Only JPEG decodes smaller at a fraction of the work; others would be decoded whole.
        if (reader.format() != "jpeg")
            return {};
        const double shrink = std::sqrt(double(kMaxPicturePixels) / double(pixelsOf(size)));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * shrink)), std::max(1, int(size.height() * shrink))));
    }
    QImage image = reader.read();
    if (pixelsOf(image.size()) > kMaxPicturePixels)
        return {};
    return image;
}

std::vector<std::string> pictureFileExtensions()
{
    std::vector<std::string> extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions.push_back(format.toLower().toStdString());
    return extensions;
}
