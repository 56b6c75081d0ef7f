// The HTML and text exports against Debian's rem2html. The day texts of 25 months (January 2025
// to January 2027) come from bench/data/remind_pp_25_months.txt, the saved output of
// `remind -pp25 reminders.rem 2025-01-01`; rem2html renders the same file as one HTML page of
// 25 months, run as the user would run it (a process reading the file, writing the page).
//
//   BM_HTMLExportOneMonth   one month's page built from the window's cells and written safely
//   BM_SafeSaveSameSize     the safe save alone, of as many bytes as that page
//   BM_HTMLPageOneMonth     the page alone, built in memory
//   BM_HTMLExport25Months   25 pages, one file each, each saved safely
//   BM_Rem2html25Months     rem2html, 25 months into one file as its shell redirection writes it
//   BM_Rem2html25MonthsSafe rem2html, its page then saved safely as ours are (flushed to disk)
//   BM_TextExport25Months   the text export of the 25 months from their month files
//
// Files go to a temporary folder under $TIBBET_BENCH_DIR, else the system's temporary folder,
// which should be on a disk (not a RAM disk): every safe save is flushed to the disk.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "export/text_export.h"
#include "framework/date.h"
#include "framework/folder_item.h"
#include "html/html_page.h"

namespace {

const std::string kRemindOutput = std::string(TIBBET_BENCH_DATA) + "/remind_pp_25_months.txt";
constexpr int kMonths = 25;

struct Month {
    int year = 0;
    int month = 0;
    std::map<int, std::string> entries; // day -> the day's reminders, one line each
};

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 25 months of the saved remind output, January 2025 first.
std::vector<Month> remindMonths()
{
    std::vector<Month> months;
    for (int k = 0; k < kMonths; ++k)
        months.push_back({2025 + k / 12, k % 12 + 1, {}});
    std::istringstream lines(readWhole(kRemindOutput));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{')
            continue;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        const int k = (o["y"].toInt() - 2025) * 12 + o["m"].toInt() - 1;
        if (k < 0 || k >= kMonths)
            continue;
        std::string& entry = months[static_cast<std::size_t>(k)].entries[o["d"].toInt()];
        entry += (entry.empty() ? "" : "\r") + o["body"].toString().toStdString();
    }
    return months;
}

int daysIn(int month, int year)
{
    CalendarClass c;
    c.year = year;
    return c.figureDaysInMonth(month);
}

// A month as the calendar window shows it, the week from Sunday.
HTMLPageMonth windowMonth(const Month& m, const std::vector<std::string>& names)
{
    HTMLPageMonth p;
    p.monthName = names[static_cast<std::size_t>(m.month - 1)];
    p.month = m.month;
    p.year = m.year;
    p.startdate = Date::weekdayOf(m.year, m.month, 1);
    p.daysInMonth = daysIn(m.month, m.year);
    p.weekDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int prevDays = daysIn(m.month == 1 ? 12 : m.month - 1, m.year);
    for (int i = 1; i <= 42; ++i) {
        const int d = i - p.startdate + 1;
        std::string text = d < 1 ? std::to_string(prevDays + d) : d > p.daysInMonth ? std::to_string(d - p.daysInMonth)
                                                                                   : std::to_string(d) + "\n";
        if (const auto e = m.entries.find(d); d >= 1 && d <= p.daysInMonth && e != m.entries.end())
            text = std::to_string(d) + "\r" + e->second;
        const bool neighbour = d < 1 || d > p.daysInMonth;
        p.cells[static_cast<std::size_t>(i - 1)] = {text, neighbour ? QColor(0x75, 0x77, 0x8A) : QColor(0, 0, 0)};
    }
    return p;
}

struct Data {
    QTemporaryDir dir;
    std::vector<std::string> names;
    std::vector<HTMLPageMonth> pages;
    FolderItem calendar;

