// The HTML and text exports, each beside its floor, and the HTML export against Debian's
// rem2html. The day texts of 25 months (January 2025 to January 2027) come from
// bench/data/remind_pp_25_months.txt, the saved output of `remind -pp25 reminders.rem
// 2025-01-01`; rem2html renders the same file as one HTML page of 25 months, run as the user
// would run it (a process reading the file, writing the page). A second calendar holds the same
// 25 months with an entry of 100 KB on every day (78 MB of month files).
//
// Each export is timed in rounds: a round runs the export, then its floor, the input and output
// any way of making that file must do: writing as many bytes to a new file and syncing it to
// the disk, after reading the same month files for the text export. The figures printed after
// the benchmarks are medians over the rounds, the ratio the median of the rounds' ratios.
//
//   Export/html_one_month          one month's page written safely, built as it is written
//   Export/html_25_months          25 pages, one file each, each exported as the window
//                                  exports its month; rem2html in the same rounds, its
//                                  25 months as one page into one stream as `rem2html < in > out`
//                                  writes it, and that page then saved safely as ours are
//   Export/html_long_month         the page of a month of 100 KB entries, from the grid's cells
//                                  (bar: 2 x its floor)
//   Export/text_25_months          the text export of the 25 months from their month files
//   Export/text_25_long_months     the same of the long months (78 MB); the export and its floor
//                                  each in a fresh process, the export's peak memory against a
//                                  fresh process exporting one ordinary month (bars: 2 x its
//                                  floor, 16 MB more memory)
//
// Every process runs with the program's own allocator settings. Files go to a temporary folder
// under $TIBBET_BENCH_DIR, else the system's temporary folder, which should be on a disk (not a
// RAM disk): every safe save is synced to the disk.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_median.h"
#include "bench_verdict.h"
#include "calendar/calendar_class.h"
#include "calendar/month_file.h"
#include "calendar/month_grid.h"
#include "export/text_export.h"
#include "framework/date.h"
#include "framework/folder_item.h"
#include "framework/heap_settings.h"
#include "export/html_page.h"

namespace {

const std::string kRemindOutput = std::string(TIBBET_BENCH_DATA) + "/remind_pp_25_months.txt";
constexpr int kMonths = 25;
constexpr std::size_t kLongEntryBytes = 100 * 1024;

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

// The same months with an entry of 100 KB on every day.
Month longMonth(const Month& m)
{
    Month withLongEntries{m.year, m.month, {}};
    for (int d = 1; d <= daysIn(m.month, m.year); ++d) {
        std::string entry = "Notes of " + std::to_string(m.year) + "-" + std::to_string(m.month) + "-" +
                            std::to_string(d) + ": \xC3\xA9t\xC3\xA9 && <b>";
        while (entry.size() < kLongEntryBytes)
            entry += " lorem ipsum";
        entry.resize(kLongEntryBytes);
        withLongEntries.entries[d] = entry;
    }
    return withLongEntries;
}

std::string benchFolder()
{
    return qEnvironmentVariableIsEmpty("TIBBET_BENCH_DIR") ? QDir::tempPath().toStdString()
                                                           : qEnvironmentVariable("TIBBET_BENCH_DIR").toStdString();
}

// A calendar folder of the months' files.
void writeCalendar(const FolderItem& calendar, const std::vector<HTMLPageMonth>& pages)
{
    (void)calendar.createFolder(); // a folder not made fails the writes below
    for (const HTMLPageMonth& page : pages) {
        MonthFile::Month file{"Bench", page.year, page.month, page.startdate, page.daysInMonth, {}};
        for (int d = 1; d <= file.daysInMonth; ++d)
            file.days.push_back({page.cells[static_cast<std::size_t>(file.startdate + d - 2)].text, false, ""});
        writeBenchFile(calendar.child(*MonthFile::fileName(page.monthName, page.year)), MonthFile::encode(file));
    }
}

struct Data {
    QTemporaryDir dir{QString::fromStdString(benchFolder()) + "/tibbet-bench-XXXXXX"};
    std::vector<std::string> names = CalendarClass().monthNames;
    std::vector<HTMLPageMonth> pages;
    FolderItem calendar;
    FolderItem longCalendar;

