// One arrow-key step of the calendar window (Up and Down step a year, Right and Left a month),
// timed from the key press through the repaint it asks for: the autosave of the shown month,
// App.changeMonth loading the next month's file, recolouring and laying the grid out, then the
// next paint of the window. A month left unedited is already in its file, so its autosave only
// compares; the "Edited" steps change a day first (untimed), so their autosave writes the month
// through the temporary file, flushed to disk and renamed.
//
// The calendar's folder holds 240 ordinary months (2005 to 2024, 31 entries of 300 bytes) and
// one month of long entries (January 2025, 31 entries of 100 KB, a 3.17 MB file). Beside the
// steps: the layout alone, the repaint alone, Preferences OK on the same window, and one safe
// save (write, flush, rename) of a 10 KB month and of the long month, the floor any step that
// saves that month stands on.
//
// Every bar is judged on figures paired in the same rounds, so that a busy machine slows both
// sides alike, with the spread of the run (bench_verdict.h: PASS, FAIL, or UNSURE when the
// run was too noisy to tell). MonthStep/paired_rounds takes, in turn, an ordinary month step,
// the bare relabel (a plain Qt widget drawing the same 42 cells' texts, relabelled and repainted
// through the event loop), Preferences OK and an edited month step; the bars: a step costs no
// more than the bare relabel, and Preferences OK (which saves, loads, lays out and repaints the
// month as an edited step does, and writes the preferences) no more than 1.25 x the edited step.
// Preferences OK's milliseconds are printed beside one 60 Hz frame, 16.7 ms, which it keeps
// on a quiet machine; milliseconds alone are no verdict on a shared one.
// SafeSave10KB/empty_folders_and_10000_files saves the 10 KB month into empty folders and into
// folders of 10,000 files in turn: a save must cost the same whatever its folder holds (bar:
// 1.2 x, round by round).
//
// The steps above run one after another in one process, which keeps the memory the long
// month's texts took and so understates what a first visit costs. StepBack/fresh_processes
// times each step in a new process instead: a round starts this program twice with
// --fresh-step, once showing February 2024 and once February 2025, each first in every second
// round; each waits for the window's first paint, times one Left arrow step through its repaint
// (into an ordinary January, and into the long one), away and back again, and prints both steps
// back. A first visit to the long month costs what a later one does plus writing the month's
// texts into memory new to the process, which the long month's process times after its steps
// (the floor): the bar is on what the first visit adds over the later one, counted in floors.
//
// The calendar lives in the temporary home of bench_calendar.h.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench_calendar.h"
#include "bench_median.h"
#include "bench_verdict.h"
#include "calendar/month_file.h"
#include "first_touch.h"
#include "framework/folders.h"
#include "framework/heap_settings.h"
#include "framework/qt_services.h"
#include "settings/option_win.h"
#include "window/cal_window.h"
#include "window/grid_view.h"

namespace {

// The window's grid view, found by its name.
GridView* gridView(const CalWindow& w) { return w.findChild<GridView*>(QStringLiteral("calendarGrid")); }

constexpr int kFirstYear = 2005;
constexpr int kLastYear = 2024;
constexpr int kLongYear = 2025; // January holds the long entries; February is ordinary
constexpr std::size_t kEntryBytes = 300;
constexpr std::size_t kLongEntryBytes = 100 * 1024;

std::string entryText(int year, int month, int day, std::size_t bytes)
{
    std::string entry = "Entry of " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) +
                        ": \xC3\xA9t\xC3\xA9 && ";
    while (entry.size() < bytes)
        entry += "lorem ipsum ";
    entry.resize(bytes);
    return entry;
}

std::string monthBytes(int y, int m, std::size_t entryBytes)
{
    CalendarClass date;
    date.year = y;
    date.month = m;
    MonthFile::Month month{"Bench", y, m, 1, date.figureDaysInMonth(), {}};
    for (int d = 1; d <= month.daysInMonth; ++d)
        month.days.push_back(
            {std::to_string(d) + "\r" + entryText(y, m, d, entryBytes), d % 7 == 0, d % 7 == 0 ? "255-0-0" : ""});
    return MonthFile::encode(month);
}

