// Start-up time and peak memory: each iteration launches a program under the offscreen
// platform and waits for its first paint of the window ("TIBBET_FIRST_PAINT" on standard
// output). Tibbet opens a default calendar holding 120 month files; the baseline is a minimal
// Qt program showing 42 labels. Both are measured in the same run and compared at the end.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;

namespace {

struct Launch {
    double seconds = 0;
    long peakRssKb = 0;
    bool ok = false;
};

std::map<std::string, std::vector<Launch>> gResults;

fs::path makeHome(const std::string& name, bool withCalendar)
{
    const fs::path home = fs::temp_directory_path() / ("tibbet-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    fs::create_directories(home / "Documents");
    if (!withCalendar)
        return home;
    const fs::path calendar = home / "Documents" / "Tibbet" / "Default";
    fs::create_directories(calendar);
    std::ofstream(home / ".config" / "Tibbet Prefs.pref", std::ios::binary) << "#&%1#&%Default";
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const std::string reg = "\xC2\xAE";
    const std::string one(1, '\x01');
    const int thisYear = 1900 + [] {
        const std::time_t now = std::time(nullptr);
        return std::localtime(&now)->tm_year;
    }();
    // Ten years of months around today, each with an entry on every day.
    for (int k = 0; k < 120; ++k) {
        const int year = thisYear - 5 + k / 12;
        const int month = k % 12 + 1;
        std::string text = "Default" + reg + std::to_string(year) + reg + std::to_string(month) + reg + "3" + reg +
                           "30" + reg + one;
        for (int d = 1; d <= 30; ++d)
            text += std::to_string(d) + "\rNote for day " + std::to_string(d) + one + (d % 7 ? "false" : "true") +
                    one + (d % 7 ? "" : "255-0-0") + one;
        std::ofstream(calendar / (std::string(months[month - 1]) + " " + std::to_string(year) + ".tib"),
                      std::ios::binary)
            << text;
    }
    return home;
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
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(out[0]);
    result.peakRssKb = usage.ru_maxrss;
    return result;
}

void BM_StartUp(benchmark::State& state, const std::string& name, const std::string& binary, bool withCalendar)
{
    const fs::path home = makeHome(name, withCalendar);
    launchOnce(binary, home); // warm the caches before measuring
    for (auto _ : state) {
        const Launch l = launchOnce(binary, home);
        if (!l.ok) {
            state.SkipWithError("no first paint reported");
            break;
        }
        state.SetIterationTime(l.seconds);
        state.counters["peak_rss_kB"] = static_cast<double>(l.peakRssKb);
        gResults[name].push_back(l);
    }
    fs::remove_all(home);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void printComparison()
{
    const auto medians = [](const std::vector<Launch>& runs) {
        std::vector<double> t, m;
        for (const Launch& l : runs) {
            t.push_back(l.seconds);
            m.push_back(static_cast<double>(l.peakRssKb));
        }
        return std::pair{median(t), median(m)};
    };
    if (gResults["tibbet"].empty() || gResults["baseline"].empty())
        return;
    const auto [tTime, tMem] = medians(gResults["tibbet"]);
    const auto [bTime, bMem] = medians(gResults["baseline"]);
    const double timeRatio = tTime / bTime;
    const double memRatio = tMem / bMem;
    std::printf("\nstart-up to first paint (median of %zu launches each)\n", gResults["tibbet"].size());
    std::printf("  Tibbet    %8.1f ms  %8.0f kB peak RSS\n", tTime * 1000, tMem);
    std::printf("  baseline  %8.1f ms  %8.0f kB peak RSS\n", bTime * 1000, bMem);
    std::printf("  ratio     %8.2f x   %8.2f x          (bars: <= 1.50 x, <= 1.30 x)  %s\n", timeRatio, memRatio,
                timeRatio <= 1.5 && memRatio <= 1.3 ? "PASS" : "FAIL");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("StartUp/tibbet_default_calendar_120_months", BM_StartUp, "tibbet",
                                 TIBBET_BINARY, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("StartUp/baseline_42_labels", BM_StartUp, "baseline", BASELINE_BINARY, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15)
        ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printComparison();
    return 0;
}