    Data()
    {
        calendar = folder().child("Bench");
        longCalendar = folder().child("Long");
        std::vector<HTMLPageMonth> longPages;
        for (const Month& m : remindMonths()) {
            pages.push_back(windowMonth(m, names));
            longPages.push_back(windowMonth(longMonth(m), names));
        }
        writeCalendar(calendar, pages);
        writeCalendar(longCalendar, longPages);
    }
    FolderItem folder() const { return FolderItem(dir.path().toStdString()); }
    FolderItem out(const std::string& name) const { return folder().child(name); }
};

Data& data()
{
    static Data d;
    return d;
}

const WindowColours kWindow{QColor(0, 0, 0), QColor(0, 0, 0), std::nullopt};
const std::array<QColor, 4> kFlags = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 0)};

std::size_t pageBytes(const HTMLPageMonth& month)
{
    return htmlMonthPage(month, nullptr, kWindow, kFlags, false, {1, 0, 0}).size();
}

// An export or floor that cannot write its file ends the run: its time would be that of a
// failure, not of the export.
[[noreturn]] void notWritten(const FolderItem& file)
{
    std::fprintf(stderr, "could not write %s\n", file.pathString().c_str());
    std::exit(1);
}

void exportPage(const HTMLPageMonth& month, const FolderItem& file)
{
    const bool written = file.writeInPieces(
        [&month](ByteSink& out) { writeHTMLMonthPage(out, month, nullptr, kWindow, kFlags, false, {1, 0, 0}); });
    if (!written)
        notWritten(file);
}

// The text export of `count` months from January 2025 of the calendar in `folder`, as the
// program writes it; its size.
std::size_t exportText(const FolderItem& folder, int count, const FolderItem& file)
{
    const std::vector<std::string> names = CalendarClass().monthNames;
    const text_export::DayTextSource source = [&](int month, int year) {
        return text_export::dayTextsOfCalendarMonth(folder, names[static_cast<std::size_t>(month - 1)], year,
                                                    daysIn(month, year))
            .days;
    };
    const bool written = file.writeInPieces(
        [&](ByteSink& out) { text_export::exportText({1, 2025}, count, names, source, out); });
    if (!written)
        notWritten(file);
    return std::filesystem::file_size(file.path());
}

// --- floors ---

