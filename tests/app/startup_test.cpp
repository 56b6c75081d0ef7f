// Start-up: the DataFolder, the files copied from beside the application, the global
// preferences and the first calendar.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/choose_user.h"
#include "support/fake_services.h"
#include "support/app_home.h"
#include "support/hang_guard.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;

class Startup : public AppHome {
protected:
    void useGlobalPrefs(const std::string& fixtureName)
    {
        writeFile(preferencesPath() / "Tibbet Prefs.pref", fixture("startup/" + fixtureName));
    }
};

TEST_F(Startup, FirstStartMakesTheDefaultCalendarAndShowsTheChooser)
{
    app().Event_Open();
    App& a = app();
    EXPECT_EQ(a.prefs.userStartOfWeek, 1);
    EXPECT_EQ(a.prefs.currentFontSize, 9);
    EXPECT_EQ(a.prefs.WeekDayHeaderFontSize[0], 12);
    EXPECT_EQ(a.prefs.WeekDayHeaderFontSize[6], 12);
    EXPECT_EQ(a.prefs.WeekDayHeaderFontSize[7], 0);
    EXPECT_FALSE(a.calendar.openDefaultUser);

    ChooseUser* chooser = ChooseUser::existing();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    ASSERT_EQ(chooser->userlist->count(), 1);
    EXPECT_EQ(chooser->userlist->item(0)->text(), "Default");
    EXPECT_EQ(app().existingCalWindow(), nullptr);

    // The default calendar's preferences file is the 29 default records, byte for byte.
    EXPECT_EQ(readFile(dataFolderPath() / "Default" / "Default Prefs"), fixture("prefs/default_user_prefs"));
    // No HTMLOptionsFile anywhere: one default profile under "1".
    ASSERT_EQ(a.html.HTMLOptDict->count(), 1u);
    EXPECT_EQ((*a.html.HTMLOptDict->find("1"))->name, "Default Profile");
    EXPECT_TRUE(fake().messages.empty());
}

TEST_F(Startup, MigratesUsersFolderFromBesideTheApplication)
{
    fs::copy(fixturePath("startup/Users"), appFolderPath() / "Users", fs::copy_options::recursive);
    app().Event_Open();
    EXPECT_TRUE(fs::is_regular_file(dataFolderPath() / "Alice" / "March 2009.tib"));
    EXPECT_FALSE(fs::exists(documents() / "Users"));
    ASSERT_NE(ChooseUser::existing(), nullptr);
    QListWidget* list = ChooseUser::existing()->userlist;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Alice");
    EXPECT_EQ(list->item(1)->text(), "Bob");
}

TEST_F(Startup, CopiesTextFilesOnlyWhenTheDataFolderHasNone)
{
    writeFile(appFolderPath() / "Translations.txt", fixture("startup/Translations.txt"));
    writeFile(appFolderPath() / "HTML_Options.txt", fixture("startup/HTML_Options.txt"));
    writeFile(dataFolderPath() / "HTML_Options.txt", "Kept\x05\r\n");
    app().Event_Open();
    EXPECT_EQ(readFile(dataFolderPath() / "Translations.txt"), fixture("startup/Translations.txt"));
    EXPECT_EQ(readFile(dataFolderPath() / "HTML_Options.txt"), "Kept\x05\r\n");

    const App& a = app();
    EXPECT_EQ(a.calendar.date->convertMonthToString(2), "F\xC3\xA9vrier");
    EXPECT_EQ(a.calendar.date->convertDayOfWeekToString(1), "Dimanche");
    ASSERT_EQ(a.html.HTMLOptDict->count(), 1u);
    EXPECT_EQ((*a.html.HTMLOptDict->find("0"))->name, "Kept");
    // Only text files in the DataFolder: no calendar, and no "Default" is made.
    EXPECT_EQ(ChooseUser::existing()->userlist->count(), 0);
    EXPECT_FALSE(fs::exists(dataFolderPath() / "Default"));
}

TEST_F(Startup, OpensTheDefaultCalendarFromGlobalPrefs)
{
    useGlobalPrefs("global_default_alice.pref");
    app().Event_Open();
    EXPECT_TRUE(app().calendar.openDefaultUser);
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_EQ(ChooseUser::existing(), nullptr);
    ASSERT_NE(app().existingCalWindow(), nullptr);
    EXPECT_TRUE(app().existingCalWindow()->isVisible());
    // The missing calendar folder is made with its ".prf" preferences file.
    EXPECT_EQ(readFile(dataFolderPath() / "Alice" / "Alice Prefs.prf"), fixture("prefs/default_user_prefs"));
}

