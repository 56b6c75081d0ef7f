#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/application.h"
#include "app/choose_user.h"
#include "app/instance_link.h"
#include "calendar/month_file.h"
#include "editing/edit_date.h"
#include "support/app_home.h"
#include "support/fake_services.h"
#include "support/hang_guard.h"
#include "window/cal_window.h"

namespace fs = std::filesystem;

class InstanceLink : public AppHome {};

namespace {

// Runs the event loop until `done`; the bound only ends a test that would otherwise hang.
void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < kHangGuardMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Sends bytes as another program would. The server reads in this thread, so the bytes are
// carried over by this thread's event loop, not by a blocking wait.
void sendRaw(const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(instanceServerName()));
    ASSERT_TRUE(socket.waitForConnected(kHangGuardMs)) << "waited to connect to the server";
    socket.write(bytes);
    waitFor([&] { return socket.bytesToWrite() == 0 || socket.state() != QLocalSocket::ConnectedState; });
    socket.disconnectFromServer();
    waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; });
}

// The documents of a launch with these arguments.
std::vector<std::string> launchArguments(std::vector<std::string> args)
{
    args.insert(args.begin(), "tibbet");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return documentArguments(static_cast<int>(argv.size()), argv.data());
}

// Starts the program itself with `args`, as the desktop starts a second Tibbet: it hands them
// over to the server running in this process and ends.
void launchSecondTibbet(const std::vector<std::string>& args)
{
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    second.start(QStringLiteral(TIBBET_BINARY), arguments);
    const bool ended = second.waitForFinished(kHangGuardMs);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended) << "waited for the second Tibbet to hand over and end";
    EXPECT_EQ(second.exitCode(), 0);
}

// A month file of `user` with an entry on day 5.
std::string monthWithDay5(const std::string& user, int year, int month, const std::string& entry)
{
    CalendarClass date;
    date.year = year;
    date.month = month;
    MonthFile::Month m{user, year, month, 1, date.figureDaysInMonth(), {}};
    for (int d = 1; d <= m.daysInMonth; ++d)
        m.days.push_back({std::to_string(d) + (d == 5 ? "\r" + entry : "\n"), false, ""});
    return MonthFile::encode(m);
}

// Sets an environment variable until the end of the scope, then puts back what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const fs::path& value)
        : name_(name), was_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        qputenv(name, QByteArray::fromStdString(value.string()));
    }
    ~ScopedVariable()
    {
        if (was_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool was_;
    QByteArray before_;
};

} // namespace

TEST_F(InstanceLink, ASecondLaunchHandsItsDocumentsOver)
{
    const std::string a = (home() / "a.tib").string();
    const std::string b = (home() / "b c.tib").string();
    writeFile(a, "a");
    writeFile(b, "b");
    EXPECT_FALSE(handOverToRunningInstance({a}));
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&received](const std::vector<std::string>& docs) { received.push_back(docs); });
    ASSERT_TRUE(server.listening());
    // The socket lies in the user's own runtime folder.
    EXPECT_EQ(fs::path(instanceServerName()).parent_path(), runtimePath());
    ASSERT_TRUE(handOverToRunningInstance({a, b}));
    ASSERT_TRUE(handOverToRunningInstance({}));
    waitFor([&] { return received.size() >= 2; });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<std::string>{a, b}));
    EXPECT_TRUE(received[1].empty());

    // Anything else is dropped whole: too large, or random bytes.
    QByteArray random(1024 * 1024, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + i / 3) & 0xFF);
    sendRaw(QByteArray::fromStdString(a) + '\0' + QByteArray(kMaxInstanceMessage, 'x') + '\0');
    sendRaw(random);
    // A name that leads to no file, or to a folder, is taken, so that the user hears why it cannot
    // be opened.
    const QByteArray folder = QByteArray::fromStdString(home().string());
    sendRaw(QByteArray::fromStdString(a) + '\0' + "/no/such/file.tib" + '\0' + folder + '\0');
    ASSERT_TRUE(handOverToRunningInstance({b}));
    waitFor([&] { return received.size() >= 4; });
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2], (std::vector<std::string>{a, "/no/such/file.tib", home().string()}));
    EXPECT_EQ(received[3], std::vector<std::string>{b});
}

