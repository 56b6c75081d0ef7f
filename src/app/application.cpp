#include "app/application.h"

#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <set>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include "app/app.h"
#include "app/choose_user.h"
#include "calendar/file_types.h"
#include "app/instance_link.h"
#include "controls/menu_bar.h"
#include "framework/deferred_messages.h"
#include "framework/folders.h"
#include "framework/picture_file.h"
#include "app/session_end.h"
#include "framework/qt_services.h"
#include "framework/system_services.h"
#include "settings/html_profile_editor.h"
#include "settings/option_win.h"
#include "settings/translations_window.h"
#include "window/cal_window.h"

namespace {

// Set while a quit runs, and for good once it has gone through. A quit that is called off
// clears it, so that the next one runs in full.
bool gQuitting = false;

class TibbetApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Errors that escape a handler are reported and the application keeps running.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            app().Event_UnhandledException(e.what());
        } catch (...) {
            app().Event_UnhandledException("unknown error");
        }
        return false;
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QApplication::event(event);
        // A window that refused to close has called the quit off.
        if (event->type() == QEvent::Quit && !event->isAccepted())
            gQuitting = false;
        return handled;
    }
};

// Linux has no menu bar without a window: while nothing else is shown, this small window
// holds it. Closing it quits.
class MenuBarWindow : public QMainWindow {
public:
    MenuBarWindow()
    {
        setWindowTitle(QStringLiteral("Tibbet"));
        setFixedSize(320, 0);
        Menu::instance().attachTo(this);
        qApp->installEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent*) override { quitApplication(); }

    // Another window or dialog of its own coming up holds the menu bar itself (or needs none);
    // a message over this window keeps it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !w->parentWidget()
                && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                hide();
        }
        return QMainWindow::eventFilter(watched, event);
    }
};

MenuBarWindow* gMenuBarWindow = nullptr;

void showMenuBarWindowIfAlone()
{
    if (gQuitting)
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != gMenuBarWindow)
            return;
    }
    if (!gMenuBarWindow)
        gMenuBarWindow = new MenuBarWindow;
    gMenuBarWindow->show();
}

std::string stringFromFilterBuilder(const std::string& typeNames) { return fileDialogFilter(typeNames); }

// The messages of the files a hand-over could not open, in one: the first ten, and how many more.
std::string oneMessage(const std::vector<std::string>& messages)
{
    constexpr std::size_t kNamed = 10;
    std::string text;
    for (std::size_t i = 0; i < messages.size() && i < kNamed; ++i)
        text += (i > 0 ? "\n" : "") + messages[i];
    if (messages.size() > kNamed)
        text += "\n...and " + std::to_string(messages.size() - kNamed) + " more.";
    return text;
}

// Opens the documents of a launch or of one hand-over.
void openDocuments(const std::vector<std::string>& paths)
{
    // One message may name a file thousands of times, or thousands of files: each file is
    // opened once, and what could not be opened is told in one message, not a box each.
    std::vector<std::string> said;
    {
        DeferredMessages held;
        std::set<std::filesystem::path> opened;
        for (const std::string& p : paths) {
            std::error_code ec;
            std::filesystem::path same = std::filesystem::weakly_canonical(p, ec);
            if (ec)
                same = p;
            if (opened.insert(same).second)
                app().Event_OpenDocument(FolderItem(p));
        }
        said = held.take();
    }
    std::vector<std::string> shown;
    std::vector<std::string> notOpened;
    std::size_t notOpenedAt = 0;
    for (const std::string& text : said) {
        if (text == kProtectedStateMessage) {
            shown.push_back(text);
            continue;
        }
        if (notOpened.empty()) {
            notOpenedAt = shown.size();
            shown.emplace_back();
        }
        notOpened.push_back(text);
    }
    if (!notOpened.empty())
        shown[notOpenedAt] = oneMessage(notOpened);
    for (const std::string& text : shown)
        services().message(text);
}

} // namespace

