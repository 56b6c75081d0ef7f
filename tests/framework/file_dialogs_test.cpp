// The real open and save dialogs list the files that the filter builder the services were made
// with names; without one they list every file.

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

#include "framework/qt_services.h"
#include "support/hang_guard.h"
#include "support/temp_home.h"

namespace {

// The name filters of the file dialog that `open` shows (";" between them), which is then
// cancelled. Another dialog still up after the hang guard is cancelled all the same, so the test
// fails rather than hangs.
std::string filtersShown(const std::function<void()>& open)
{
    QStringList shown;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            shown = dialog->nameFilters();
            dialog->reject();
        } else if (auto* other = qobject_cast<QDialog*>(modal); other && clock.elapsed() > kHangGuardMs) {
            other->reject();
        }
    });
    timer.start(10);
    open();
    return shown.join(QLatin1Char(';')).toStdString();
}

std::string calendarFiles(const std::string& typeNames) { return typeNames + " (*.tib)"; }

class FileDialogs : public TempHome {};

TEST_F(FileDialogs, ListTheFilesTheFilterBuilderNames)
{
    QtServices withBuilder(&calendarFiles);
    QtServices without;
    const struct {
        const char* name;
        std::function<void()> open;
        std::string filters;
    } rows[] = {
        {"open", [&] { EXPECT_EQ(withBuilder.openFile("Calendar"), std::nullopt); }, {"Calendar (*.tib)"}},
        {"save", [&] { EXPECT_EQ(withBuilder.saveFile("March 2009", "Calendar"), std::nullopt); }, {"Calendar (*.tib)"}},
        {"open without a builder", [&] { EXPECT_EQ(without.openFile("Calendar"), std::nullopt); }, {"All Files (*)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(filtersShown(row.open), row.filters);
    }
}

} // namespace