// One hand-over as large as a message may be: each file is opened once, however often it is
// named, and what could not be opened is told in one message.
TEST_F(InstanceLink, AHandOverOpensEachFileOnceAndTellsTheRestInOneMessage)
{
    fs::create_directories(dataFolderPath() / "Alice");
    app().Event_Open();
    const std::string month = (home() / "March 2009.tib").string();
    writeFile(month, fixture("month_files/march_2009_week_from_sunday.tib"));
    std::vector<std::string> notMonths;
    for (int i = 1; i <= 12; ++i) {
        notMonths.push_back((home() / ("notes " + std::to_string(i) + ".tib")).string());
        writeFile(notMonths.back(), "no month");
    }
    const auto told = [](const std::string& path) {
        return "\"" + fs::path(path).filename().string() + "\" is not a Tibbet month file.";
    };
    InstanceServer server(&receiveHandOver);
    ASSERT_TRUE(server.listening());

    // Two that are no month, then the month as often as the message holds, then the first again.
    QByteArray message = QByteArray::fromStdString(notMonths[0]) + '\0' + QByteArray::fromStdString(notMonths[1]) + '\0';
    const QByteArray again = QByteArray::fromStdString(notMonths[0]) + '\0';
    const QByteArray copy = QByteArray::fromStdString(month) + '\0';
    while (message.size() + copy.size() + again.size() <= kMaxInstanceMessage)
        message += copy;
    message += again;
    sendRaw(message);
    waitFor([] { return !fake().messages.empty(); });
    EXPECT_EQ(app().calendar.user, "Not@$*&\xE2\x80\xA2");
    EXPECT_EQ(fake().messages,
              (std::vector<std::string>{told(notMonths[0]) + "\n" + told(notMonths[1]),
                                        "This file has been opened in a protected state.  To go back to your "
                                        "original user choose Change User from under the File menu"}));

    // However many could not be opened, the one message names ten and counts the rest.
    fake().messages.clear();
    ASSERT_TRUE(handOverToRunningInstance(notMonths));
    waitFor([] { return !fake().messages.empty(); });
    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += told(notMonths[static_cast<std::size_t>(i)]) + "\n";
    EXPECT_EQ(fake().messages, std::vector<std::string>{expected + "...and 2 more."});
}

// The DataFolder is locked whether or not the lock file can be made in it (root may write a
// folder of mode 555 but here the lock's name is taken by a folder); only a DataFolder that is
// not there at all gives no lock.
TEST_F(InstanceLink, TheDataFolderIsLockedEvenWhereNoLockFileCanBeMade)
{
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool locked;
    } rows[] = {
        {"lock file", [](const fs::path&) {}, true},
        {"no lock file can be made", [](const fs::path& folder) { fs::create_directory(folder / kDataFolderLockName); },
         true},
        {"no DataFolder", [](const fs::path& folder) { fs::remove_all(folder); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dataFolderPath());
        fs::create_directories(dataFolderPath());
        row.prepare(dataFolderPath());
        DataFolderLock first = lockDataFolder();
        EXPECT_FALSE(first.heldByAnother);
        EXPECT_EQ(first.held(), row.locked);
        DataFolderLock second = lockDataFolder();
        EXPECT_EQ(second.heldByAnother, row.locked);
        EXPECT_FALSE(second.held());
        first.release();
        EXPECT_EQ(lockDataFolder().held(), row.locked);
    }
}

