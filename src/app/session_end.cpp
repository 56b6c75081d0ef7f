#include "app/session_end.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include "app/app.h"
#include "framework/picture_file.h"
#include "framework/qt_services.h"
#include "settings/html_profile_editor.h"
#include "settings/option_win.h"
#include "settings/translations_window.h"
#include "window/cal_window.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may do next to nothing: it writes one byte into a socket whose other end
// the event loop watches, and the quit runs there.
int gSignalPipe[2] = {-1, -1};

// Set until an event loop first runs: nothing would read the socket before then.
volatile std::sig_atomic_t gEndAtOnce = 0;

struct Handling {
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> terminate;
    std::function<void()> onSignal;
    QMetaObject::Connection commit;
    QMetaObject::Connection quitting;
};

Handling& handling()
{
    static Handling h;
    return h;
}

extern "C" void onTerminationSignal(int signal)
{
    if (gEndAtOnce) {
        // Nothing is shown and nothing waits to be saved yet: the signal ends the process as it
        // would without this handler (once the handler returns and the signal is unblocked).
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[0], &byte, 1);
    errno = saved;
}

void drainSignalPipe()
{
    char bytes[16];
    while (::read(gSignalPipe[1], bytes, sizeof bytes) > 0) {
    }
}

// What Quit saves of the windows that keep their edits until they close: the names typed in
// Translations, the profiles in the profile editor, and the edits of a Preferences OK that
// waits for its picture, with the picture if it has been read by now. Closed here, as Quit
// closes them, they save in every state of the calendar.
void closeWindowsThatSave()
{
    takeFinishedPictureReads();
    if (OptionWin* preferences = OptionWin::existing())
        preferences->okWithoutWaiting();
    if (HTMLcustom* editor = HTMLcustom::existing())
        editor->close();
    // Before the calendar window's save, which then writes the month under the names in effect.
    TranslationsWindow::closeExisting();
}

// The window's own close handler saves only a visible calendar that is not the protected one.
void saveShownCalendar(CalWindow* window)
{
    if (window)
        window->Event_Close();
}

} // namespace

void saveForSessionEnd(App& app)
{
    closeWindowsThatSave();
    saveShownCalendar(app.existingCalWindow());
}

void installSessionEndHandling(App& app, std::function<void()> terminate, std::function<void()> onSignal)
{
    removeSessionEndHandling();
    Handling& h = handling();
    h.terminate = std::move(terminate);
    h.onSignal = onSignal ? std::move(onSignal) : h.terminate;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSignalPipe) == 0) {
        h.notifier = std::make_unique<QSocketNotifier>(gSignalPipe[1], QSocketNotifier::Read);
        QObject::connect(h.notifier.get(), &QSocketNotifier::activated, [] {
            drainSignalPipe();
            if (handling().onSignal)
                handling().onSignal();
        });
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : kSignals)
            ::sigaction(signal, &action, nullptr);
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        h.commit = QObject::connect(gui, &QGuiApplication::commitDataRequest, [&app](QSessionManager&) {
            saveForSessionEnd(app);
        });
        // A quit that did not come through quitApplication() (the session ending) still saves.
        h.quitting = QObject::connect(gui, &QCoreApplication::aboutToQuit, [] {
            if (handling().terminate)
                handling().terminate();
        });
    }
}

void endAtOnceUntilTheEventLoopRuns()
{
    gEndAtOnce = 1;
    QTimer::singleShot(0, [] { gEndAtOnce = 0; });
}

void removeSessionEndHandling()
{
    gEndAtOnce = 0;
    Handling& h = handling();
    if (h.notifier) {
        for (const int signal : kSignals)
            ::signal(signal, SIG_DFL);
        h.notifier.reset();
        ::close(gSignalPipe[0]);
        ::close(gSignalPipe[1]);
        gSignalPipe[0] = gSignalPipe[1] = -1;
    }
    QObject::disconnect(h.commit);
    QObject::disconnect(h.quitting);
    h.terminate = nullptr;
    h.onSignal = nullptr;
}

namespace {

// While the process ends nothing may wait for the user: a message goes to the standard error,
// and every dialog is answered "no".
class EndingServices : public QtServices {
public:
    void message(const std::string& text) override { std::fprintf(stderr, "Tibbet: %s\n", text.c_str()); }
    void beep() override {}
    int runModal(QDialog&, const std::string&) override { return QDialog::Rejected; }
    std::optional<std::string> openFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<QColor> pickColor(const QColor&, const std::string&) override { return std::nullopt; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
};

} // namespace

void endForSignal(App& a, const std::function<void()>& release)
{
    installServices(std::make_unique<EndingServices>());
    closeWindowsThatSave();
    // The process ends here: a folder that cannot be removed stays, as after an interrupted run.
    if (a.calendar.user == kProtectedUser) {
        (void)dataFolder().child(kProtectedUser).deleteAll();
    } else if (a.calendar.user == kNoUser) {
        if (a.state.madeNoUserFolder)
            (void)dataFolder().child(kNoUser).deleteAll();
    } else {
        saveShownCalendar(a.existingCalWindow());
    }
    // Not the event loop's quit: a modal dialog's loop would return into code that may open
    // another. Every write above is complete and synced; nothing is left to do.
    endAfterSaves(release, 0);
}

void endAfterSaves(const std::function<void()>& release, int status)
{
    if (release)
        release();
    std::fflush(nullptr);
    ::_exit(status);
}