// Writes `bytes` bytes to a new file and syncs it to the disk, as plainly as it can be done.
void writeAndSync(const FolderItem& file, std::size_t bytes)
{
    static const std::string block(64 * 1024, 'x');
    ::unlink(file.path().c_str());
    const int fd = ::open(file.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    std::size_t left = bytes;
    while (fd >= 0 && left > 0) {
        const ssize_t n = ::write(fd, block.data(), std::min(left, block.size()));
        if (n <= 0)
            break;
        left -= static_cast<std::size_t>(n);
    }
    if (fd < 0 || left > 0 || ::fsync(fd) != 0 || ::close(fd) != 0)
        notWritten(file);
}

// Reads the files of `count` months from January 2025 of the calendar in `folder`.
void readMonthFiles(const FolderItem& folder, int count)
{
    const std::vector<std::string> names = CalendarClass().monthNames;
    for (int k = 0; k < count; ++k) {
        const FolderItem file = folder.child(*MonthFile::fileName(names[static_cast<std::size_t>(k % 12)], 2025 + k / 12));
        if (!file.readInPieces([](std::string_view piece) { return benchmark::DoNotOptimize(piece.data()), true; })) {
            std::fprintf(stderr, "cannot read %s\n", file.pathString().c_str());
            std::exit(1);
        }
    }
}

// --- rounds of an export and its floor ---

struct Round {
    double exportSeconds = 0;
    double floorSeconds = 0;
    long exportPeakKb = 0; // fresh processes only
    long ordinaryPeakKb = 0;
    std::vector<double> peerSeconds; // one per peer of the rounds
};

// Another program making the same export, run in the same rounds.
struct Peer {
    std::string what;
    std::size_t bytes = 0;
    std::string note; // printed after the ratio of the export's time to the peer's
};

struct Rounds {
    std::string what;
    std::size_t bytes = 0;
    double bar = 0; // on the ratio to the floor; 0 for none
    std::vector<Round> rounds;
    std::vector<Peer> peers;
    std::string note; // printed after the ratio
};

std::vector<Rounds> gRounds;

Rounds& roundsOf(const std::string& what, double bar)
{
    for (Rounds& r : gRounds) {
        if (r.what == what)
            return r;
    }
    gRounds.push_back({what, 0, bar, {}, {}, {}});
    return gRounds.back();
}

double secondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A round per iteration: the export, then its floor, then each of `peers`; the export's time
// is the iteration's.
void inRounds(benchmark::State& state, const std::string& what, double bar, std::size_t bytes,
              const std::function<void()>& exportOnce, const std::function<void()>& floorOnce,
              const std::vector<std::function<void()>>& peers = {})
{
    Rounds& r = roundsOf(what, bar);
    r.bytes = bytes;
    for (auto _ : state) {
        Round round;
        // Each goes first in every second round.
        if (r.rounds.size() % 2) {
            round.floorSeconds = secondsOf(floorOnce);
            round.exportSeconds = secondsOf(exportOnce);
        } else {
            round.exportSeconds = secondsOf(exportOnce);
            round.floorSeconds = secondsOf(floorOnce);
        }
        for (const auto& peer : peers)
            round.peerSeconds.push_back(secondsOf(peer));
        r.rounds.push_back(round);
        state.SetIterationTime(round.exportSeconds);
    }
}

// rem2html run on the saved remind output: `safe` keeps its page in memory and saves it as
// Tibbet saves its own, else the page goes straight to a file as `rem2html < in > out` does.
// False when it could not be run.
bool rem2html(const QString& program, const FolderItem& out, bool safe)
{
    QProcess p;
    p.setStandardInputFile(QString::fromStdString(kRemindOutput));
    if (!safe)
        p.setStandardOutputFile(QString::fromStdString(out.pathString()));
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    return !safe || out.writeAll(p.readAllStandardOutput().toStdString());
}

void BM_HTMLExportOneMonth(benchmark::State& state)
{
    Data& d = data();
    const HTMLPageMonth& month = d.pages[7];
    const FolderItem file = d.out(htmlPageFileName(month.monthName, month.year));
    const std::size_t bytes = pageBytes(month);
    inRounds(state, "HTML, one month", 0, bytes, [&] { exportPage(month, file); },
             [&] { writeAndSync(d.out("floor.html"), bytes); });
}

void BM_HTMLExport25Months(benchmark::State& state)
{
    Data& d = data();
    std::vector<std::size_t> pageSizes;
    for (const HTMLPageMonth& month : d.pages)
        pageSizes.push_back(pageBytes(month));
    const std::size_t bytes = std::accumulate(pageSizes.begin(), pageSizes.end(), std::size_t{0});
    const std::string what = "HTML, 25 months, a file each";
    // rem2html beside it, run once untimed for the size of its page. A peer that cannot run
    // fails the run, as bench_print's do: a comparison left out is no result.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rem2html"));
    const FolderItem rem2htmlPage = d.out("rem2html.html");
    if (program.isEmpty()) {
        couldNotMeasure(state, "rem2html is not installed (Debian's remind-tools): not compared");
        return;
    }
    if (!rem2html(program, rem2htmlPage, false)) {
        couldNotMeasure(state, "rem2html could not be run on the remind output: not compared");
        return;
    }
    const std::size_t pageSize = std::filesystem::file_size(rem2htmlPage.path());
    Rounds& r = roundsOf(what, 0);
    r.note = "Tibbet writes and syncs one file a month, rem2html one stream";
    r.peers = {{"rem2html > file", pageSize, "Tibbet / rem2html; its 25 months as one page, unsynced"},
               {"rem2html, page saved safely", pageSize, "Tibbet / rem2html; that page written, synced, renamed"}};
    std::vector<std::function<void()>> peers;
    for (const bool safe : {false, true}) {
        peers.push_back([&program, &rem2htmlPage, safe, &state] {
            if (!rem2html(program, rem2htmlPage, safe))
                couldNotMeasure(state, "rem2html failed");
        });
    }
    inRounds(
        state, what, 0, bytes,
        [&] {
            for (const HTMLPageMonth& month : d.pages)
                exportPage(month, d.out(htmlPageFileName(month.monthName, month.year)));
        },
        [&] {
            for (std::size_t k = 0; k < d.pages.size(); ++k)
                writeAndSync(d.out("floor " + htmlPageFileName(d.pages[k].monthName, d.pages[k].year)), pageSizes[k]);
        },
        peers);
}

// As the calendar window exports its month: the page made from the grid's cells.
void BM_HTMLExportLongMonth(benchmark::State& state)
{
    Data& d = data();
    MonthGrid grid;
    if (!grid.openfile(d.longCalendar.child("January 2025.tib")))
        couldNotMeasure(state, "the long month cannot be loaded");
    const auto page = [&grid] { return htmlPageMonthOf(grid, "January", 1, 2025, grid.prevNextColorHex()); };
    const std::size_t bytes = pageBytes(page());
    const FolderItem file = d.out("January_2025.html");
    inRounds(state, "HTML, a month of long entries", 2.0, bytes, [&] { exportPage(page(), file); },
             [&] { writeAndSync(d.out("floor.html"), bytes); });
}

void BM_TextExport25Months(benchmark::State& state)
{
    Data& d = data();
    const FolderItem file = d.out("January 2025 - January 2027.txt");
    const std::size_t bytes = exportText(d.calendar, kMonths, file);
    inRounds(state, "text, 25 months", 0, bytes, [&] { exportText(d.calendar, kMonths, file); },
             [&] {
                 readMonthFiles(d.calendar, kMonths);
                 writeAndSync(d.out("floor.txt"), bytes);
             });
}

// --- the long text export in fresh processes ---

const char* const kTextExport = "--text-export";
const char* const kTextFloor = "--text-floor";

// The peak memory of this process in kB. Not ru_maxrss, which a process started by fork and
// exec takes over from the process it was forked from (here one holding the benchmark's data).
long peakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

// In a fresh process: the text export of `count` months of the calendar in `folder` to `file`,
// or its floor for `bytes` bytes; prints the seconds it took, the bytes written and its peak
// memory.
int freshTextExport(bool floor, const std::string& folder, int count, const std::string& file, std::size_t bytes)
{
    const double seconds = secondsOf([&] {
        if (floor) {
            readMonthFiles(FolderItem(folder), count);
            writeAndSync(FolderItem(file), bytes);
        } else {
            bytes = exportText(FolderItem(folder), count, FolderItem(file));
        }
    });
    std::printf("%.6f %zu %ld\n", seconds, bytes, peakMemoryKb());
    return 0;
}

struct Fresh {
    double seconds = -1;
    std::size_t bytes = 0;
    long peakKb = 0;
};

// Runs this program again with `args`; what it reports, a negative time when it failed.
Fresh runFresh(const std::vector<std::string>& args)
{
    static const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel); // a failed write says so on our stderr
    p.start(self, arguments);
    Fresh result;
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return result;
    std::sscanf(p.readAllStandardOutput().constData(), "%lf %zu %ld", &result.seconds, &result.bytes, &result.peakKb);
    return result;
}