    Data()
        : dir(qEnvironmentVariableIsEmpty("TIBBET_BENCH_DIR")
                  ? QDir::tempPath() + "/tibbet-bench-XXXXXX"
                  : qEnvironmentVariable("TIBBET_BENCH_DIR") + "/tibbet-bench-XXXXXX")
    {
        names = CalendarClass().monthNames;
        calendar = FolderItem(dir.path().toStdString()).child("Bench");
        calendar.createFolder();
        for (const Month& m : remindMonths()) {
            pages.push_back(windowMonth(m, names));
            MonthFile::Month file{"Bench", m.year, m.month, pages.back().startdate, pages.back().daysInMonth, {}};
            for (int d = 1; d <= file.daysInMonth; ++d)
                file.days.push_back({pages.back().cells[static_cast<std::size_t>(file.startdate + d - 2)].text, false, ""});
            calendar.child(*MonthFile::fileName(names[static_cast<std::size_t>(m.month - 1)], m.year))
                .writeAll(MonthFile::encode(file));
        }
    }
    FolderItem out(const std::string& name) const { return FolderItem(dir.path().toStdString()).child(name); }
};

Data& data()
{
    static Data d;
    return d;
}

const WindowColours kWindow{QColor(0, 0, 0), QColor(0, 0, 0), std::nullopt};
const std::array<QColor, 4> kFlags = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 0)};

std::string page(const HTMLPageMonth& month)
{
    return htmlMonthPage(month, nullptr, kWindow, kFlags, false, {1, 0, 0});
}

void exportPage(const HTMLPageMonth& month, const FolderItem& file)
{
    if (!file.writeAll(page(month)))
        std::fprintf(stderr, "could not write %s\n", file.pathString().c_str());
}

void BM_HTMLExportOneMonth(benchmark::State& state)
{
    Data& d = data();
    const HTMLPageMonth& month = d.pages[7];
    const FolderItem file = d.out(htmlPageFileName(month.monthName, month.year));
    for (auto _ : state)
        exportPage(month, file);
    state.counters["bytes"] = static_cast<double>(page(month).size());
}

void BM_SafeSaveSameSize(benchmark::State& state)
{
    Data& d = data();
    const std::string bytes(page(d.pages[7]).size(), 'x');
    const FolderItem file = d.out("same size.bin");
    for (auto _ : state)
        file.writeAll(bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_HTMLPageOneMonth(benchmark::State& state)
{
    const HTMLPageMonth& month = data().pages[7];
    for (auto _ : state)
        benchmark::DoNotOptimize(page(month));
}

void BM_HTMLExport25Months(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        for (const HTMLPageMonth& month : d.pages)
            exportPage(month, d.out(htmlPageFileName(month.monthName, month.year)));
    }
}

// rem2html run on the saved remind output; `safe` keeps its page in memory and saves it as
// Tibbet saves its own, else the page goes straight to a file as `rem2html < in > out` does.
void rem2html(benchmark::State& state, bool safe)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rem2html"));
    if (program.isEmpty()) {
        state.SkipWithError("rem2html is not installed (Debian's remind-tools)");
        return;
    }
    const FolderItem out = data().out("rem2html.html");
    for (auto _ : state) {
        QProcess p;
        p.setStandardInputFile(QString::fromStdString(kRemindOutput));
        if (!safe)
            p.setStandardOutputFile(QString::fromStdString(out.pathString()));
        p.start(program, {});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            state.SkipWithError("rem2html failed");
        if (safe)
            out.writeAll(p.readAllStandardOutput().toStdString());
    }
}

void BM_Rem2html25Months(benchmark::State& state) { rem2html(state, false); }
void BM_Rem2html25MonthsSafe(benchmark::State& state) { rem2html(state, true); }

void BM_TextExport25Months(benchmark::State& state)
{
    Data& d = data();
    const text_export::DayTextSource source = [&d](int month, int year) {
        return text_export::dayTextsOfCalendarMonth(d.calendar, d.names[static_cast<std::size_t>(month - 1)], year,
                                                    daysIn(month, year));
    };
    const FolderItem file = d.out("January 2025 - January 2027.txt");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = text_export::exportText({1, 2025}, kMonths, d.names, source);
        file.writeAll(text);
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_HTMLExportOneMonth)->Apply(repeated);
BENCHMARK(BM_SafeSaveSameSize)->Apply(repeated);
BENCHMARK(BM_HTMLPageOneMonth)->Apply(repeated);
BENCHMARK(BM_HTMLExport25Months)->Apply(repeated);
BENCHMARK(BM_Rem2html25Months)->Apply(repeated);
BENCHMARK(BM_Rem2html25MonthsSafe)->Apply(repeated);
BENCHMARK(BM_TextExport25Months)->Apply(repeated);

BENCHMARK_MAIN();
