// A full disk, for real: the calendar's folder on a small tmpfs filled to the last byte. Saves
// of the month and of the preferences, and the exports written a piece at a time, fail, say
// so with the system's reason, and leave the old files whole; so does a file that cannot be
// moved aside on a tmpfs made read-only. Mounting
// needs root (as CI runs); elsewhere the test says why it skips, and the same failure paths
// are covered by the write-fault hook and the file-size limit in the framework's tests.

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <sys/mount.h>

#include <QCoreApplication>
#include <QTest>

#include "settings/html_profile_editor.h"
#include "support/hang_guard.h"
#include "support/small_disk.h"
#include "window/window_test.h"

namespace fs = std::filesystem;

namespace {

class FullDisk : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        mountPoint_ = dataFolderPath();
        disk_.emplace(mountPoint_, kDiskBytes);
    }

    void TearDown() override
    {
        while (CalWindow* w = app().existingCalWindow())
            delete w;
        prefsDisk_.reset();
        disk_.reset();
        WindowTest::TearDown();
    }

    // Puts the Preferences folder on a small disk of its own; why it could not be, or "".
    std::string mountPreferences()
    {
        prefsDisk_.emplace(preferencesPath(), kDiskBytes);
        return prefsDisk_->reason;
    }

    void fill() const { disk_->fill(); }

    static constexpr std::size_t kDiskBytes = 64 * 1024;
    fs::path mountPoint_;
    std::optional<SmallDisk> disk_;
    std::optional<SmallDisk> prefsDisk_;
};

} // namespace

TEST_F(FullDisk, SavesFailLoudlyAndKeepTheOldFiles)
{
    if (!disk_->reason.empty())
        GTEST_SKIP() << disk_->reason;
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
    disk_->makeRoom();
    EXPECT_TRUE(w.grid().autosave());
    EXPECT_NE(readFile(month).find("Dentist moved to"), std::string::npos);
}

// The saves of the other settings on a full disk end their messages with the system's reason.
TEST_F(FullDisk, SettingsSavesSayWhy)
{
    if (!disk_->reason.empty())
        GTEST_SKIP() << disk_->reason;
    ASSERT_EQ(mountPreferences(), "");
    CalWindow& w = openCalendar("Alice");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kHangGuardMs));
    app().html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    app().createDefaultHTMLOpts();
    fill();
    prefsDisk_->fill();
    const std::string full = std::strerror(ENOSPC);
    const struct {
        const char* name;
        std::function<void()> save;
        std::string message;
    } rows[] = {
        {"Page Setup OK",
         [] {
             fake().pageSetupAnswers.push_back(true);
             ASSERT_TRUE(menus::trigger(cmd::FilePageSetup));
         },
         "Unable to access file -->Tibbet Prefs.pref: " + full},
        {"HTML Options closed",
         [] {
             app()._FileHTMLOptions_Action();
             ASSERT_NE(HTMLcustom::existing(), nullptr);
             HTMLcustom::existing()->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         "Problem saving HTML preferences.  Error 2: " + full},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fake().messages.clear();
        row.save();
        EXPECT_EQ(fake().messages, std::vector<std::string>{row.message});
    }
    EXPECT_FALSE(fs::exists(preferencesPath() / "Tibbet Prefs.pref"));
    EXPECT_FALSE(fs::exists(mountPoint_ / "HTML_Options.txt"));
}

// A file that is kept beside before its place is written, and cannot be moved (its folder is
// read-only), is not written over; the user hears why it could not be moved.
TEST_F(FullDisk, AKeptBesideMoveThatFailsSaysWhy)
{
    if (!disk_->reason.empty())
        GTEST_SKIP() << disk_->reason;
    const fs::path prefs = mountPoint_ / "Alice" / "Alice Prefs.prf";
    const fs::path month = mountPoint_ / "Alice" / "January 2024.tib";
    writeFile(prefs, "These are not Tibbet's preferences.\n");
    writeFile(month, "garbage that is no month");
    ASSERT_EQ(::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    CalWindow& w = openCalendar("Alice"); // January 2024
    const std::string why = std::strerror(EROFS);

    fake().messages.clear();
    EXPECT_FALSE(app().savePrefs());
    EXPECT_EQ(fake().messages, std::vector<std::string>{"\"" + prefs.string() +
                                                        "\" could not be moved aside, so nothing is saved in its "
                                                        "place: " + why + "."});
    fake().messages.clear();
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 1)].Text = "2\rDentist";
    EXPECT_FALSE(w.grid().autosave());
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].ends_with("\"" + month.string() +
                                             "\" could not be moved aside, so it is not written over: " + why + "."))
        << fake().messages[0];
    EXPECT_EQ(readFile(prefs), "These are not Tibbet's preferences.\n");
    EXPECT_EQ(readFile(month), "garbage that is no month");
}

// A calendar with no preferences file, whose default one the full disk refuses, runs on what a
// new calendar starts with, not on empty preferences.
TEST_F(FullDisk, ACalendarWhoseDefaultFileCannotBeWrittenRunsOnANewCalendarsPreferences)
{
    if (!disk_->reason.empty())
        GTEST_SKIP() << disk_->reason;
    fs::create_directories(mountPoint_ / "Bob");
    fill();
    const CalWindow& w = openCalendar("Bob");
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("Error creating Preferences in ")) << fake().messages[0];
    const DisplayPrefs& prefs = app().prefs;
    EXPECT_EQ(prefs.currentFontSize, 10);
    EXPECT_EQ(w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate)].TextSize, 10);
    EXPECT_EQ(prefs.currentFont, "System");
    EXPECT_EQ(prefs.usersColors[0], "Red\x01" "255-0-0");
    EXPECT_EQ(prefs.usersColors[3], "Yellow\x01" "255-255-0");
}