TEST_F(Startup, GlobalPrefsThatOpenNoCalendar)
{
    // Each row names a folder that must not be made.
    struct Row { const char* file; bool legacyToo; fs::path madeFolder; };
    for (const Row& r : {Row{"global_no_default.pref", true, "etc"},
                         Row{"global_flag_no_name.pref", false, "etc"},
                         Row{"global_hostile_name.pref", false, "etc"},
                         Row{"global_control_name.pref", false, "Tibbet/Al\x01ice"}}) {
        SCOPED_TRACE(r.file);
        resetApp();
        useGlobalPrefs(r.file);
        if (r.legacyToo)
            writeFile(preferencesPath() / "Tibbet Prefs", fixture("startup/legacy_global_bob"));
        app().Event_Open();
        EXPECT_FALSE(app().calendar.openDefaultUser);
        EXPECT_TRUE(app().calendar.user.empty());
        ASSERT_NE(ChooseUser::existing(), nullptr);
        EXPECT_FALSE(fs::exists(documents() / r.madeFolder));
        delete ChooseUser::existing();
        fs::remove(preferencesPath() / "Tibbet Prefs");
    }
}

TEST_F(Startup, LegacyGlobalPrefsNameTheDefaultWhenThereIsNoGlobalPrefs)
{
    writeFile(preferencesPath() / "Tibbet Prefs", fixture("startup/legacy_global_bob"));
    app().Event_Open();
    EXPECT_EQ(app().calendar.user, "Bob");
    EXPECT_EQ(app().calendar.defaultUser, "Bob");
}

TEST_F(Startup, UnreadableTranslationsDoNotStopStartUp)
{
    // An item that exists but cannot be read as a file is passed over, and the user is told why.
    fs::create_directories(dataFolderPath() / "Translations.txt");
    fs::create_directories(dataFolderPath() / "HTML_Options.txt");
    app().Event_Open();
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Translations.txt could not be read (Is a directory), so its "
                                                        "names are not used and it is left as it is."});
    EXPECT_NE(ChooseUser::existing(), nullptr);
    EXPECT_EQ(app().calendar.date->convertMonthToString(1), "January");
    EXPECT_EQ(app().html.HTMLOptDict->count(), 0u);
    EXPECT_TRUE(app().html.HTMLOptionsUnreadable);
}

TEST_F(Startup, AnHTMLOptionsFileOverTheLimitIsNotLoaded)
{
    const std::string line = std::string(4093, 'P') + "\x05\r\n";
    std::string bytes;
    while (bytes.size() + line.size() <= kHTMLOptionsMaxBytes)
        bytes += line;
    writeFile(dataFolderPath() / "HTML_Options.txt", bytes);
    resetApp().Event_Open();
    EXPECT_EQ(app().html.HTMLOptDict->count(), bytes.size() / line.size());
    EXPECT_FALSE(app().html.HTMLOptionsUnreadable);
    delete ChooseUser::existing();

    writeFile(dataFolderPath() / "HTML_Options.txt", bytes + line);
    resetApp().Event_Open();
    EXPECT_EQ(app().html.HTMLOptDict->count(), 0u);
    EXPECT_TRUE(app().html.HTMLOptionsUnreadable);
}

TEST_F(Startup, ChooserOkWritesGlobalPrefsAndOpensTheCalendar)
{
    writeFile(preferencesPath() / "Tibbet Prefs.pref", "my-setup#&%");
    fs::create_directories(dataFolderPath() / "Alice");
    fs::create_directories(dataFolderPath() / "Zed");
    app().Event_Open();
    ChooseUser& chooser = *ChooseUser::existing();
    chooser.userlist->setCurrentRow(1);
    chooser.openAsDefaultUser->setChecked(true);
    chooser.OKButton_Action();
    EXPECT_EQ(readFile(preferencesPath() / "Tibbet Prefs.pref"), "my-setup#&%1#&%Zed");
    EXPECT_EQ(app().calendar.user, "Zed");
    ASSERT_NE(app().existingCalWindow(), nullptr);
    EXPECT_TRUE(app().existingCalWindow()->isVisible());
}

// An account that has never had a configuration folder: the first OK in the chooser makes it,
// private to the user (mode 0700, with any folder above it that is missing), and keeps the
// default calendar there. A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
TEST_F(Startup, TheFirstStartMakesTheConfigurationFolder)
{
    struct Row {
        const char* name;
        const char* xdgConfigHome; // nullptr: unset
        bool relative;             // the value as it is; else under the home
        const char* config;        // the folder used, under the home
    };
    const Row rows[] = {
        {"~/.config", nullptr, false, ".config"},
        {"XDG_CONFIG_HOME two folders deep", "settings/tibbet", false, "settings/tibbet"},
        {"a relative XDG_CONFIG_HOME", "settings/tibbet", true, ".config"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        fs::remove_all(preferencesPath());
        const fs::path config = home() / r.config;
        if (!r.xdgConfigHome)
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", r.relative ? QByteArray(r.xdgConfigHome)
                                                  : QByteArray::fromStdString((home() / r.xdgConfigHome).string()));
        app().Event_Open();
        ChooseUser& chooser = *ChooseUser::existing();
        chooser.userlist->setCurrentRow(0);
        QTest::mouseClick(chooser.openAsDefaultUser, Qt::LeftButton);
        ASSERT_TRUE(chooser.openAsDefaultUser->isChecked());
        QTest::mouseClick(chooser.OKButton, Qt::LeftButton);
        EXPECT_TRUE(fake().messages.empty()) << fake().messages.front();
        EXPECT_EQ(readFile(config / "Tibbet Prefs.pref"), "#&%1#&%Default");
        for (fs::path folder = config; folder != home(); folder = folder.parent_path())
            EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
        EXPECT_EQ(app().calendar.user, "Default");
        delete app().existingCalWindow();
    }
}

