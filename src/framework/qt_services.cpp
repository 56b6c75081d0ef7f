#include "framework/qt_services.h"

#include <chrono>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyleHints>
#include <QUrl>

namespace {
FileFilterFn gFilterBuilder = nullptr;

QString filterFor(const std::string& typeNames)
{
    if (gFilterBuilder)
        return QString::fromStdString(gFilterBuilder(typeNames));
    return {};
}

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}
}

void setFileFilterBuilder(FileFilterFn fn) { gFilterBuilder = fn; }

void QtServices::message(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tibbet"), QString::fromStdString(text),
                    QMessageBox::Ok, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtServices::beep() { QApplication::beep(); }

int QtServices::runModal(QDialog& dialog, const std::string&) { return dialog.exec(); }

std::optional<std::string> QtServices::openFile(const std::string& typeNames)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QString(), dir, filterFor(typeNames));
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> QtServices::saveFile(const std::string& suggestedName,
                                                const std::string& typeNames)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getSaveFileName(
        dialogParent(), QString(), dir + QLatin1Char('/') + QString::fromStdString(suggestedName),
        filterFor(typeNames));
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

std::optional<QColor> QtServices::pickColor(const QColor& initial, const std::string& prompt)
{
    const QColor c = QColorDialog::getColor(initial, dialogParent(), QString::fromStdString(prompt));
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtServices::pageSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtServices::openLink(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string QtServices::clipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

std::int64_t QtServices::ticks()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000000;
}

int QtServices::doubleClickTicks()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000;
}

bool QtServices::commandKeyDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