void BM_TextExport25LongMonths(benchmark::State& state)
{
    Data& d = data();
    const std::string longFolder = d.longCalendar.pathString();
    const std::string file = d.out("long months.txt").pathString();
    Rounds& r = roundsOf("text, 25 months of long entries", 2.0);
    for (auto _ : state) {
        // The floor writes as many bytes as the export: the first round's floor follows it.
        const bool floorFirst = r.rounds.size() % 2 == 1;
        const Fresh early = floorFirst ? runFresh({kTextFloor, longFolder, std::to_string(kMonths),
                                                   d.out("floor.txt").pathString(), std::to_string(r.bytes)})
                                       : runFresh({kTextExport, longFolder, std::to_string(kMonths), file, "0"});
        const Fresh exported =
            floorFirst ? runFresh({kTextExport, longFolder, std::to_string(kMonths), file, "0"}) : early;
        const Fresh floor = floorFirst ? early
                                       : runFresh({kTextFloor, longFolder, std::to_string(kMonths),
                                                   d.out("floor.txt").pathString(), std::to_string(exported.bytes)});
        const Fresh ordinary = runFresh({kTextExport, d.calendar.pathString(), "1", d.out("one month.txt").pathString(), "0"});
        if (exported.seconds < 0 || floor.seconds < 0 || ordinary.seconds < 0) {
            couldNotMeasure(state, "a fresh process did not report its export");
            return;
        }
        r.bytes = exported.bytes;
        r.rounds.push_back({exported.seconds, floor.seconds, exported.peakKb, ordinary.peakKb, {}});
        state.SetIterationTime(exported.seconds);
    }
}

