// The real page setup and print dialogs, answered by a timer as a user would answer them: a page
// set up before either dialog comes back the same when the user confirms without a change.

#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "framework/qt_services.h"
#include "support/temp_home.h"

namespace {

// Runs `open`, which shows modal dialogs, answering the n-th dialog that comes up with the n-th
// step. Whatever is still up after five seconds is cancelled, so a dialog that never shows up
// fails the test rather than holding it.
bool answerDialogs(const std::function<void()>& open, const std::vector<std::function<void(QDialog&)>>& steps)
{
    std::size_t next = 0;
    QWidget* answered = nullptr;
    bool timedOut = false;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (clock.elapsed() > 5000) {
            timedOut = true;
            if (dialog)
                dialog->reject();
            return;
        }
        if (!dialog || dialog == answered || next == steps.size())
            return;
        answered = dialog;
        // Answered from a timer of its own: a step that opens a nested dialog waits inside it,
        // and this timer must go on firing meanwhile.
        QTimer::singleShot(0, dialog, [dialog, &step = steps[next++]] { step(*dialog); });
    });
    timer.start(10);
    open();
    return !timedOut && next == steps.size();
}

const auto accept = [](QDialog& d) { d.accept(); };

// Opens the print dialog's properties (the page setup inside it), then confirms the print dialog.
const auto throughProperties = [](QDialog& d) {
    auto* properties = d.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    properties->click();
    d.accept();
};

class PrinterDialogs : public TempHome {};

TEST_F(PrinterDialogs, ConfirmedUnchangedKeepEveryPaper)
{
    const struct {
        const char* name;
        QPageSize size;
        QPageLayout::Orientation orientation;
    } papers[] = {
        {"A4", QPageSize(QPageSize::A4), QPageLayout::Portrait},
        {"A5 landscape", QPageSize(QPageSize::A5), QPageLayout::Landscape},
        {"Letter", QPageSize(QPageSize::Letter), QPageLayout::Portrait},
        {"Executive", QPageSize(QPageSize::Executive), QPageLayout::Portrait},
        {"180 by 240 mm", QPageSize(QSizeF(180, 240), QPageSize::Millimeter), QPageLayout::Portrait},
        {"180 by 240 mm landscape", QPageSize(QSizeF(180, 240), QPageSize::Millimeter), QPageLayout::Landscape},
    };
    QtServices qt;
    const struct {
        const char* name;
        std::function<bool(QPrinter&)> open;
        std::vector<std::function<void(QDialog&)>> steps;
    } dialogs[] = {
        {"page setup", [&qt](QPrinter& p) { return qt.pageSetup(p); }, {accept}},
        {"print", [&qt](QPrinter& p) { return qt.printDialog(p); }, {accept}},
        {"print with its properties", [&qt](QPrinter& p) { return qt.printDialog(p); }, {throughProperties, accept}},
    };
    const QMarginsF margins(10, 12, 10, 10);
    for (const auto& paper : papers) {
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(std::string(paper.name) + " through " + dialog.name);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(QString::fromStdString((home() / "out.pdf").string()));
            printer.setPageLayout(QPageLayout(paper.size, paper.orientation, margins, QPageLayout::Millimeter));
            bool confirmed = false;
            ASSERT_TRUE(answerDialogs([&] { confirmed = dialog.open(printer); }, dialog.steps));
            EXPECT_TRUE(confirmed);
            const QPageLayout after = printer.pageLayout();
            const QSizeF mm = after.pageSize().size(QPageSize::Millimeter);
            const QSizeF wanted = paper.size.size(QPageSize::Millimeter);
            EXPECT_NEAR(mm.width(), wanted.width(), 0.1);
            EXPECT_NEAR(mm.height(), wanted.height(), 0.1);
            EXPECT_EQ(after.orientation(), paper.orientation);
            const QMarginsF m = after.margins(QPageLayout::Millimeter);
            EXPECT_NEAR(m.left(), margins.left(), 0.1);
            EXPECT_NEAR(m.top(), margins.top(), 0.1);
        }
    }
}

} // namespace