TEST(InstanceMessage, OnlyAListOfAbsolutePathsIsTaken)
{
    using Paths = std::optional<std::vector<std::string>>;
    const std::pair<QByteArray, Paths> rows[] = {
        {QByteArray("/a.tib\0/b c.tib\0", 16), std::vector<std::string>{"/a.tib", "/b c.tib"}},
        {QByteArray(1, '\0'), std::vector<std::string>{}},
        {QByteArray(), std::nullopt},
        {QByteArray("/a.tib"), std::nullopt},             // cut short
        {QByteArray("a.tib\0", 6), std::nullopt},         // relative
        {QByteArray("/a.tib\0\0", 8), std::nullopt},      // an empty piece
        {QByteArray("/") + QByteArray(kMaxInstanceMessage, 'x') + '\0', std::nullopt},
    };
    for (const auto& [message, expected] : rows)
        EXPECT_EQ(parseInstanceMessage(message), expected) << message.left(40).toStdString();
}

// Only a folder of this user's that nobody else may enter holds the socket; another one in
// XDG_RUNTIME_DIR is passed over for the user's own folder in the temporary folder.
TEST_F(InstanceLink, TheSocketFolderIsTheUsersAlone)
{
    const fs::path own = home() / "own";
    const fs::path open = home() / "open";
    const fs::path link = home() / "link";
    fs::create_directories(own);
    fs::create_directories(open);
    fs::permissions(own, fs::perms::owner_all);
    fs::permissions(open, fs::perms::all);
    fs::create_directory_symlink(own, link);
    EXPECT_TRUE(isPrivateFolder(own.string()));
    EXPECT_FALSE(isPrivateFolder(open.string()));
    EXPECT_FALSE(isPrivateFolder(link.string()));
    EXPECT_FALSE(isPrivateFolder((home() / "missing").string()));
    if (geteuid() == 0) {
        const fs::path others = home() / "others";
        fs::create_directories(others);
        fs::permissions(others, fs::perms::owner_all);
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(isPrivateFolder(others.string()));
    }

    // Room below it for "tibbet-UID" and the program's socket in that.
    const auto shortDir = shortPrivateFolder(qsizetype(("/tibbet-" + std::to_string(geteuid())).size()) + 32);
    ASSERT_TRUE(shortDir->isValid());
    const fs::path tmp = shortDir->path().toStdString();
    const ScopedVariable tmpDir("TMPDIR", tmp);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(open.string()));
    const fs::path fallback = tmp / ("tibbet-" + std::to_string(geteuid()));
    EXPECT_EQ(fs::path(instanceSocketFolder()), fallback);
    EXPECT_EQ(fs::path(instanceServerName()).parent_path(), fallback);
    // A fallback someone else could enter is not used either.
    fs::permissions(fallback, fs::perms::all);
    EXPECT_EQ(instanceSocketFolder(), "");
    EXPECT_EQ(instanceServerName(), "");
}

// The user's folder in the temporary folder is made only where the socket goes into it: a start
// with a private runtime folder leaves the temporary folder as it was.
TEST_F(InstanceLink, TheTemporaryFolderIsMadeOnlyForTheSocket)
{
    // Room below it for "tmp/tibbet-UID" and the program's socket in that.
    const auto shortDir = shortPrivateFolder(qsizetype(("/tmp/tibbet-" + std::to_string(geteuid())).size()) + 32);
    ASSERT_TRUE(shortDir->isValid());
    const fs::path tmp = fs::path(shortDir->path().toStdString()) / "tmp";
    fs::create_directories(tmp);
    const fs::path fallback = tmp / ("tibbet-" + std::to_string(geteuid()));
    const fs::path tooLong = tmp.parent_path() / std::string(90, 'r'); // no socket path fits under it
    fs::create_directories(tooLong);
    fs::permissions(tooLong, fs::perms::owner_all);
    const fs::path latin1 = home() / "r\xfcn";
    fs::create_directories(latin1);
    fs::permissions(latin1, fs::perms::owner_all);
    struct Row {
        const char* name;
        fs::path runtime;
        fs::path socketFolder;
    };
    const Row rows[] = {
        {"private runtime folder", runtimePath(), runtimePath()},
        {"runtime folder too deep for a socket", tooLong, fallback},
        {"runtime folder whose name is not UTF-8", latin1, fallback},
        {"no runtime folder", {}, fallback},
    };
    const ScopedVariable tmpDir("TMPDIR", tmp);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(fallback);
        if (row.runtime.empty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(row.runtime.string()));
        {
            InstanceServer server([](const std::vector<std::string>&) {});
            EXPECT_TRUE(server.listening());
            EXPECT_TRUE(handOverToRunningInstance({}));
            EXPECT_EQ(fs::path(instanceServerName()).parent_path(), row.socketFolder);
        }
        EXPECT_EQ(fs::exists(fallback), row.socketFolder == fallback);
    }
}

