/*
 * Compares pictures after bringing both to one pixel format, and gets an outside reading of a file
 * by having convert write a temporary PNG that Qt then loads.
 */
#include "support/image_checks.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/hang_guard.h"

testing::AssertionResult sameImage(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                           << expected.width() << "x" << expected.height();
    // RGB32 has no alpha, so pictures stored in different formats are compared by colour alone.
    // The size check above keeps every coordinate valid in both.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                   << a.pixel(x, y) << ", expected " << e.pixel(x, y);
    return testing::AssertionSuccess();
}

bool haveImageMagick() { return !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(); }

std::optional<QImage> readWithImageMagick(const std::filesystem::path& file)
{
    // The folder is deleted on return, after the picture has been loaded into memory.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("out.png"));
    QProcess convert;
    convert.start(QStringLiteral("convert"), {QString::fromStdString(file.string()), QStringLiteral("PNG32:") + png});
    // A convert that never started also fails this wait, so it gives nothing, like a refused file.
    if (!convert.waitForFinished(kHangGuardMs) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        return std::nullopt;
    QImage image(png);
    if (image.isNull())
        return std::nullopt;
    return image.convertToFormat(QImage::Format_RGB32);
}
