// Export As PICT of a 625 by 443 calendar window whose 31 days each hold a 300-byte entry: our
// PICT encoding of the rendered 626 by 444 picture against QImage's PNG encoding of the same
// picture into a QBuffer, the drawing of the month page alone, and the whole command (drawing,
// encoding and the safe write of the file, the save dialog answered at once).
//
// The file goes to the temporary home of bench_calendar.h.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench_calendar.h"
#include "framework/pict_codec.h"
#include "framework/qt_services.h"
#include "print/picture_export.h"
#include "render/month_page.h"
#include "window/cal_window.h"

namespace {

std::string exportPath;

// The save dialog answers with the bench's file.
class AnsweringServices : public NoDialogs {
public:
    std::optional<std::string> saveFile(const std::string&, const std::string&) override { return exportPath; }
};

struct Calendar {
    std::unique_ptr<QTemporaryDir> home;
    CalWindow* window = nullptr;
    MonthGrid laidOut; // the window's grid as Export As PICT lays it out
    QImage picture;
};

Calendar& calendar()
{
    static Calendar c;
    if (c.window)
        return c;
    c.home = makeBenchHome();
    exportPath = c.home->path().toStdString() + "/January 2024.pict";
    startBenchCalendar("Bench", 2024, 1);

    c.window = &app().calWindow();
    c.window->loadShownMonth();
    c.window->show();
    c.window->setContentSize(625, 443);
    DisplayPrefs prefs = app().prefs;
    prefs.calBackColor = "true-250-240-200";
    c.window->applyPrefs(prefs, CalWindow::PrefsFrom::File);
    for (int d = 1; d <= 31; ++d) {
        std::string entry = std::to_string(d) + "\nEntry of day " + std::to_string(d) + ": ";
        while (entry.size() < 300)
            entry += "lorem ipsum ";
        c.window->grid().StaticText1[static_cast<std::size_t>(c.window->grid().cellOfDay(d))].Text = entry;
        if (d % 7 == 0)
            c.window->grid().flag(d, "255-0-0");
    }
    QCoreApplication::processEvents();

    const QSize size = c.window->contentGeometry().size();
    c.laidOut = c.window->grid();
    c.laidOut.setPrintLayout(PrintLayout{size.width(), size.height(), false, false});
    c.picture = QImage(size.width() + 1, size.height() + 1, QImage::Format_RGB32);
    c.picture.fill(Qt::white);
    QPainter g(&c.picture);
    drawMonthPage(g, c.laidOut, c.window->monthPageStyle(), c.window->grid().monthTitle());
    return c;
}

void BM_PictEncode(benchmark::State& state)
{
    const QImage& picture = calendar().picture;
    for (auto _ : state) {
        const QByteArray bytes = writePict(picture);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

void BM_PngEncodeIntoBuffer(benchmark::State& state)
{
    const QImage& picture = calendar().picture;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.constData());
    }
}

void BM_DrawMonthPage(benchmark::State& state)
{
    Calendar& c = calendar();
    QImage picture(c.picture.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        picture.fill(Qt::white);
        QPainter g(&picture);
        drawMonthPage(g, c.laidOut, c.window->monthPageStyle(), c.window->grid().monthTitle());
    }
}

void BM_ExportAsPict(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state)
        exportMonthPicture(c.window->grid(), c.window->contentGeometry().size(), c.window->monthPageStyle());
}

} // namespace

BENCHMARK(BM_PictEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeIntoBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMonthPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAsPict)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, std::make_unique<AnsweringServices>(), [] { delete calendar().window; });
}
