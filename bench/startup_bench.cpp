// Start-up time and peak memory: each launch starts a program under the offscreen platform and
// waits for its first paint of the window ("TIBBET_FIRST_PAINT" on standard output). Tibbet
// opens a default calendar holding 120 month files, each with an entry on every day of its
// month, once with ordinary entries in the month it shows and once with entries of 100 KB
// there; the baseline is a minimal Qt program showing 42 labels, and the bare window the same
// program loading the Qt libraries Tibbet loads (printing and the local socket), which cost a
// start-up about 0.1 x the baseline before any code of ours runs. A round launches each of them
// once, in turn, so drift on a shared machine moves all alike. A launch warms or loads the
// machine for the next one, so the order changes from round to round: over 4 rounds of 4
// programs, or 6 of 6, each program goes first equally often and follows each other one
// equally often. The figures are medians of the per-round ratios and differences.
//
// The bars judge what is ours: Tibbet's time and memory against the bare window, and what the
// long entries add, in floors and in reads of the month's file (the bytes the process read,
// from /proc). Each is judged round by round on launches of the same round, with the spread of
// the run (bench_verdict.h): a FAIL means start-up grew, and a run too noisy to tell says
// UNSURE rather than passing. The figures beside each bar are runs on a shared 8-core virtual
// machine, idle and under load.
//
// A month's texts take memory the process has not touched before, and on a virtual machine a
// page's first touch can cost far more than reading the file: each round also times writing
// the long month's bytes into memory new to a fresh process, the floor under what those
// entries add to a start-up; their bar counts what they add in that round's floors.
//
// TIBBET_BENCH_COMPARE may name a second Tibbet binary (another build made with
// -DTIBBET_BENCH=ON, which alone reports its first paint) to launch in the same rounds and report
// beside this one.
//
// A launch with no first paint (a message before the window, a program that did not start)
// measured nothing: the run then prints why and no figures, and exits non-zero. The homes are
// removed however the run ends.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench_median.h"
#include "bench_report.h"
#include "bench_verdict.h"
#include "first_touch.h"

namespace fs = std::filesystem;

namespace {

struct Launch {
    double seconds = 0;
    long peakRssKb = 0;
    long long bytesRead = -1; // by read calls, up to the first paint
    bool ok = false;
};

enum class Home { Empty, Ordinary, LongEntries };

// The days of a month, by the Gregorian calendar: the program takes a month file with fewer
// days than its month has as one cut short, and says so before its first paint.
int daysIn(int year, int month)
{
    using namespace std::chrono;
    const year_month_day_last last_day = std::chrono::year(year) / static_cast<unsigned>(month) / last;
    return static_cast<int>(unsigned(last_day.day()));
}

// The cell of day 1, the week from Sunday (1 a Sunday).
int startCell(int year, int month)
{
    using namespace std::chrono;
    const sys_days first = std::chrono::year(year) / static_cast<unsigned>(month) / 1;
    return static_cast<int>(weekday(first).c_encoding()) + 1;
}

fs::path homePath(const std::string& name)
{
    return fs::temp_directory_path() / ("tibbet-bench-" + std::to_string(getpid()) + "-" + name);
}

// The homes of a run, removed when it ends, whichever way it ends.
struct Homes {
    std::vector<fs::path> paths;
    ~Homes()
    {
        for (const fs::path& home : paths) {
            std::error_code ec;
            fs::remove_all(home, ec);
        }
    }
};

void makeHome(const fs::path& home, Home kind)
{
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    fs::create_directories(home / "Documents");
    if (kind == Home::Empty)
        return;
    const fs::path calendar = home / "Documents" / "Tibbet" / "Default";
    fs::create_directories(calendar);
    std::ofstream(home / ".config" / "Tibbet Prefs.pref", std::ios::binary) << "#&%1#&%Default";
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const std::string reg = "\xC2\xAE";
    const std::string one(1, '\x01');
    const std::time_t now = std::time(nullptr);
    const int thisYear = 1900 + std::localtime(&now)->tm_year;
    const int thisMonth = 1 + std::localtime(&now)->tm_mon;
    // Ten years of months around today, each with an entry on every day.
    for (int k = 0; k < 120; ++k) {
        const int year = thisYear - 5 + k / 12;
        const int month = k % 12 + 1;
        const int days = daysIn(year, month);
        std::string text = "Default" + reg + std::to_string(year) + reg + std::to_string(month) + reg +
                           std::to_string(startCell(year, month)) + reg + std::to_string(days) + reg + one;
        const bool longEntries = kind == Home::LongEntries && year == thisYear && month == thisMonth;
        for (int d = 1; d <= days; ++d) {
            std::string note = "Note for day " + std::to_string(d);
            while (longEntries && note.size() < 100 * 1024)
                note += " lorem ipsum";
            if (longEntries)
                note.resize(100 * 1024);
            text += std::to_string(d) + "\r" + note + one + (d % 7 ? "false" : "true") + one + (d % 7 ? "" : "255-0-0") +
                    one;
        }
        std::ofstream(calendar / (std::string(months[month - 1]) + " " + std::to_string(year) + ".tib"),
                      std::ios::binary)
            << text;
    }
}

// The bytes process `pid` has read through read calls (its files, not the libraries it maps).
long long bytesReadBy(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(io, line);) {
        if (line.starts_with("rchar:"))
            return std::atoll(line.c_str() + 6);
    }
    return -1;
}