template <typename F>
double medianOf(const Rounds& r, F f)
{
    std::vector<double> v;
    for (const Round& round : r.rounds)
        v.push_back(f(round));
    return median(v);
}

// The export's peers in its rounds, each with the ratio of the export's time to the peer's.
void printPeers(const Rounds& r)
{
    for (std::size_t k = 0; k < r.peers.size(); ++k) {
        const auto peer = [k](const Round& x) { return k < x.peerSeconds.size() ? x.peerSeconds[k] : 0.0; };
        std::printf("    %-32s %10zu %7.1f ms %10s %7.2f x  %s\n", r.peers[k].what.c_str(), r.peers[k].bytes,
                    medianOf(r, [&](const Round& x) { return peer(x) * 1000; }), "",
                    medianOf(r, [&](const Round& x) { return x.exportSeconds / peer(x); }), r.peers[k].note.c_str());
    }
}

void printRounds()
{
    if (gRounds.empty())
        return;
    std::printf("\nexports beside their floors (writing and syncing as many bytes; the text export's floor\n"
                "reads its month files too), medians of the rounds\n"
                "  %-34s %10s %10s %10s %8s\n",
                "", "bytes", "export", "floor", "ratio");
    for (const Rounds& r : gRounds) {
        if (r.rounds.empty())
            continue;
        std::vector<double> ratios;
        for (const Round& x : r.rounds)
            ratios.push_back(x.exportSeconds / x.floorSeconds);
        std::printf("  %-34s %10zu %7.1f ms %7.1f ms %7.2f x", r.what.c_str(), r.bytes,
                    medianOf(r, [](const Round& x) { return x.exportSeconds * 1000; }),
                    medianOf(r, [](const Round& x) { return x.floorSeconds * 1000; }), median(ratios));
        if (r.bar > 0)
            std::printf("\n    %-32s %s", "round by round:", verdictOn(ratios, r.bar, "%.2f x").c_str());
        if (!r.note.empty())
            std::printf("  %s", r.note.c_str());
        std::printf("\n");
        printPeers(r);
        if (r.rounds.front().exportPeakKb > 0) {
            const double peak = medianOf(r, [](const Round& x) { return static_cast<double>(x.exportPeakKb); });
            std::vector<double> moreMb;
            for (const Round& x : r.rounds)
                moreMb.push_back(static_cast<double>(x.exportPeakKb - x.ordinaryPeakKb) / 1024);
            std::printf("  %-34s peak memory %.1f MB; over exporting one ordinary month %s\n",
                        "  in fresh processes:", peak / 1024, verdictOn(moreMb, 16, "%+.1f MB").c_str());
        }
    }
}

void rounds(benchmark::internal::Benchmark* b, int count)
{
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(count);
}

} // namespace

BENCHMARK(BM_HTMLExportOneMonth)->Name("Export/html_one_month")->Apply([](auto* b) { rounds(b, 31); });
BENCHMARK(BM_HTMLExport25Months)->Name("Export/html_25_months")->Apply([](auto* b) { rounds(b, 15); });
BENCHMARK(BM_HTMLExportLongMonth)->Name("Export/html_long_month")->Apply([](auto* b) { rounds(b, 31); });
BENCHMARK(BM_TextExport25Months)->Name("Export/text_25_months")->Apply([](auto* b) { rounds(b, 15); });
BENCHMARK(BM_TextExport25LongMonths)->Name("Export/text_25_long_months")->Apply([](auto* b) { rounds(b, 9); });

int main(int argc, char** argv)
{
    keepFreedMemory(); // the fresh processes as well
    if (argc == 6 && (std::strcmp(argv[1], kTextExport) == 0 || std::strcmp(argv[1], kTextFloor) == 0))
        return freshTextExport(std::strcmp(argv[1], kTextFloor) == 0, argv[2], std::atoi(argv[3]), argv[4],
                               std::strtoull(argv[5], nullptr, 10));
    return runBenchmarks(argc, argv, printRounds);
}
