// A full disk, for real: the calendar's folder on a small tmpfs filled to the last byte. Saves
// of the month and of the preferences, and the exports written a piece at a time, fail, say
// so, and leave the old files whole. Mounting
// needs root (as CI runs); elsewhere the test says why it skips, and the same failure paths
// are covered by the write-fault hook and the file-size limit in the framework's tests.

#include <cerrno>
#include <cstring>
#include <fstream>

#include <sys/mount.h>

#include "window/window_test.h"

namespace fs = std::filesystem;

namespace {

class FullDisk : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        mountPoint_ = dataFolderPath();
        fs::create_directories(mountPoint_);
        if (::mount("tibbet-test", mountPoint_.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            reason_ = std::strerror(errno);
    }

    void TearDown() override
    {
        while (CalWindow* w = app().existingCalWindow())
            delete w;
        if (reason_.empty())
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
        WindowTest::TearDown();
    }

    // Writes a filler file until the file system refuses another byte.
    void fill() const
    {
        std::ofstream out(mountPoint_ / "filler", std::ios::binary);
        const std::string block(512, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
        std::ofstream last(mountPoint_ / "filler 2", std::ios::binary);
        while (last.put('f') && last.flush()) {
        }
    }

    fs::path mountPoint_;
    std::string reason_;
};

} // namespace

TEST_F(FullDisk, SavesFailLoudlyAndKeepTheOldFiles)
{
    if (!reason_.empty())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << reason_ << "); run as root to test a real full disk";
    CalWindow& w = openCalendar("Alice"); // January 2024
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 1)].Text = "2\rDentist";
    ASSERT_TRUE(w.grid().autosave());
    ASSERT_TRUE(app().savePrefs());
    const fs::path month = dataFolderPath() / "Alice" / "January 2024.tib";
    const std::string oldMonth = readFile(month);
    const std::string oldPrefs = readFile(prefsPath("Alice"));
    ASSERT_FALSE(oldPrefs.empty());
    const fs::path text = mountPoint_ / "January 2024.txt";
    const fs::path page = mountPoint_ / "January_2024.html";
    writeFile(text, "an earlier export");
    writeFile(page, "an earlier page");

    fill();
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 1)].Text =
        "2\rDentist moved to " + std::string(3000, 'x');
    app().prefs.currentFontSize = 15;
    EXPECT_FALSE(w.grid().autosave());
    EXPECT_FALSE(app().savePrefs());
    fake().saveAnswers.push_back(text.string());
    exportMonthsAsText(w.grid(), 1, "2024", 1);
    fake().saveAnswers.push_back(page.string());
    exportHTML(w, false, "");

    const std::string full = std::strerror(ENOSPC);
    ASSERT_EQ(fake().messages.size(), 4u);
    EXPECT_TRUE(fake().messages[0].starts_with("January 2024 could not be saved.")) << fake().messages[0];
    EXPECT_NE(fake().messages[0].find(full), std::string::npos) << fake().messages[0];
    EXPECT_EQ(fake().messages[1], "Unable to access file -->Alice Prefs.prf: " + full);
    EXPECT_EQ(fake().messages[2], "Unable to access file -->January 2024.txt: " + full);
    EXPECT_EQ(fake().messages[3], "The page could not be saved as \"January_2024.html\". " + full);
    EXPECT_EQ(readFile(month), oldMonth);
    EXPECT_EQ(readFile(prefsPath("Alice")), oldPrefs);
    EXPECT_EQ(readFile(text), "an earlier export");
    EXPECT_EQ(readFile(page), "an earlier page");
    // No temporary file is left beside the exports.
    for (const auto& e : fs::directory_iterator(mountPoint_)) {
        const std::string name = e.path().filename().string();
        for (const std::string exported : {"January 2024.txt", "January_2024.html"})
            EXPECT_TRUE(name.find(exported) == std::string::npos || name == exported) << name;
    }
    // The month stays on screen with its change, for a save once there is room.
    EXPECT_EQ(app().calendar.date->month, 1);
    fs::remove(mountPoint_ / "filler");
    EXPECT_TRUE(w.grid().autosave());
    EXPECT_NE(readFile(month).find("Dentist moved to"), std::string::npos);
}
