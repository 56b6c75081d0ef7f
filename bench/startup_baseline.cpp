// The yardsticks for the start-up benchmark: a minimal Qt program that shows one window of 42
// labels and reports its first paint as Tibbet does. Built with BARE_WINDOW it is the bare
// window: the same window in a process that also loads the Qt libraries Tibbet cannot start
// without (printing, and the local socket a second launch hands its documents over).

#include <cstdio>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#ifdef BARE_WINDOW
#include <QLocalServer>
#include <QPageSetupDialog>
#endif

namespace {

class LastLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        static bool reported = false;
        if (!reported && qEnvironmentVariableIsSet("TIBBET_BENCH_FIRST_PAINT")) {
            reported = true;
            std::fputs("TIBBET_FIRST_PAINT\n", stdout);
            std::fflush(stdout);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
#ifdef BARE_WINDOW
    // Referenced, so that no linker leaves the libraries out; nothing of them runs.
    [[maybe_unused]] const QMetaObject* volatile loaded[] = {&QLocalServer::staticMetaObject,
                                                             &QPageSetupDialog::staticMetaObject};
#endif
    QApplication app(argc, argv);
    QWidget window;
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 42; ++i) {
        const QString text = QString::number(i % 31 + 1) + QStringLiteral("\n");
        QLabel* label = i == 41 ? new LastLabel(text) : new QLabel(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        grid->addWidget(label, i / 7, i % 7);
    }
    window.resize(625, 443);
    window.show();
    return QApplication::exec();
}