TEST_F(InstanceLink, EachDataFolderHasItsOwnInstance)
{
    const std::string here = instanceServerName();
    TearDown();
    SetUp();
    EXPECT_NE(instanceServerName(), here);
}

// Every argument is a document, also a name that leads to no file or to a folder: the user is
// told why those cannot be opened.
TEST_F(InstanceLink, EveryArgumentIsADocument)
{
    writeFile(home() / "x.tib", "x");
    const std::string existing = (home() / "x.tib").string();
    const std::string missing = (home() / "missing.tib").string();
    const std::string underAFile = (home() / "x.tib" / "y.tib").string();
    EXPECT_EQ(launchArguments({existing, missing, home().string(), underAFile}),
              (std::vector<std::string>{existing, missing, home().string(), underAFile}));
}

// Edit Date is open with words typed for December 5 when two later launches hand over month
// files: the window stays on December until the dialog is done, its OK writes December, and
// then the files open in the order they came.
TEST_F(InstanceLink, AHandOverWaitsUntilNoModalWindowIsUp)
{
    const fs::path december = dataFolderPath() / "Alice" / "December 2026.tib";
    writeFile(december, monthWithDay5("Alice", 2026, 12, "old"));
    app().Event_Open();
    ChooseUser::existing()->OKButton_Action(); // the user opens Alice
    CalWindow& window = app().calWindow();
    ASSERT_TRUE(window.grid().changeMonth(12, 2026));
    InstanceServer server(&receiveHandOver);
    ASSERT_TRUE(server.listening());
    EditDate::showForDay(EditedGrid(window.grid(), window), 5);
    EditDate* editor = EditDate::existing();
    QTest::keyClicks(editor->info, " and new");
    fake().messages.clear();

    const fs::path june = home() / "June 2025.tib";
    const fs::path march = home() / "March 2009.tib";
    writeFile(june, monthWithDay5("Bob", 2025, 6, "June's"));
    writeFile(march, monthWithDay5("Bob", 2009, 3, "March's"));
    launchSecondTibbet({june.string()});
    waitFor([] { return heldHandOvers() == 1; });
    launchSecondTibbet({march.string()});
    waitFor([] { return heldHandOvers() == 2; });
    EXPECT_EQ(heldHandOvers(), 2u);
    EXPECT_EQ(app().calendar.user, "Alice");
    EXPECT_EQ(std::make_pair(app().calendar.date->month, app().calendar.date->year), std::make_pair(12, 2026));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(fake().messages.empty());

    editor->ok->click();
    waitFor([] { return heldHandOvers() == 0; });
    EXPECT_EQ(MonthFile::decode(readFile(december))->days[4].text, "5\rold and new");
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_EQ(std::make_pair(app().calendar.date->month, app().calendar.date->year), std::make_pair(3, 2009));
    EXPECT_EQ(window.grid().getDateText(5), "March's");
    EXPECT_EQ(fake().messages, std::vector<std::string>(2, kProtectedStateMessage));
    EXPECT_EQ(readFile(june), monthWithDay5("Bob", 2025, 6, "June's"));
}

// At the first start the calendar chooser waits for a choice: a hand-over then is the run's
// first document, and presses the chooser's OK as a document given at launch does.
TEST_F(InstanceLink, AHandOverAtTheFirstStartPressesTheChoosersOk)
{
    fs::create_directories(dataFolderPath() / "Alice");
    app().Event_Open();
    ASSERT_NE(ChooseUser::existing(), nullptr);
    InstanceServer server(&receiveHandOver);
    ASSERT_TRUE(server.listening());
    const fs::path march = home() / "March 2009.tib";
    writeFile(march, monthWithDay5("Bob", 2009, 3, "March's"));
    launchSecondTibbet({march.string()});
    waitFor([] { return !fake().messages.empty(); });
    EXPECT_EQ(heldHandOvers(), 0u);
    EXPECT_TRUE(app().state.HasStartedUp);
    EXPECT_EQ(app().calendar.user, kProtectedUser);
    EXPECT_EQ(app().calWindow().grid().getDateText(5), "March's");
    EXPECT_EQ(fake().messages, std::vector<std::string>{kProtectedStateMessage});
    EXPECT_EQ(ChooseUser::existing(), nullptr);
}

