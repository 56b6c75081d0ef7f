#include <functional>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include "app/app.h"
#include "app/application.h"
#include "app/instance_link.h"
#include "support/app_home.h"
#include "support/fake_services.h"

namespace fs = std::filesystem;

class InstanceLink : public AppHome {};

namespace {

// Sends raw bytes to the server's socket, as any local program could.
void sendRaw(const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(instanceServerName()));
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}

void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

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
    EXPECT_EQ(fs::path(instanceServerName()).parent_path(), home() / "run");
    ASSERT_TRUE(handOverToRunningInstance({a, b}));
    ASSERT_TRUE(handOverToRunningInstance({}));
    waitFor([&] { return received.size() >= 2; });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<std::string>{a, b}));
    EXPECT_TRUE(received[1].empty());

    // Anything else is dropped whole: too large, random bytes, names of no file.
    QByteArray random(1024 * 1024, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + i / 3) & 0xFF);
    sendRaw(QByteArray::fromStdString(a) + '\0' + QByteArray(kMaxInstanceMessage, 'x') + '\0');
    sendRaw(random);
    sendRaw(QByteArray::fromStdString(a) + '\0' + "/no/such/file.tib" + '\0');
    sendRaw(QByteArray::fromStdString(home().string()) + '\0');
    ASSERT_TRUE(handOverToRunningInstance({b}));
    waitFor([&] { return received.size() >= 3; });
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2], std::vector<std::string>{b});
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

    qputenv("TMPDIR", QByteArray::fromStdString(home().string()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(open.string()));
    const fs::path fallback = home() / ("tibbet-" + std::to_string(geteuid()));
    EXPECT_EQ(fs::path(instanceSocketFolder()), fallback);
    EXPECT_EQ(fs::path(instanceServerName()).parent_path(), fallback);
    // A fallback someone else could enter is not used either.
    fs::permissions(fallback, fs::perms::all);
    EXPECT_EQ(instanceSocketFolder(), "");
    EXPECT_EQ(instanceServerName(), "");
    qunsetenv("TMPDIR");
}

TEST_F(InstanceLink, EachDataFolderHasItsOwnInstance)
{
    const std::string here = instanceServerName();
    TearDown();
    SetUp();
    EXPECT_NE(instanceServerName(), here);
}

TEST_F(InstanceLink, OnlyExistingFilesAreDocuments)
{
    writeFile(home() / "x.tib", "x");
    const std::string existing = (home() / "x.tib").string();
    const std::string missing = (home() / "missing.tib").string();
    std::vector<std::string> storage = {"tibbet", existing, missing, home().string()};
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    EXPECT_EQ(documentArguments(static_cast<int>(argv.size()), argv.data()), std::vector<std::string>{existing});
}
