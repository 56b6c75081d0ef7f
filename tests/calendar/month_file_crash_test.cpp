// A save killed at any moment leaves the month file whole: either what it held before or
// what was being written, never a mix or a cut. The saves alternate between the two forms of
// the safe write, the bytes whole and the bytes handed over a piece at a time.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calendar/month_file.h"
#include "framework/folder_item.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

std::string bigMonth(const std::string& entry)
{
    MonthFile::Month m{"Alice", 2009, 3, 1, 31, {}};
    for (int d = 1; d <= 31; ++d) {
        std::string text = std::to_string(d) + "\r";
        for (int line = 0; line < 200; ++line)
            text += entry + " " + std::to_string(line) + "\r";
        m.days.push_back({text, d % 3 == 0, d % 3 == 0 ? "255-0-0" : ""});
    }
    return MonthFile::encode(m);
}

bool writeInPieces(const FolderItem& file, const std::string& bytes)
{
    return file.writeInPieces([&bytes](ByteSink& out) {
        for (std::size_t at = 0; at < bytes.size(); at += 5000)
            out.append(std::string_view(bytes).substr(at, 5000));
    });
}

class MonthFileCrash : public TempHome {};

} // namespace

TEST_F(MonthFileCrash, KilledSaveLeavesOldOrNewContentWhole)
{
    const std::string before = bigMonth("dentist && lunch \xC2\xAE");
    const std::string after = bigMonth("moved to Friday");
    ASSERT_NE(before.size(), after.size());
    const fs::path folder = dataFolderPath() / "Alice";
    fs::create_directories(folder);
    const FolderItem file(folder / "March 2009.tib");
    ASSERT_TRUE(file.writeAll(before));

    std::mt19937 rng(42);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    int sawBefore = 0, sawAfter = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    // At least 20 kills whatever the machine's load; more while time allows.
    while (rounds < 200 && (rounds < 20 || std::chrono::steady_clock::now() < deadline)) {
        ++rounds;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternate the two contents until killed; a failed write ends the child visibly.
            for (;;) {
                if (!file.writeAll(after) || !writeInPieces(file, before))
                    _exit(3);
            }
        }
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        const auto content = file.readAll();
        ASSERT_TRUE(content) << "round " << rounds;
        if (*content == before)
            ++sawBefore;
        else if (*content == after)
            ++sawAfter;
        else
            FAIL() << "round " << rounds << ": the month file holds " << content->size() << " bytes of neither";
    }
    RecordProperty("rounds", rounds);
    RecordProperty("old", sawBefore);
    RecordProperty("new", sawAfter);
}
