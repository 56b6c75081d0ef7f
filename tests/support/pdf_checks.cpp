/*
 * Each reader runs one poppler tool to its end, then takes what it needs from the tool's standard
 * output with regular expressions, or from the picture it wrote. A tool that fails is reported as
 * a test failure in run(), and the reader carries on with empty text, so its caller gets zero
 * pages, no words or a null image. The word filters work on one page's entry from pdfWords.
 */
#include "support/pdf_checks.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/hang_guard.h"

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: the exit status and code mean something only once the process has ended.
    // A program that could not be started also comes through here, as waitForFinished then gives
    // false.
    if (!process.waitForFinished(kHangGuardMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescape(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // Last, so that no text is unescaped twice: "&amp;lt;" gives "&lt;", while replacing the
    // ampersand first would give "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

} // namespace

PdfInfo pdfInfo(const std::string& path)
{
    const QString out = run(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    PdfInfo info;
    if (const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out); m.hasMatch())
        info.pages = m.captured(1).toInt();
    if (const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
        m.hasMatch())
        info.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return info;
}

std::vector<std::vector<PdfWord>> pdfWords(const std::string& path)
{
    const QString out = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(path),
                                                          QStringLiteral("-")});
    std::vector<std::vector<PdfWord>> pages;
    // Page starts and words are matched in one scan, so they come in document order and a word
    // belongs to the page start last seen.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
    for (auto it = tag.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            pages.emplace_back();
            continue;
        }
        // back() on an empty vector is undefined, so a word ahead of the first page is dropped.
        if (pages.empty())
            continue;
        const double x1 = m.captured(1).toDouble();
        const double y1 = m.captured(2).toDouble();
        pages.back().push_back({unescape(m.captured(5)).toStdString(),
                                QRectF(QPointF(x1, y1), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return pages;
}

QImage pdfPage(const std::string& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the prefix, so the picture is exactly
    // page.png in the temporary folder.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"),
                                     QString::fromStdString(path), prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

std::vector<PdfWord> wordsReading(const std::vector<PdfWord>& words, const std::string& text)
{
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.text == text)
            found.push_back(w);
    return found;
}

PdfWord firstWord(const std::vector<PdfWord>& words, const std::string& text)
{
    const auto found = wordsReading(words, text);
    return found.empty() ? PdfWord{} : found.front();
}