namespace {

// A document that leads to no file, or to one that may not be read, at launch and handed over.
class DocumentsThatCannotBeRead : public InstanceLink {
protected:
    void SetUp() override
    {
        InstanceLink::SetUp();
        fs::create_directories(dataFolderPath() / "Alice");
        app().Event_Open(); // the chooser waits; the first document presses its OK
        server_ = std::make_unique<InstanceServer>(&receiveHandOver);
        ASSERT_TRUE(server_->listening());
    }

    void TearDown() override
    {
        server_.reset();
        InstanceLink::TearDown();
    }

    // One message, naming the file and why, wherever the name came from; the calendar stays as
    // it was.
    void expectTold(const fs::path& path, const std::string& reason)
    {
        const std::vector<std::string> told = {"\"" + path.filename().string() + "\" could not be read: " + reason +
                                               "."};
        fake().messages.clear();
        openLaunchDocuments(launchArguments({path.string()}));
        EXPECT_EQ(fake().messages, told) << "at launch";
        fake().messages.clear();
        launchSecondTibbet({path.string()});
        waitFor([] { return !fake().messages.empty(); });
        EXPECT_EQ(fake().messages, told) << "handed over";
        EXPECT_EQ(app().calendar.user, "Alice");
    }

    std::unique_ptr<InstanceServer> server_;
};

} // namespace

TEST_F(DocumentsThatCannotBeRead, EachIsToldWithTheSystemsReason)
{
    writeFile(home() / "notes.txt", "a file, not a folder");
    writeFile(home() / "locked.tib", monthWithDay5("Bob", 2009, 3, "kept out"));
    // Root reads whatever the permissions say: a read that fails stands in for a file of mode 000.
    fileFaults::setReadFault([this](const fs::path& p) { return p == home() / "locked.tib" ? EACCES : 0; });
    fs::create_directories(home() / "June 2025.tib");
    ASSERT_EQ(::mkfifo((home() / "pipe.tib").c_str(), 0600), 0);
    const struct {
        const char* name;
        fs::path path;
        std::string reason;
    } rows[] = {
        {"no such file", home() / "no such.tib", std::strerror(ENOENT)},
        {"in a folder that is a file", home() / "notes.txt" / "June 2025.tib", std::strerror(ENOTDIR)},
        {"a file that may not be read", home() / "locked.tib", std::strerror(EACCES)},
        {"a folder", home() / "June 2025.tib", std::strerror(EISDIR)},
        {"a FIFO", home() / "pipe.tib", "it is not a regular file"},
        {"a device", "/dev/null", "it is not a regular file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        expectTold(row.path, row.reason);
    }
}

TEST_F(DocumentsThatCannotBeRead, PermissionsThatKeepTheFileOutAreTold)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads and searches whatever the permissions say";
    const fs::path shut = home() / "shut";
    writeFile(shut / "June 2025.tib", monthWithDay5("Bob", 2025, 6, "in a shut folder"));
    writeFile(home() / "locked.tib", monthWithDay5("Bob", 2009, 3, "kept out"));
    fs::permissions(home() / "locked.tib", fs::perms::none);
    fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_write); // listed, never searched
    {
        SCOPED_TRACE("a file of mode 000");
        expectTold(home() / "locked.tib", std::strerror(EACCES));
    }
    {
        SCOPED_TRACE("in a folder that may not be searched");
        expectTold(shut / "June 2025.tib", std::strerror(EACCES));
    }
    fs::permissions(shut, fs::perms::owner_all);
}