Launch launchOnce(const std::string& binary, const fs::path& home)
{
    Launch result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("TIBBET_BENCH_FIRST_PAINT", "1", 1);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buffer[256];
    pollfd p{out[0], POLLIN, 0};
    while (seen.find("TIBBET_FIRST_PAINT") == std::string::npos && poll(&p, 1, 20000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    const auto painted = std::chrono::steady_clock::now();
    result.ok = seen.find("TIBBET_FIRST_PAINT") != std::string::npos;
    result.seconds = std::chrono::duration<double>(painted - start).count();
    result.bytesRead = bytesReadBy(pid);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(out[0]);
    result.peakRssKb = usage.ru_maxrss;
    return result;
}

// The seconds a new process takes to write `bytes` bytes into a mapping new to it.
double firstTouchInFreshProcess(std::size_t bytes)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const double seconds = firstTouchSeconds(bytes);
        const ssize_t written = write(out[1], &seconds, sizeof seconds);
        _exit(seconds >= 0 && written == sizeof seconds ? 0 : 1);
    }
    close(out[1]);
    double seconds = -1;
    if (read(out[0], &seconds, sizeof seconds) != sizeof seconds)
        seconds = -1;
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return seconds;
}

// The size of the largest month file of the calendar in `home`.
std::size_t largestMonthFile(const fs::path& home)
{
    std::uintmax_t largest = 0;
    for (const auto& e : fs::directory_iterator(home / "Documents" / "Tibbet" / "Default"))
        largest = std::max(largest, e.file_size());
    return static_cast<std::size_t>(largest);
}

std::vector<double> gFirstTouch; // seconds, one per round
std::size_t gLongMonthBytes = 0;

// One program in one home, launched once per round.
struct Contender {
    std::string name;
    std::string binary;
    fs::path home;
    std::vector<Launch> launches;
};

std::vector<Contender> gContenders;

// The baseline and the bare window come first, then each Tibbet with ordinary entries and with
// long ones.
constexpr std::size_t kBaseline = 0;
constexpr std::size_t kBareWindow = 1;
constexpr std::size_t kFirstTibbet = 2;

// The order of the `n` programs in round `round`: a row of a balanced Latin square (0, 1, n-1,
// 2, n-2, ... rotated by the round; for an odd n, every second cycle of n rounds reversed).
std::vector<std::size_t> roundOrder(std::size_t n, std::size_t round)
{
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t base = k % 2 ? (k + 1) / 2 : (n - k / 2) % n;
        order.push_back((base + round) % n);
    }
    if (n % 2 && round / n % 2)
        std::reverse(order.begin(), order.end());
    return order;
}

// Why a launch measured nothing; empty when it measured.
std::string failureOf(const Contender& c, const Launch& l)
{
    if (!l.ok)
        return "no first paint reported by " + c.name + " (a message before its window, or it did not start)";
    if (l.peakRssKb <= 0)
        return "no peak memory of " + c.name;
    if (l.bytesRead < 0)
        return "no count of the bytes " + c.name + " read";
    return {};
}

