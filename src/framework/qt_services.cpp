#include "framework/qt_services.h"

#include <chrono>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyleHints>
#include <QUrl>

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// Qt proposes the PDF file in the working folder by its text, so a working folder whose name is
// not UTF-8 gives a folder that is not there, and the dialog refuses the file as not writable.
// The file is then proposed in the home, as Qt does for a working folder outside the home.
void proposeAFolderThatIsThere(QPrintDialog& dialog)
{
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!file || file->text().isEmpty())
        return;
    const QFileInfo proposed(file->text());
    const QString home = QDir::homePath();
    if (!proposed.dir().exists() && QFileInfo(home).isDir())
        file->setText((home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/')) + proposed.fileName());
}

// Qt's page setup (a dialog of its own, or the properties inside the print dialog) lists only
// standard papers. A page of any other size opens showing the first paper of the list instead,
// and OK then takes that paper. So such a page is shown as what it is: the list's "Custom"
// entry with the page's width and height.
void showCustomPaper(QWidget& pageSetup, const QPageLayout& layout)
{
    auto* papers = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* width = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    auto* units = pageSetup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    if (!papers || !width || !height || !units)
        return;
    int custom = -1; // the first entry without a paper of its own
    for (int i = 0; i < papers->count(); ++i) {
        const QVariant paper = papers->itemData(i);
        if (paper.value<QPageSize>().isEquivalentTo(layout.pageSize()))
            return; // a listed paper the dialog shows right
        if (custom < 0 && !paper.isValid())
            custom = i;
    }
    if (custom < 0)
        return; // a printer that takes no other size
    papers->setCurrentIndex(custom);
    const QRectF page = layout.fullRect(units->currentData().value<QPageLayout::Unit>());
    width->setValue(page.width());
    height->setValue(page.height());
}

// The print dialog's properties are a window of their own, made by the print dialog (its
// child) when they are first opened or, unopened, as OK is pressed; a change of printer makes
// them anew.
bool isPropertiesOf(const QWidget& printDialog, const QObject& widget)
{
    const auto* dialog = qobject_cast<const QDialog*>(&widget);
    if (!dialog || dialog == &printDialog || !dialog->isWindow() ||
        !dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        return false;
    for (const QObject* o = dialog->parent(); o; o = o->parent()) {
        if (o == &printDialog)
            return true;
    }
    return false;
}

// While the print dialog runs: shows a page of another size right in its properties as they
// open, and tells whether the properties the print dialog will apply were confirmed.
class PropertiesWatch : public QObject {
public:
    PropertiesWatch(QDialog& printDialog, const QPageLayout& layout) : printDialog_(printDialog), layout_(layout)
    {
        qApp->installEventFilter(this);
    }
    ~PropertiesWatch() override { qApp->removeEventFilter(this); }

    bool confirmed() const { return properties_ && confirmed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !isPropertiesOf(printDialog_, *watched))
            return false;
        auto* dialog = static_cast<QDialog*>(watched);
        if (dialog == properties_)
            return false; // opened again: it shows what the user left in it
        properties_ = dialog;
        confirmed_ = false;
        showCustomPaper(*dialog, layout_);
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            if (dialog == properties_)
                confirmed_ = true;
        });
        return false;
    }

private:
    QDialog& printDialog_;
    QPageLayout layout_;
    QPointer<QDialog> properties_;
    bool confirmed_ = false;
};
} // namespace

QString QtServices::filterFor(const std::string& typeNames) const
{
    if (filterBuilder_)
        return QString::fromStdString(filterBuilder_(typeNames));
    return {};
}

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
    showCustomPaper(dialog, printer.pageLayout());
    return dialog.exec() == QDialog::Accepted;
}

bool QtServices::printDialog(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    QPrintDialog dialog(&printer, dialogParent());
    proposeAFolderThatIsThere(dialog);
    const PropertiesWatch properties(dialog, layout);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // What the user confirmed in the properties prints. Properties left unopened are made as OK
    // is pressed, from a list of standard papers that puts the first of them in place of a page
    // of another size; cancelled ones change nothing. Then the page prints as it was set up.
    if (!properties.confirmed())
        printer.setPageLayout(layout);
    return true;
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