namespace {

// Opens one hand-over's documents, or brings the calendar window forward when there are none.
void takeHandOver(const std::vector<std::string>& paths)
{
    if (!paths.empty()) {
        openDocuments(paths);
    } else if (CalWindow* w = app().existingCalWindow(); w && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
}

// Whether a hand-over may be taken now. Under a modal window it is not: the window may be a day
// editor whose OK belongs to the month shown now. The calendar chooser of the first start, before
// any calendar was chosen, is the exception: a hand-over then is the run's first document and
// presses its OK, as a document given at launch does.
bool mayTakeHandOver()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    const App& a = app();
    return modal == ChooseUser::existing() && !a.state.HasStartedUp && a.calendar.user.empty();
}

// Hand-overs that came while a modal window was up, taken in the order they came once none is.
// The modal window in front is watched until it hides or goes. Once the quit has begun, nothing
// held is taken.
class HeldHandOvers : public QObject {
public:
    static HeldHandOvers& instance()
    {
        static QPointer<HeldHandOvers> held;
        if (!held)
            held = new HeldHandOvers(qApp);
        return *held;
    }

    void receive(const std::vector<std::string>& paths)
    {
        held_.push_back(paths);
        takeWhatMay();
    }

    std::size_t count() const { return held_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == watched_ && event->type() == QEvent::Hide)
            checkSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    void takeWhatMay()
    {
        // A document taken may bring up a message; what comes meanwhile waits for this loop.
        if (taking_ || gQuitting)
            return;
        const QScopedValueRollback<bool> taking(taking_, true);
        while (!held_.empty() && !gQuitting && mayTakeHandOver()) {
            const std::vector<std::string> paths = std::move(held_.front());
            held_.pop_front();
            takeHandOver(paths);
        }
        if (!held_.empty())
            watch(QApplication::activeModalWidget());
    }

    void watch(QWidget* modal)
    {
        if (modal == watched_)
            return;
        if (watched_) {
            watched_->removeEventFilter(this);
            disconnect(watched_, &QObject::destroyed, this, nullptr);
        }
        watched_ = modal;
        if (!modal) {
            checkSoon();
            return;
        }
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, [this] { checkSoon(); });
    }

    // Once the hiding window is out of the modal list.
    void checkSoon()
    {
        if (checkPending_)
            return;
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            takeWhatMay();
        });
    }

    std::deque<std::vector<std::string>> held_;
    QPointer<QWidget> watched_;
    bool taking_ = false;
    bool checkPending_ = false;
};

} // namespace

void receiveHandOver(const std::vector<std::string>& paths) { HeldHandOvers::instance().receive(paths); }

std::size_t heldHandOvers() { return HeldHandOvers::instance().count(); }

void openLaunchDocuments(const std::vector<std::string>& paths) { openDocuments(paths); }

std::vector<std::string> documentArguments(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(argv[i], ec);
        if (!ec)
            paths.push_back(p.string());
    }
    return paths;
}

namespace {

// A window that saves as it closes, closed by the quit. One that could not save stops a quit that
// may stop: it stays open with what it holds (the user was told). At the session's end it closes.
template <class Window>
bool closedForQuit(Window* window, bool mayStop)
{
    if (!window)
        return true;
    if (mayStop)
        return window->closeForQuit();
    window->close();
    return true;
}

// The quit itself. `mayStop`: the quit can still be called off, which it cannot once the event
// loop has ended (the session ending).
void quit(bool mayStop)
{
    if (gQuitting)
        return;
    // Preferences waiting for a picture close once it is read, as their close box does (or as OK
    // does, when OK is what they wait for); the quit waits for them and then goes on. OK saves
    // the shown month before it draws it again: a quit stops where that save failed (the user
    // was told) rather than try it again.
    if (OptionWin* preferences = OptionWin::existing(); mayStop && preferences && preferences->readingPicture()) {
        static QPointer<OptionWin> awaited;
        if (awaited != preferences) {
            awaited = preferences;
            const QPointer<CalWindow> window = app().existingCalWindow();
            const int failed = window ? window->failedMonthSaves() : 0;
            QObject::connect(
                preferences, &QObject::destroyed, qApp,
                [window, failed] {
                    if (!window || window->failedMonthSaves() == failed)
                        quitApplication();
                },
                Qt::QueuedConnection);
            preferences->close();
        }
        return;
    }
    gQuitting = true;
    // The profile editor's close saves the profiles, and the translations window's the shown
    // month and then the names (before the month's own save below, which then writes it under the
    // names in effect). A quit does not close windows by itself. A window that could not save has
    // told why and stays open with what it holds; the quit stops there, so that nothing is dropped
    // or told twice.
    if (!closedForQuit(HTMLcustom::existing(), mayStop) || !closedForQuit(TranslationsWindow::existing(), mayStop)) {
        gQuitting = false;
        return;
    }
    // So does a shown month that cannot be saved: it stays on screen with its changes.
    if (!app().Event_Close() && mayStop) {
        gQuitting = false;
        return;
    }
    QApplication::quit();
}

} // namespace