void BM_StartUpRounds(benchmark::State& state)
{
    const std::string compare = std::getenv("TIBBET_BENCH_COMPARE") ? std::getenv("TIBBET_BENCH_COMPARE") : "";
    const fs::path empty = homePath("baseline");
    const fs::path ordinary = homePath("ordinary");
    const fs::path longEntries = homePath("long");
    const Homes homes{{empty, ordinary, longEntries}};
    try {
        makeHome(empty, Home::Empty);
        makeHome(ordinary, Home::Ordinary);
        makeHome(longEntries, Home::LongEntries);
    } catch (const fs::filesystem_error& e) {
        couldNotMeasure(state, std::string("the homes could not be made: ") + e.what());
        return;
    }
    gContenders = {{"baseline", BASELINE_BINARY, empty, {}},
                   {"bare window", BARE_WINDOW_BINARY, empty, {}},
                   {"tibbet", TIBBET_BINARY, ordinary, {}},
                   {"tibbet long entries", TIBBET_BINARY, longEntries, {}}};
    if (!compare.empty()) {
        gContenders.push_back({"compared", compare, ordinary, {}});
        gContenders.push_back({"compared long entries", compare, longEntries, {}});
    }
    // Warms the caches before measuring, and finds a program that cannot be measured at once.
    for (const Contender& c : gContenders) {
        if (const std::string failed = failureOf(c, launchOnce(c.binary, c.home)); !failed.empty()) {
            couldNotMeasure(state, failed);
            return;
        }
    }
    gLongMonthBytes = largestMonthFile(longEntries);
    std::size_t round = 0;
    for (auto _ : state) {
        const double firstTouch = firstTouchInFreshProcess(gLongMonthBytes);
        if (firstTouch < 0) {
            couldNotMeasure(state, "the floor of the long entries could not be taken");
            return;
        }
        gFirstTouch.push_back(firstTouch);
        for (const std::size_t k : roundOrder(gContenders.size(), round)) {
            Contender& c = gContenders[k];
            const Launch l = launchOnce(c.binary, c.home);
            if (const std::string failed = failureOf(c, l); !failed.empty()) {
                couldNotMeasure(state, failed);
                return;
            }
            c.launches.push_back(l);
        }
        state.SetIterationTime(gContenders[kFirstTibbet].launches.back().seconds);
        ++round;
    }
}

// f(launch of a, launch of b) round by round: the two launches of a pair ran in the same round.
template <typename F>
std::vector<double> perRound(const Contender& a, const Contender& b, F f)
{
    std::vector<double> v;
    for (std::size_t i = 0; i < a.launches.size() && i < b.launches.size(); ++i)
        v.push_back(f(a.launches[i], b.launches[i]));
    return v;
}

// The bars. Each is judged on the rounds' pairs with the spread of this run (bench_verdict.h);
// the figures beside them are runs of this build on a shared 8-core virtual machine.
// Time: 1.13 to 1.18 x the bare window over runs at load 5 to 30 (each run's interval within
// 1.01 to 1.29), where the 42-label baseline gave 1.21 to 1.27 x; under `stress -c 16` beside
// other builds the interval widened to 0.93 to 1.44 (UNSURE). 20 ms more at start-up gave
// 1.62 x (1.53 to 1.81): FAIL.
constexpr double kTimeBar = 1.30;
// Peak memory: 1.12 x the bare window in every run, within 0.3 %, loaded or not; the bar leaves
// 3 % (0.8 MB). 4 MB more kept at start-up gave 1.27 x: FAIL.
constexpr double kMemoryBar = 1.15;
// What the long entries add to a start-up, counted in floors (each round's first touch of the
// long month's bytes, which a busy machine slows as it slows the start-up): 1.10 to 1.27 floors
// at load 5 to 8 (intervals within 0.78 to 1.42), UNSURE under load (intervals as wide as -1.03
// to 2.49). The month read and decoded twice gave 1.72 and 1.83 (intervals 1.37 to 2.13):
// UNSURE, where the reads below FAIL.
constexpr double kLongEntriesFloorsBar = 1.60;
// The bytes the long entries add to what a start-up reads, counted in long month files: the
// month is read once (1.00 in every run, loaded or not); read twice, 2.00: FAIL.
constexpr double kLongEntriesReadsBar = 1.50;