FolderItem monthFile(const FolderItem& folder, int y, int m)
{
    CalendarClass date;
    date.month = m;
    return folder.child(*MonthFile::fileName(date.convertMonthToString(), y));
}

void writeCalendar(const FolderItem& folder)
{
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        for (int m = 1; m <= 12; ++m)
            writeBenchFile(monthFile(folder, y, m), monthBytes(y, m, kEntryBytes));
    }
    writeBenchFile(monthFile(folder, kLongYear, 1), monthBytes(kLongYear, 1, kLongEntryBytes));
    writeBenchFile(monthFile(folder, kLongYear, 2), monthBytes(kLongYear, 2, kEntryBytes));
}

// Counts the paints of the grid, so a step can be timed until its repaint has happened.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Calendar {
    std::unique_ptr<QTemporaryDir> home;
    CalWindow* window = nullptr;
    PaintCounter counter;
    FolderItem folder;
};

// Shows the calendar window on the application's month, its first paint done.
void openWindow(Calendar& c)
{
    c.window = &app().calWindow();
    c.window->loadShownMonth();
    gridView(*c.window)->installEventFilter(&c.counter);
    c.window->show();
    while (c.counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Calendar& calendar()
{
    static Calendar c;
    if (c.window)
        return c;
    c.home = makeBenchHome();
    startBenchCalendar("Bench", kFirstYear, 1);
    c.folder = *userFolder("Bench");
    writeCalendar(c.folder);
    openWindow(c);
    return c;
}

void pressKey(CalWindow& w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(gridView(w), &press); // the view passes it on to the window
}

// One step with the key, through the next paint of the grid.
void stepThroughPaint(Calendar& c, Qt::Key key)
{
    const int before = c.counter.paints;
    pressKey(*c.window, key);
    while (c.counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Shows month m of year y, untimed, with nothing left to paint.
void showMonth(Calendar& c, int m, int y)
{
    // A refused month would beep, which ends the bench (NoDialogs).
    (void)app().changeMonth(m, y, c.window->grid());
    const int before = c.counter.paints;
    while (c.counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Where a run of steps stands: steps go back and forth between the first and the last month
// they reach, and a repetition goes on from where the last one stopped.
struct Sweep {
    Qt::Key onward;
    Qt::Key back;
    bool forward = true;
    bool started = false;
};

// Changes the shown month's first day, as an edit would, so its next autosave writes.
void editFirstDay(Calendar& c)
{
    static int edits = 0;
    MonthGrid& grid = c.window->grid();
    std::string& text = grid.StaticText1[static_cast<std::size_t>(grid.startdate)].Text;
    text = text.substr(0, text.find(" (edit ")) + " (edit " + std::to_string(++edits) + ")";
}

// One step of the sweep through the next paint of the grid.
void sweepOnce(Calendar& c, Sweep& sweep)
{
    stepThroughPaint(c, sweep.forward ? sweep.onward : sweep.back);
    const CalendarClass& at = *app().calendar.date;
    if (sweep.forward && at.year == kLastYear && (at.month == 1 || at.month == 12))
        sweep.forward = false;
    else if (!sweep.forward && at.year == kFirstYear && at.month == 1)
        sweep.forward = true;
}

void stepAcross(benchmark::State& state, Sweep& sweep, bool edited = false)
{
    Calendar& c = calendar();
    if (!sweep.started) {
        showMonth(c, 1, kFirstYear);
        sweep.started = true;
    }
    for (auto _ : state) {
        if (edited) {
            state.PauseTiming();
            editFirstDay(c);
            state.ResumeTiming();
        }
        sweepOnce(c, sweep);
    }
}

// A year's step, Up and Down through the Januaries: every month saved and loaded has 31 entries.
void BM_YearStep_UpDown(benchmark::State& state)
{
    static Sweep sweep{Qt::Key_Up, Qt::Key_Down};
    stepAcross(state, sweep);
}

// The same, each month edited before the step leaves it.
void BM_EditedYearStep_UpDown(benchmark::State& state)
{
    static Sweep sweep{Qt::Key_Up, Qt::Key_Down};
    stepAcross(state, sweep, true);
}

// A month's step, Right and Left between January 2005 and January 2024: 229 of the 240 months
// (28 to 31 entries each), since the sweep turns at the last year's January, as the year's
// step does.
void BM_MonthStep_RightLeft(benchmark::State& state)
{
    static Sweep sweep{Qt::Key_Right, Qt::Key_Left};
    stepAcross(state, sweep);
}

// From the long month to the ordinary month after it.
void longMonthStepAway(benchmark::State& state, bool edited)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        state.PauseTiming();
        showMonth(c, 1, kLongYear);
        if (edited)
            editFirstDay(c);
        state.ResumeTiming();
        stepThroughPaint(c, Qt::Key_Right);
    }
}

void BM_LongMonthStepAway(benchmark::State& state) { longMonthStepAway(state, false); }
// The long month edited first, so the step saves its 3.17 MB.
void BM_EditedLongMonthStepAway(benchmark::State& state) { longMonthStepAway(state, true); }

// From the ordinary month after it back into the long month: the long month is loaded.
void BM_LongMonthStepBack(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        state.PauseTiming();
        showMonth(c, 2, kLongYear);
        state.ResumeTiming();
        stepThroughPaint(c, Qt::Key_Left);
    }
}

// The repaint of the shown month alone, every cell's text unchanged since the last one.
void BM_RepaintAlone(benchmark::State& state)
{
    Calendar& c = calendar();
    showMonth(c, 1, kFirstYear);
    for (auto _ : state)
        gridView(*c.window)->repaint();
}

void BM_LayoutAlone(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        c.window->grid().calibrateCalWindow();
        benchmark::DoNotOptimize(c.window->grid().StaticText1[42]);
    }
}

// Preferences OK: the preferences applied to the window, their file written, the shown month
// saved and reloaded, laid out and repainted at once. Opening the window is not timed.
void BM_PreferencesOk(benchmark::State& state)
{
    Calendar& c = calendar();
    for (auto _ : state) {
        state.PauseTiming();
        app()._FileTibbetPrefs_Action();
        OptionWin* window = OptionWin::existing();
        state.ResumeTiming();
        window->OkButton_Action();
        gridView(*c.window)->repaint();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// One safe save of a month's bytes beside the calendar's files.
void safeSave(benchmark::State& state, std::size_t entryBytes)
{
    Calendar& c = calendar();
    const std::string bytes = monthBytes(kLongYear, 1, entryBytes);
    const FolderItem file = c.folder.child("Save bench.tib");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        if (!file.writeAll(bytes)) {
            couldNotMeasure(state, "the save failed");
            break;
        }
    }
    (void)file.deleteAll(); // what stays goes with the bench's temporary home
}

void BM_SafeSave10KB(benchmark::State& state) { safeSave(state, kEntryBytes); }
void BM_SafeSaveLongMonth(benchmark::State& state) { safeSave(state, kLongEntryBytes); }

// --- the steps and Preferences OK against floors of the same rounds ---

// The bare relabel: a plain Qt widget the size of the grid that draws 42 cells' texts, word
// wrapped, given the texts of another month and repainted through the event loop, as a step
// ends. What a step adds over it is ours.
class BareRelabel : public QWidget {
public:
    explicit BareRelabel(QSize size)
    {
        for (int m = 1; m <= 2; ++m) {
            for (int d = 1; d <= 42; ++d)
                texts_[m - 1].push_back(d <= 31 ? QString::fromStdString(std::to_string(d) + "\n" +
                                                                         entryText(kFirstYear, m, d, kEntryBytes))
                                                : QString());
        }
        resize(size);
        show();
        relabel();
    }

    // The texts of the other month, through their paint.
    void relabel()
    {
        shown_ = 1 - shown_;
        const int before = paints_;
        update();
        while (paints_ == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int w = width() / 7;
        const int h = height() / 6;
        for (int i = 0; i < 42; ++i) {
            const QRect cell(i % 7 * w, i / 7 * h, w, h);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             texts_[shown_][static_cast<std::size_t>(i)]);
        }
        ++paints_;
    }

private:
    std::vector<QString> texts_[2];
    int shown_ = 0;
    int paints_ = 0;
};

// One round times, in turn and starting each round with another of them: an ordinary month step,
// the bare relabel, Preferences OK, and a month step that saves the month edited before it.
struct PairedRound {
    double step = 0; // ms
    double relabel = 0;
    double preferencesOk = 0;
    double editedStep = 0;
};

std::vector<PairedRound> gPaired;

template <typename F>
double millisecondsOf(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Preferences OK through the repaint, the window opened before it untimed.
double timedPreferencesOk(Calendar& c)
{
    app()._FileTibbetPrefs_Action();
    OptionWin* window = OptionWin::existing();
    const double ms = millisecondsOf([&] {
        window->OkButton_Action();
        gridView(*c.window)->repaint();
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_PairedRounds(benchmark::State& state)
{
    Calendar& c = calendar();
    BareRelabel bare(gridView(*c.window)->size());
    Sweep sweep{Qt::Key_Right, Qt::Key_Left};
    showMonth(c, 1, kFirstYear);
    std::size_t first = 0;
    for (auto _ : state) {
        PairedRound r;
        for (std::size_t i = 0; i < 4; ++i) {
            switch ((first + i) % 4) {
            case 0:
                r.step = millisecondsOf([&] { sweepOnce(c, sweep); });
                break;
            case 1:
                r.relabel = millisecondsOf([&] { bare.relabel(); });
                break;
            case 2:
                r.preferencesOk = timedPreferencesOk(c);
                break;
            default:
                editFirstDay(c);
                r.editedStep = millisecondsOf([&] { sweepOnce(c, sweep); });
                break;
            }
        }
        first = (first + 1) % 4;
        gPaired.push_back(r);
        state.SetIterationTime(r.step / 1000);
    }
}

// An ordinary step against the bare relabel: 0.53 to 0.57 x over runs idle and under load
// (intervals within 0.50 to 0.58); 5 ms more on every paint of the grid gave 3.96 and 5.11 x:
// FAIL.
constexpr double kStepBar = 1.0;
// Preferences OK against the edited step of its round, which also saves, loads, lays out and
// repaints the month: 0.89 to 0.99 x over runs idle and under load (intervals within 0.88 to
// 1.13); 1 ms more in Preferences OK gave 1.45 x (1.43 to 1.47): FAIL. Redrawing the month
// twice adds 0.1 to 0.2 ms and passes.
constexpr double kPreferencesOkBar = 1.25;
// One 60 Hz frame: Preferences OK should stay within it on a quiet machine. Milliseconds alone
// are no verdict on a shared machine, where the ratio above is.
constexpr double kFrameMs = 1000.0 / 60;

void printPairedRounds()
{
    if (gPaired.empty())
        return;
    std::vector<double> step, relabel, prefs, edited, stepRatio, prefsRatio;
    for (const PairedRound& r : gPaired) {
        step.push_back(r.step);
        relabel.push_back(r.relabel);
        prefs.push_back(r.preferencesOk);
        edited.push_back(r.editedStep);
        stepRatio.push_back(r.step / r.relabel);
        prefsRatio.push_back(r.preferencesOk / r.editedStep);
    }
    std::printf("\nsteps and Preferences OK against floors of the same rounds: %zu rounds, one of each in turn "
                "(medians)\n"
                "  month step %.2f ms, bare relabel of 42 cells %.2f ms, edited month step %.2f ms,\n"
                "  Preferences OK %.2f ms (one 60 Hz frame: %.1f ms; %s on this run)\n"
                "  verdicts on the rounds' medians (the spread: 95 %% confidence interval of the median)\n"
                "    month step against the bare relabel       %s\n"
                "    Preferences OK against the edited step    %s\n",
                gPaired.size(), median(step), median(relabel), median(edited), median(prefs), kFrameMs,
                median(prefs) <= kFrameMs ? "within it" : "beyond it",
                verdictOn(stepRatio, kStepBar, "%.2f x").c_str(),
                verdictOn(prefsRatio, kPreferencesOkBar, "%.2f x").c_str());
}

// --- one save into an empty folder and into a folder of 10,000 files ---

// Three folders of each kind: where the file system places a folder can make every save into it
// slower, whatever writes the file, and the middle one of three is not decided by one such
// folder. A cost of ours that grew with the folder would show in all three.
constexpr int kFoldersOfAKind = 3;

struct FolderSaves {
    // Seconds by folder, empty and full ones taking turns; one figure a round each.
    std::vector<std::vector<double>> seconds = std::vector<std::vector<double>>(2 * kFoldersOfAKind);
    // The first save of the run into each folder, which looks for leftovers there.
    std::vector<double> first = std::vector<double>(2 * kFoldersOfAKind, -1);
    bool failed = false;
};

FolderSaves gFolderSaves;

double secondsOfSave(const FolderItem& file, const std::string& bytes, benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    if (!file.writeAll(bytes) && !gFolderSaves.failed) {
        gFolderSaves.failed = true;
        state.SkipWithError("the save failed");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool isFull(std::size_t folder) { return folder % 2 == 1; }

// A round saves the 10 KB month once into each folder, starting with another folder each
// round; the iteration's time is the round's.
void BM_SafeSave10KBByFolderSize(benchmark::State& state)
{
    const QByteArray base = qgetenv("TIBBET_BENCH_DIR");
    const QTemporaryDir dir((base.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(base)) + "/tibbet-bench-XXXXXX");
    const std::filesystem::path root = dir.path().toStdString();
    std::vector<FolderItem> files;
    for (std::size_t k = 0; k < 2 * kFoldersOfAKind; ++k) {
        const std::filesystem::path folder = root / ((isFull(k) ? "10000 files " : "empty ") + std::to_string(k / 2));
        std::filesystem::create_directories(folder);
        for (int n = 0; isFull(k) && n < 10000; ++n)
            std::ofstream(folder / ("Note " + std::to_string(n) + ".txt")) << "note " << n;
        files.push_back(FolderItem(folder).child("Save bench.tib"));
    }
    ::sync(); // the new entries reach the disk before anything is timed
    const std::string bytes = monthBytes(kLongYear, 1, kEntryBytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    FolderSaves& s = gFolderSaves;
    for (std::size_t k = 0; k < files.size(); ++k)
        s.first[k] = secondsOfSave(files[k], bytes, state);
    std::size_t start = 0;
    for (auto _ : state) {
        double round = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::size_t k = (start + i) % files.size();
            const double seconds = secondsOfSave(files[k], bytes, state);
            s.seconds[k].push_back(seconds);
            round += seconds;
        }
        start = (start + 1) % files.size();
        state.SetIterationTime(round);
    }
}

void printFolderSaves()
{
    const FolderSaves& s = gFolderSaves;
    if (s.failed) {
        std::printf("\none 10 KB save by folder size: a save failed, nothing measured  FAIL\n");
        return;
    }
    if (s.seconds[0].empty())
        return;
    // The middle folder of each kind, by its median save; its first save beside it.
    const auto middle = [&s](bool full) {
        std::vector<std::pair<double, double>> folders;
        for (std::size_t k = 0; k < s.seconds.size(); ++k) {
            if (isFull(k) == full)
                folders.emplace_back(median(s.seconds[k]) * 1000, s.first[k] * 1000);
        }
        std::sort(folders.begin(), folders.end());
        return folders[folders.size() / 2];
    };
    const auto [empty, firstEmpty] = middle(false);
    const auto [full, firstFull] = middle(true);
    // The verdict round by round: the middle save into the full folders over that into the
    // empty ones, all six in the same round.
    std::vector<double> ratios;
    for (std::size_t r = 0; r < s.seconds[0].size(); ++r) {
        std::vector<double> kind[2];
        for (std::size_t k = 0; k < s.seconds.size(); ++k)
            kind[isFull(k)].push_back(s.seconds[k][r]);
        ratios.push_back(median(kind[1]) / median(kind[0]));
    }
    std::printf("\none 10 KB save, into empty folders and folders of 10,000 files, %d of each, in turn: %zu rounds\n"
                "(the median save of the middle folder of each kind, and that folder's first save of the run)\n"
                "  into an empty folder         %8.3f ms   (the first of the run %.3f ms)\n"
                "  into a folder of 10,000 files %7.3f ms   (the first of the run %.3f ms)\n"
                "  10,000 files / empty, round by round: %s\n",
                kFoldersOfAKind, s.seconds[0].size(), empty, firstEmpty, full, firstFull,
                verdictOn(ratios, 1.2, "%.2f x").c_str());
}

// --- steps in fresh processes ---

const char* const kFreshStep = "--fresh-step=";

// What one fresh process measured, in microseconds.
struct FreshStep {
    double firstVisit = -1; // the first step back into January
    double laterVisit = -1; // the same step again, after a step away
    double firstTouch = -1; // writing the long month's bytes into memory new to the process
};

// The microseconds of one step with the key through the repaint it asks for.
double timedStep(Calendar& c, Qt::Key key)
{
    const auto start = std::chrono::steady_clock::now();
    stepThroughPaint(c, key);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Writing as many bytes as the long month's file holds into memory new to this process: what
// the first touch of the memory the month's texts take costs, the floor of a first visit.
double firstTouchOfLongMonth(const FolderItem& folder)
{
    const double seconds = firstTouchSeconds(std::filesystem::file_size(monthFile(folder, kLongYear, 1).path()));
    return seconds < 0 ? -1 : seconds * 1e6;
}

// In a new process on the calendar in `home`, with the program's own allocator settings: shows
// February of `year`, steps back into January, away and back again, and prints the two steps
// back and, for the long month's year, the first-touch floor (-1 for the others).
int freshStep(int argc, char** argv, int year, const std::string& home)
{
    keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
    QApplication qapp(argc, argv);
    installServices(std::make_unique<NoDialogs>());
    startBenchCalendar("Bench", year, 2);
    Calendar c;
    openWindow(c);
    FreshStep step;
    step.firstVisit = timedStep(c, Qt::Key_Left);
    stepThroughPaint(c, Qt::Key_Right);
    step.laterVisit = timedStep(c, Qt::Key_Left);
    if (year == kLongYear)
        step.firstTouch = firstTouchOfLongMonth(*userFolder("Bench"));
    std::printf("%.1f %.1f %.1f\n", step.firstVisit, step.laterVisit, step.firstTouch);
    delete c.window;
    return 0;
}

// What a fresh process reports; negative figures when it failed.
FreshStep runFreshStep(int year)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kFreshStep) + QString::number(year), calendar().home->path()});
    FreshStep step;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return step;
    std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf %lf", &step.firstVisit, &step.laterVisit,
                &step.firstTouch);
    return step;
}

struct FreshRounds {
    std::vector<FreshStep> ordinary;
    std::vector<FreshStep> longMonth;
};

FreshRounds gFresh;

// One round steps back into an ordinary January and into the long one, each in a new process.
void BM_FreshStepBack(benchmark::State& state)
{
    calendar(); // the calendar's files, written once
    for (auto _ : state) {
        // Each goes first in every second round.
        const bool longFirst = gFresh.longMonth.size() % 2 == 1;
        const FreshStep before = runFreshStep(longFirst ? kLongYear : kLastYear);
        const FreshStep after = runFreshStep(longFirst ? kLastYear : kLongYear);
        const FreshStep& ordinary = longFirst ? after : before;
        const FreshStep& longMonth = longFirst ? before : after;
        if (ordinary.laterVisit < 0 || longMonth.laterVisit < 0 || longMonth.firstTouch < 0) {
            couldNotMeasure(state, "a fresh process did not report its steps");
            return;
        }
        gFresh.ordinary.push_back(ordinary);
        gFresh.longMonth.push_back(longMonth);
        state.SetIterationTime(longMonth.firstVisit / 1e6);
    }
}

// The median of f over the rounds, in milliseconds.
template <typename F>
double roundsMedian(F f)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < gFresh.longMonth.size(); ++i)
        v.push_back(f(gFresh.ordinary[i], gFresh.longMonth[i]) / 1000);
    return median(v);
}

// What a first visit to the long month costs beyond a later one, counted in floors (the first
// touch of the long month's bytes, which the same process takes): the first visit's own work is
// touching the memory the texts take, about one floor: 0.95 to 1.02 over runs idle and under
// load (intervals within 0.85 to 1.12). One more copy of the month's texts as it is read gave
// 1.94 (1.93 to 1.96): FAIL.
constexpr double kFirstVisitBar = 1.50;

void printFreshSteps()
{
    if (gFresh.longMonth.empty())
        return;
    const double first = roundsMedian([](const FreshStep& o, const FreshStep& l) { return l.firstVisit - o.firstVisit; });
    const double later = roundsMedian([](const FreshStep& o, const FreshStep& l) { return l.laterVisit - o.laterVisit; });
    std::vector<double> inFloors;
    for (std::size_t i = 0; i < gFresh.longMonth.size(); ++i) {
        const FreshStep& o = gFresh.ordinary[i];
        const FreshStep& l = gFresh.longMonth[i];
        inFloors.push_back((l.firstVisit - o.firstVisit - (l.laterVisit - o.laterVisit)) / l.firstTouch);
    }
    std::printf(
        "\nstep back, key to repaint, in fresh processes: %zu rounds of one process each way (medians)\n"
        "                          first visit   later visit\n"
        "  into an ordinary month  %8.2f ms   %8.2f ms\n"
        "  into the long month     %8.2f ms   %8.2f ms\n"
        "  floor: writing the long month's 3.17 MB into memory new to the process %.2f ms\n"
        "  long month over the ordinary step: first visit %+.2f ms, later visit %+.2f ms\n"
        "  verdict on the rounds' median (the spread: 95 %% confidence interval of the median)\n"
        "    first visit beyond a later one, in floors %s\n",
        gFresh.longMonth.size(), roundsMedian([](const FreshStep& o, const FreshStep&) { return o.firstVisit; }),
        roundsMedian([](const FreshStep& o, const FreshStep&) { return o.laterVisit; }),
        roundsMedian([](const FreshStep&, const FreshStep& l) { return l.firstVisit; }),
        roundsMedian([](const FreshStep&, const FreshStep& l) { return l.laterVisit; }),
        roundsMedian([](const FreshStep&, const FreshStep& l) { return l.firstTouch; }), first, later,
        verdictOn(inFloors, kFirstVisitBar, "%.2f floors").c_str());
}

// One step per repetition, so the median reported is the median of single steps.
void perStep(benchmark::internal::Benchmark* b, int repetitions)
{
    b->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_YearStep_UpDown)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_EditedYearStep_UpDown)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_SafeSave10KB)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_RepaintAlone)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_LayoutAlone)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_MonthStep_RightLeft)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_PreferencesOk)->Apply([](auto* b) { perStep(b, 400); });
BENCHMARK(BM_LongMonthStepAway)->Apply([](auto* b) { perStep(b, 60); });
BENCHMARK(BM_EditedLongMonthStepAway)->Apply([](auto* b) { perStep(b, 60); });
BENCHMARK(BM_LongMonthStepBack)->Apply([](auto* b) { perStep(b, 60); });
BENCHMARK(BM_SafeSaveLongMonth)->Apply([](auto* b) { perStep(b, 60); });
BENCHMARK(BM_SafeSave10KBByFolderSize)
    ->Name("SafeSave10KB/empty_folders_and_10000_files")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

BENCHMARK(BM_PairedRounds)
    ->Name("MonthStep/paired_rounds")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

BENCHMARK(BM_FreshStepBack)->Name("StepBack/fresh_processes")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(31);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strncmp(argv[1], kFreshStep, std::strlen(kFreshStep)) == 0)
        return freshStep(argc, argv, std::atoi(argv[1] + std::strlen(kFreshStep)), argv[2]);
    return runWindowBenchmarks(argc, argv, std::make_unique<NoDialogs>(), [] {
        delete calendar().window;
        printPairedRounds();
        printFreshSteps();
        printFolderSaves();
    });
}
