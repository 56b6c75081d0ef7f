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
constexpr qsizetype kPictHeaderBytes = 512;

bool isPictAt(const QByteArray& bytes, qsizetype start)
{
    static const QByteArray kVersion2("\x00\x11\x02\xFF", 4);
    return bytes.mid(start + 10, 4) == kVersion2;
}

bool looksLikePict(const QByteArray& bytes) { return isPictAt(bytes, 0) || isPictAt(bytes, kPictHeaderBytes); }

// The size of the frame a PICT that looksLikePict declares (top, left, bottom, right after the
// size word), empty when the frame is. The header is looked for first, as the PICT reader does.
QSize pictFrame(const QByteArray& bytes)
{
    const qsizetype frame = (isPictAt(bytes, kPictHeaderBytes) ? kPictHeaderBytes : 0) + 2;
    const auto word = [&bytes, frame](int n) {
        const auto at = frame + 2 * n;
        return int(qint16((uchar(bytes[at]) << 8) | uchar(bytes[at + 1])));
    };
    const QSize size(word(3) - word(1), word(2) - word(0));
    return size.isEmpty() ? QSize() : size;
}

qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

PictureRead tooLarge(const QSize& size) { return {QImage(), size}; }

std::atomic<int> gReadsRunning{0};

// Finished reads are handed back through this object, made on the event loop's thread at the
// first read and never deleted, so that takeFinishedPictureReads takes them and nothing else.
QObject* gHandBack = nullptr;

std::mutex gGateMutex;
std::function<void()> gGate;

} // namespace

PictureRead readPictureFile(const std::string& path)
{
    const std::optional<std::string> file = FolderItem(path).readAll(kMaxPictureFileBytes);
    if (!file)
        return {};
    // The file's bytes as they are, not copied: they are only read.
    QByteArray bytes = QByteArray::fromRawData(file->data(), static_cast<qsizetype>(file->size()));
    if (looksLikePict(bytes)) {
        if (std::optional<QImage> picture = readPict(bytes))
            return {std::move(*picture), {}};
        if (const QSize frame = pictFrame(bytes); pixelsOf(frame) > kMaxPicturePixels)
            return tooLarge(frame);
        return {};
    }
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
            return tooLarge(size);
        const double shrink = std::sqrt(double(kMaxPicturePixels) / double(pixelsOf(size)));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * shrink)), std::max(1, int(size.height() * shrink))));
    }
    QImage image = reader.read();
    if (pixelsOf(image.size()) > kMaxPicturePixels)
        return tooLarge(image.size());
    return {std::move(image), {}};
}

void readPictureFileAway(const std::string& path, QObject* context, std::function<void(const PictureRead&)> done)
{
    if (!gHandBack)
        gHandBack = new QObject;
    ++gReadsRunning;
    QThreadPool::globalInstance()->start([path, context = QPointer<QObject>(context), done = std::move(done),
                                          handBack = gHandBack] {
        std::function<void()> gate;
        {
            const std::lock_guard<std::mutex> lock(gGateMutex);
            gate = gGate;
        }
        if (gate)
            gate();
        PictureRead read = readPictureFile(path);
        QMetaObject::invokeMethod(
            handBack,
            [context, done, read = std::move(read)] {
                if (context)
                    done(read);
            },
            Qt::QueuedConnection);
        --gReadsRunning;
    });
}

bool pictureReadsRunning() { return gReadsRunning > 0; }

void takeFinishedPictureReads()
{
    if (gHandBack)
        QCoreApplication::sendPostedEvents(gHandBack, QEvent::MetaCall);
}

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