void printComparison()
{
    if (gContenders.empty() || gContenders[kBaseline].launches.empty())
        return;
    const Contender& baseline = gContenders[kBaseline];
    const Contender& bare = gContenders[kBareWindow];
    std::printf("\nstart-up to first paint, %zu rounds, one launch of each in turn, the order balanced over "
                "the rounds (medians)\n",
                baseline.launches.size());
    for (const Contender& c : gContenders) {
        std::vector<double> t, m;
        for (const Launch& l : c.launches) {
            t.push_back(l.seconds * 1000);
            m.push_back(static_cast<double>(l.peakRssKb));
        }
        std::printf("  %-22s %8.1f ms  %8.0f kB peak RSS\n", c.name.c_str(), median(t), median(m));
    }
    const auto time = [](const Launch& a, const Launch& b) { return a.seconds / b.seconds; };
    const auto memory = [](const Launch& a, const Launch& b) {
        return static_cast<double>(a.peakRssKb) / static_cast<double>(b.peakRssKb);
    };
    const auto later = [](const Launch& a, const Launch& b) { return (a.seconds - b.seconds) * 1000; };
    std::printf("  bare window: time %.2f x baseline, peak memory %.2f x\n", median(perRound(bare, baseline, time)),
                median(perRound(bare, baseline, memory)));
    std::printf("  floor of the long entries: writing the long month's %.2f MB into memory new to a process, "
                "%.1f ms\n",
                static_cast<double>(gLongMonthBytes) / 1e6, median(gFirstTouch) * 1000);
    std::printf("  verdicts on the rounds' medians (the spread: 95 %% confidence interval of the median)\n");
    for (std::size_t i = kFirstTibbet; i + 1 < gContenders.size(); i += 2) {
        const Contender& ordinary = gContenders[i];
        const Contender& longEntries = gContenders[i + 1];
        // What the long entries add, round by round: in that round's floors, and in reads of the
        // long month's file.
        std::vector<double> inFloors, inReads;
        for (std::size_t r = 0; r < gFirstTouch.size() && r < longEntries.launches.size(); ++r) {
            const Launch& l = longEntries.launches[r];
            const Launch& o = ordinary.launches[r];
            inFloors.push_back(later(l, o) / (gFirstTouch[r] * 1000));
            inReads.push_back(static_cast<double>(l.bytesRead - o.bytesRead) / static_cast<double>(gLongMonthBytes));
        }
        std::printf("  %s: time %.2f x baseline, long entries %+.1f ms\n", ordinary.name.c_str(),
                    median(perRound(ordinary, baseline, time)), median(perRound(longEntries, ordinary, later)));
        std::printf("    time against the bare window     %s\n",
                    verdictOn(perRound(ordinary, bare, time), kTimeBar, "%.2f x").c_str());
        std::printf("    peak memory against the bare window %s\n",
                    verdictOn(perRound(ordinary, bare, memory), kMemoryBar, "%.3f x").c_str());
        std::printf("    long entries, in floors          %s\n",
                    verdictOn(inFloors, kLongEntriesFloorsBar, "%.2f floors").c_str());
        std::printf("    long entries, in month reads     %s\n",
                    verdictOn(inReads, kLongEntriesReadsBar, "%.2f reads").c_str());
    }
    if (gContenders.size() > kFirstTibbet + 2)
        std::printf("  tibbet against compared, pair by pair: time %.3f x, long entries %.3f x\n",
                    median(perRound(gContenders[kFirstTibbet], gContenders[kFirstTibbet + 2], time)),
                    median(perRound(gContenders[kFirstTibbet + 1], gContenders[kFirstTibbet + 3], time)));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("StartUp/interleaved_rounds", BM_StartUpRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(36); // whole cycles of the order of 4 programs and of 6
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!runEveryBenchmark())
        return 1; // no figures: what was measured before the failure is not a result
    printComparison();
    return 0;
}
