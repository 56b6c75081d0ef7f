// Printing to a PDF file: the whole 25-month job of the print options dialog (January 2023 to
// January 2025, an entry on every day, each month loaded from its file into the job's own
// grid, laid out and drawn on a Letter page) against Debian's rem2pdf rendering the same 25
// months of the same day texts from saved `remind -pp` output (bench/data); rem2ps, which writes
// PostScript without laying text out, is reported beside them as a floor. The year page is
// measured as Print Year On Single Page prints it to a PDF file: drawn into memory, then saved
// whole through the safe write helper (write, sync, rename). Wall-clock times; each repetition
// is one job.
//
// rem2pdf and rem2ps come with Debian's remind and remind-tools packages; without them those
// two benchmarks report an error, the others run, and the run fails. A job that leaves no file,
// or an empty one, measured nothing and fails the run too.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench_calendar.h"
#include "bench_report.h"
#include "calendar/month_file.h"
#include "framework/printer_setup.h"
#include "framework/qt_services.h"
#include "print/print_jobs.h"
#include "print/print_what_window.h"
#include "window/cal_window.h"

namespace {

QString gPdfPath;

// The print dialog sends the job to a PDF file; nothing else may ask the user.
class PrintToFile : public QtServices {
public:
    void message(const std::string& text) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
    bool pageSetup(QPrinter&) override
    {
        std::fputs("unexpected page setup\n", stderr);
        std::exit(1);
    }
    bool printDialog(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(gPdfPath);
        return true;
    }
};

struct Calendar {
    std::unique_ptr<QTemporaryDir> home;
    CalWindow* window = nullptr;
    PrinterSetup setup; // the page setup the jobs print on
};

Calendar& calendar()
{
    static Calendar c;
    if (c.window)
        return c;
    c.home = makeBenchHome();
    gPdfPath = c.home->filePath(QStringLiteral("job.pdf"));

    App& a = startBenchCalendar("Bench", 2023, 1);
    const FolderItem folder = *userFolder("Bench");
    CalendarClass date;
    for (int i = 0; i < 25; ++i) {
        date.year = 2023 + i / 12;
        date.month = i % 12 + 1;
        MonthFile::Month month{"Bench", date.year, date.month, 1, date.figureDaysInMonth(), {}};
        for (int d = 1; d <= month.daysInMonth; ++d)
            month.days.push_back({std::to_string(d) + "\rEntry of " + std::to_string(date.year) + "-" +
                                      std::to_string(date.month) + "-" + std::to_string(d) +
                                      ": dentist at ten, then lunch with Anna",
                                  false, ""});
        writeBenchFile(folder.child(*MonthFile::fileName(date.convertMonthToString(), date.year)), MonthFile::encode(month));
    }

    c.window = &app().calWindow();
    c.window->loadShownMonth();
    c.window->show();
    QCoreApplication::processEvents();
    a.prefs.hasPrinted = true;
    c.setup.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    return c;
}

// What the window hands its print jobs, on the bench's own page setup.
PrintSource printSource(Calendar& c)
{
    const CalWindow& w = *c.window;
    return PrintSource{w.grid(), w.contentGeometry().size(), w.monthPageStyle(), c.setup, [] {}};
}

// Counts the bytes of the file the jobs wrote, which was removed before them: a job that wrote
// nothing measured nothing.
void countWritten(benchmark::State& state, const QString& path, const std::string& job)
{
    const qint64 bytes = QFileInfo(path).size();
    if (bytes <= 0)
        couldNotMeasure(state, job + " wrote nothing");
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Print25MonthsToPdf(benchmark::State& state)
{
    PrintJobChoice choice;
    choice.range = "1/2023-1/2025";
    choice.forceFitPage = true;
    const PrintSource source = printSource(calendar());
    QFile::remove(gPdfPath);
    for (auto _ : state)
        printMonths(source, choice);
    countWritten(state, gPdfPath, "the print job");
}

// Runs `program` with the saved remind output on its standard input.
void runOnRemindOutput(benchmark::State& state, const char* program)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        QProcess p;
        p.setStandardInputFile(QStringLiteral(BENCH_DATA_DIR "/print_bench_pp.txt"));
        p.setStandardOutputFile(out);
        p.start(QString::fromLatin1(program), {});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            couldNotMeasure(state, std::string(program) + " could not be run");
            return;
        }
    }
    countWritten(state, out, program);
}

void BM_Rem2Pdf25Months(benchmark::State& state) { runOnRemindOutput(state, "rem2pdf"); }
void BM_Rem2Ps25Months(benchmark::State& state) { runOnRemindOutput(state, "rem2ps"); }

// The year page printed to a PDF file by the job the window's Print command runs.
void BM_YearPageToPdf(benchmark::State& state)
{
    const PrintSource source = printSource(calendar());
    QFile::remove(gPdfPath);
    for (auto _ : state)
        printYearPage(source, 2024);
    countWritten(state, gPdfPath, "the year page");
}

void perJob(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_Print25MonthsToPdf)->Apply(perJob);
BENCHMARK(BM_Rem2Pdf25Months)->Apply(perJob);
BENCHMARK(BM_Rem2Ps25Months)->Apply(perJob);
BENCHMARK(BM_YearPageToPdf)->Apply(perJob);

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, std::make_unique<PrintToFile>(), [] { delete calendar().window; });
}
