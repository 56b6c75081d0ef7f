#include "framework/picture_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include "framework/folder_item.h"
#include "framework/pict_codec.h"

namespace {

// The largest file a picture of kMaxPicturePixels takes, stored without compression.
constexpr std::size_t kMaxPictureFileBytes = 5 * kMaxPicturePixels + 1024 * 1024;

// A version 2 PICT starts its opcodes with 0011 02FF after the size and frame, with or
// without the 512 bytes of header before them.
bool looksLikePict(const QByteArray& bytes)
{
    static const QByteArray kVersion2("\x00\x11\x02\xFF", 4);
    return bytes.mid(10, 4) == kVersion2 || bytes.mid(512 + 10, 4) == kVersion2;
}

qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

std::atomic<int> gReadsRunning{0};

std::mutex gGateMutex;
std::function<void()> gGate;

} // namespace

QImage readPictureFile(const std::string& path)
{
    const std::optional<std::string> file = FolderItem(path).readAll(kMaxPictureFileBytes);
    if (!file)
        return {};
    // The file's bytes as they are, not copied: they are only read.
    QByteArray bytes = QByteArray::fromRawData(file->data(), static_cast<qsizetype>(file->size()));
    if (looksLikePict(bytes))
        return readPict(bytes).value_or(QImage());
    QBuffer device(&bytes);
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

void readPictureFileAway(const std::string& path, QObject* context, std::function<void(QImage)> done)
{
    ++gReadsRunning;
    QThreadPool::globalInstance()->start([path, context = QPointer<QObject>(context), done = std::move(done)] {
        std::function<void()> gate;
        {
            const std::lock_guard<std::mutex> lock(gGateMutex);
            gate = gGate;
        }
        if (gate)
            gate();
        QImage picture = readPictureFile(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [context, done, picture = std::move(picture)] {
                if (context)
                    done(picture);
            },
            Qt::QueuedConnection);
        --gReadsRunning;
    });
}

bool pictureReadsRunning() { return gReadsRunning > 0; }

void setPictureReadGate(std::function<void()> gate)
{
    const std::lock_guard<std::mutex> lock(gGateMutex);
    gGate = std::move(gate);
}

std::vector<std::string> pictureFileExtensions()
{
    std::vector<std::string> extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions.push_back(format.toLower().toStdString());
    return extensions;
}