TEST_F(Startup, SaveTibbetPrefsLayout)
{
    App& a = app();
    struct Row { bool open; const char* defaultUser; const char* arg; const char* bytes; };
    for (const Row r : {Row{false, "Alice", "Bob", "S#&%"}, Row{true, "Alice", "Bob", "S#&%1#&%Bob"},
                        Row{true, "Alice", "", "S#&%1#&%Alice"}, Row{true, "", "", "S#&%1#&%"}}) {
        a.calendar.openDefaultUser = r.open;
        a.calendar.defaultUser = r.defaultUser;
        ASSERT_TRUE(a.saveTibbetPrefs("S", r.arg));
        EXPECT_EQ(readFile(preferencesPath() / "Tibbet Prefs.pref"), r.bytes);
        EXPECT_EQ(a.calendar.defaultUser, r.defaultUser);
    }
}

// A folder the program cannot use is named once, with the system's reason; the start goes on.
TEST_F(Startup, AnUnusableFolderIsToldOnceWithItsReason)
{
    struct Row {
        const char* name;
        bool readFault;     // the DataFolder cannot be listed
        fs::path (*broken)(const fs::path& data);
        const char* lead;
    };
    const Row rows[] = {
        {"unreadable data folder", true, [](const fs::path& data) { return data; }, "Tibbet cannot use its folder"},
        {"calendar folder that cannot be written", false, [](const fs::path& data) { return data / "Alice"; },
         "Error creating Preferences in"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        fake().messages.clear();
        useGlobalPrefs("global_default_alice.pref");
        fs::create_directories(dataFolderPath() / "Alice");
        const fs::path broken = row.broken(dataFolderPath());
        const auto inside = [broken](const fs::path& p) { return p == broken || p.parent_path() == broken ? EACCES : 0; };
        if (row.readFault)
            fileFaults::setReadFault(inside);
        fileFaults::setWriteFault(inside);
        app().Event_Open();
        EXPECT_EQ(fake().messages, std::vector<std::string>{std::string(row.lead) + " \"" + broken.string() +
                                                            "\": " + std::strerror(EACCES)});
        ASSERT_NE(app().existingCalWindow(), nullptr);
        EXPECT_EQ(app().calendar.user, "Alice");
        delete app().existingCalWindow();
    }
}

// A home whose name is not UTF-8 ("h\xe9me", in Latin-1) is used by its very bytes: the calendar
// stored there as the default opens, and no folder is made under the name Qt's text would give it.
TEST_F(Startup, AHomeWhoseNameIsNotUtf8IsFoundByItsBytes)
{
    const fs::path latin1Home = home() / "h\xe9me";
    writeFile(latin1Home / ".config" / "Tibbet Prefs.pref", fixture("startup/global_default_alice.pref"));
    fs::create_directories(latin1Home / "Documents" / "Tibbet" / "Alice");
    qputenv("HOME", QByteArray::fromStdString(latin1Home.string()));
    qunsetenv("XDG_CONFIG_HOME");

    app().Event_Open();
    EXPECT_EQ(ChooseUser::existing(), nullptr);
    ASSERT_NE(app().existingCalWindow(), nullptr);
    EXPECT_TRUE(app().existingCalWindow()->isVisible());
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_TRUE(fs::is_regular_file(latin1Home / "Documents" / "Tibbet" / "Alice" / "Alice Prefs.prf"));
    for (const fs::directory_entry& made : fs::recursive_directory_iterator(home()))
        EXPECT_EQ(made.path().string().find("\xef\xbf\xbd"), std::string::npos) << made.path();
    EXPECT_TRUE(fake().messages.empty()) << fake().messages.front();
}

// The program beside a Translations.txt in a folder whose name is not UTF-8: its first start
// finds the file there by the bytes of the folder's name and copies it into the new DataFolder.
TEST_F(Startup, TheApplicationFolderIsFoundByItsBytes)
{
    using namespace std::chrono_literals;
    const fs::path folder = home() / "pr\xf6gramme";
    fs::create_directories(folder);
    fs::copy_file(TIBBET_BINARY, folder / "tibbet");
    fs::copy_file(fixturePath("startup/Translations.txt"), folder / "Translations.txt");
    // Started by the bytes of its path, which QProcess's QString could not name.
    const std::string program = (folder / "tibbet").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // The first start either copies the file or, without it, makes the "Default" calendar.
    for (auto end = std::chrono::steady_clock::now() + kHangGuard; std::chrono::steady_clock::now() < end;) {
        if (fs::exists(dataFolderPath() / "Translations.txt") || fs::exists(dataFolderPath() / "Default"))
            break;
        std::this_thread::sleep_for(50ms);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(readFile(dataFolderPath() / "Translations.txt"), fixture("startup/Translations.txt"));
}