void quitApplication() { quit(true); }

int runTibbet(int argc, char** argv)
{
    folders::keepQtToFoldersItCanName();
    TibbetApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tibbet"));
    QApplication::setQuitOnLastWindowClosed(false);
    const std::vector<std::string> documents = documentArguments(argc, argv);
    DataFolderLock lock;
    std::unique_ptr<InstanceServer> server;
    // From here on a termination signal ends the process within moments, whatever is shown.
    const auto release = [&lock, &server] {
        server.reset();
        lock.release();
    };
    installSessionEndHandling(app(), [] { quit(false); }, [&release] { endForSignal(app(), release); });
    endAtOnceUntilTheEventLoopRuns();

    // A second launch hands its documents to the running instance and ends. One that can
    // neither hand them over nor take the DataFolder's lock writes nothing and ends.
    if (handOverToRunningInstance(documents))
        return 0;
    app().checkUsersFolder(); // the lock lives in the DataFolder
    lock = lockDataFolder();
    for (int attempt = 0; lock.heldByAnother && attempt < 10; ++attempt) {
        // The running copy may be starting its socket just now.
        QThread::msleep(200);
        if (handOverToRunningInstance(documents))
            return 0;
        lock = lockDataFolder();
    }
    // A start that may not write ends, saying why, before anything is written.
    const auto endUnwritten = [](const std::string& text) {
        std::fprintf(stderr, "Tibbet: %s\n", text.c_str());
        services().message(text);
        removeSessionEndHandling();
        return 1;
    };
    if (lock.heldByAnother)
        return endUnwritten("Tibbet is already running with this folder: \"" + dataFolder().pathString() +
                            "\". Only one Tibbet at a time may write its calendars.");
    if (!lock.held()) // unlocked, another Tibbet could write the same calendars unseen
        return endUnwritten("Tibbet cannot lock its folder \"" + dataFolder().pathString() + "\"" +
                            (lock.problem.empty() ? std::string() : " (" + lock.problem + ")") +
                            ", so it cannot make sure that no other Tibbet writes the same calendars. It ends "
                            "without writing anything.");
    server = std::make_unique<InstanceServer>(&receiveHandOver);

    installServices(std::make_unique<QtServices>(&stringFromFilterBuilder));
    app();
    Menu::make(&quitApplication);
    _ApplicationAddMenuHandlers();
    QObject::connect(&qapp, &QGuiApplication::lastWindowClosed, &qapp, [] {
        QTimer::singleShot(0, [] { showMenuBarWindowIfAlone(); });
    });
    QTimer::singleShot(0, [documents] {
        app().Event_Open();
        openLaunchDocuments(documents);
        showMenuBarWindowIfAlone();
    });
    const int rc = QApplication::exec();
    removeSessionEndHandling();
    // Everything is saved by now; a picture still being decoded would hold the process until the
    // decoder is done, for nothing.
    if (pictureReadsRunning())
        endAfterSaves(release, rc);
    delete gMenuBarWindow;
    return rc;
}
