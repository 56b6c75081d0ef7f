// The real page setup and print dialogs, answered by a timer as a user would answer them: a page
// set up before either dialog comes back the same when the user confirms without a change, and
// what the user confirms in the print dialog's properties is the page that prints.

#include <functional>
#include <set>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "framework/print_output.h"
#include "framework/qt_services.h"
#include "support/hang_guard.h"
#include "support/pdf_checks.h"
#include "support/temp_home.h"

namespace {

// Runs `open`, which shows modal dialogs, answering the n-th dialog that comes up with the n-th
// step. Whatever is still up after the hang guard is cancelled, so a dialog that never shows up
// fails the test rather than holding it.
bool answerDialogs(const std::function<void()>& open, const std::vector<std::function<void(QDialog&)>>& steps)
{
    std::size_t next = 0;
    // The dialogs answered and not yet closed: a dialog whose step opened a nested one is still
    // being answered when the nested one closes.
    std::set<QWidget*> answered;
    bool timedOut = false;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (clock.elapsed() > kHangGuardMs) {
            timedOut = true;
            if (dialog)
                dialog->reject();
            return;
        }
        if (!dialog || answered.contains(dialog) || next == steps.size())
            return;
        answered.insert(dialog);
        // Once closed, the same dialog shown again is answered by the next step.
        QObject::connect(dialog, &QDialog::finished, &timer, [&answered, dialog] { answered.erase(dialog); },
                         Qt::SingleShotConnection);
        // Answered from a timer of its own: a step that opens a nested dialog waits inside it,
        // and this timer must go on firing meanwhile.
        QTimer::singleShot(0, dialog, [dialog, &step = steps[next++]] { step(*dialog); });
    });
    timer.start(10);
    open();
    return !timedOut && next == steps.size();
}

const auto accept = [](QDialog& d) { d.accept(); };

// Opens the print dialog's properties (the page setup inside it) `times` times, then confirms the
// print dialog.
std::function<void(QDialog&)> propertiesOpened(int times)
{
    return [times](QDialog& d) {
        auto* properties = d.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        for (int i = 0; i < times; ++i)
            properties->click();
        d.accept();
    };
}

// The page setup inside the print dialog's properties, shown in millimetres.
struct PropertiesPage {
    QComboBox* papers = nullptr;
    QDoubleSpinBox* width = nullptr;
    QDoubleSpinBox* height = nullptr;
    QDoubleSpinBox* leftMargin = nullptr;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
};

// A step that answers the properties through their page; a page Qt no longer builds as it did
// fails the test and cancels.
std::function<void(QDialog&)> onPage(std::function<void(QDialog&, const PropertiesPage&)> answer)
{
    return [answer = std::move(answer)](QDialog& d) {
        PropertiesPage page{d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")),
                            d.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth")),
                            d.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight")),
                            d.findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")),
                            d.findChild<QRadioButton*>(QStringLiteral("portrait")),
                            d.findChild<QRadioButton*>(QStringLiteral("landscape"))};
        auto* units = d.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        if (!units || !page.papers || !page.width || !page.height || !page.leftMargin || !page.portrait ||
            !page.landscape) {
            ADD_FAILURE() << "the properties have no page setup";
            d.reject();
            return;
        }
        units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
        answer(d, page);
    };
}

// What a PDF printed on `printer` measures, in points: the page the print output makes of it.
QSizeF printedPage(QPrinter& printer)
{
    PrintOutput output(printer);
    QPainter g;
    if (!output.begin(g))
        return {};
    g.drawText(QPointF(0, 20), QStringLiteral("page"));
    if (const std::string notWritten = output.end(g); !notWritten.empty())
        ADD_FAILURE() << notWritten;
    return pdfInfo(printer.outputFileName().toStdString()).pageSize;
}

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
        {"print with its properties", [&qt](QPrinter& p) { return qt.printDialog(p); }, {propertiesOpened(1), accept}},
    };
    const QMarginsF margins(10, 12, 10, 10);
    for (const auto& paper : papers) {
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(std::string(paper.name) + " through " + dialog.name);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(QString::fromStdString((home() / "out.pdf").string()));
            printer.setPageLayout(QPageLayout(paper.size, paper.orientation, margins, QPageLayout::Millimeter));
            bool confirmed = false;
            ASSERT_TRUE(answerDialogs([&] { confirmed = dialog.open(printer); }, dialog.steps))
                << "waited for each dialog to come up and be answered";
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

// A4 portrait with its margins set up; what the user does in the print dialog's properties
// decides the page: confirmed, it prints as chosen there, cancelled, as set up.
TEST_F(PrinterDialogs, ConfirmedPropertiesPrintCancelledOnesLeaveThePage)
{
    const QPageSize a4(QPageSize::A4);
    const QPageSize custom(QSizeF(180, 240), QPageSize::Millimeter);
    const QMarginsF margins(10, 12, 10, 10);
    const struct {
        const char* name;
        QPageSize size;
        int opened; // times the properties are opened
        std::vector<std::function<void(QDialog&)>> properties; // steps, one for each opening
        QPageSize printed;
        QPageLayout::Orientation orientation;
        QMarginsF printedMargins;
    } rows[] = {
        {"A5, landscape and a 25 mm left margin confirmed",
         a4,
         1,
         {onPage([](QDialog& d, const PropertiesPage& page) {
             page.papers->setCurrentIndex(page.papers->findData(QVariant::fromValue(QPageSize(QPageSize::A5))));
             page.landscape->click();
             page.leftMargin->setValue(25);
             d.accept();
         })},
         QPageSize(QPageSize::A5),
         QPageLayout::Landscape,
         QMarginsF(25, 12, 10, 10)},
        {"landscape ticked, then cancelled",
         a4,
         1,
         {onPage([](QDialog& d, const PropertiesPage& page) {
             page.landscape->click();
             d.reject();
         })},
         a4,
         QPageLayout::Portrait,
         margins},
        {"180 by 240 mm shown as such, landscape confirmed",
         custom,
         1,
         {onPage([](QDialog& d, const PropertiesPage& page) {
             EXPECT_FALSE(page.papers->currentData().isValid()) << page.papers->currentText().toStdString();
             EXPECT_NEAR(page.width->value(), 180, 0.1);
             EXPECT_NEAR(page.height->value(), 240, 0.1);
             page.landscape->click();
             d.accept();
         })},
         custom,
         QPageLayout::Landscape,
         margins},
        {"180 by 240 mm, landscape ticked, then cancelled",
         custom,
         1,
         {onPage([](QDialog& d, const PropertiesPage& page) {
             page.landscape->click();
             d.reject();
         })},
         custom,
         QPageLayout::Portrait,
         margins},
        {"180 by 240 mm, landscape ticked and cancelled, then opened again and confirmed",
         custom,
         2,
         {onPage([](QDialog& d, const PropertiesPage& page) {
              page.landscape->click();
              d.reject();
          }),
          onPage([](QDialog& d, const PropertiesPage& page) {
              EXPECT_FALSE(page.papers->currentData().isValid()) << page.papers->currentText().toStdString();
              EXPECT_NEAR(page.width->value(), 180, 0.1);
              EXPECT_TRUE(page.portrait->isChecked());
              d.accept();
          })},
         custom,
         QPageLayout::Portrait,
         margins},
    };
    QtServices qt;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(QString::fromStdString((home() / "out.pdf").string()));
        const QPageLayout setUp(row.size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
        printer.setPageLayout(setUp);
        std::vector<std::function<void(QDialog&)>> steps{propertiesOpened(row.opened)};
        steps.insert(steps.end(), row.properties.begin(), row.properties.end());
        bool confirmed = false;
        ASSERT_TRUE(answerDialogs([&] { confirmed = qt.printDialog(printer); }, steps))
            << "waited for each dialog to come up and be answered";
        ASSERT_TRUE(confirmed);

        const QPageLayout printed = printer.pageLayout();
        EXPECT_TRUE(printed.pageSize().isEquivalentTo(row.printed))
            << printed.pageSize().name().toStdString() << " " << printed.pageSize().size(QPageSize::Millimeter).width()
            << " by " << printed.pageSize().size(QPageSize::Millimeter).height() << " mm";
        EXPECT_EQ(printed.orientation(), row.orientation);
        const QMarginsF m = printed.margins(QPageLayout::Millimeter);
        EXPECT_NEAR(m.left(), row.printedMargins.left(), 0.1);
        EXPECT_NEAR(m.top(), row.printedMargins.top(), 0.1);
        EXPECT_NEAR(m.right(), row.printedMargins.right(), 0.1);
        EXPECT_NEAR(m.bottom(), row.printedMargins.bottom(), 0.1);

        QSizeF page = row.printed.size(QPageSize::Point);
        if (row.orientation == QPageLayout::Landscape)
            page.transpose();
        const QSizeF pdf = printedPage(printer);
        EXPECT_NEAR(pdf.width(), page.width(), 1);
        EXPECT_NEAR(pdf.height(), page.height(), 1);
    }
}

} // namespace

// Printed to a PDF from a working folder whose name is not UTF-8 ("caf\xe9" in Latin-1): the file
// the dialog proposes is in a folder that is there, and the PDF is written.
TEST_F(PrinterDialogs, AWorkingFolderInLatin1GetsAPdfProposedWhereItCanBeWritten)
{
    const std::filesystem::path working = home() / "caf\xe9";
    std::filesystem::create_directories(working);
    const std::filesystem::path kept = std::filesystem::current_path();
    std::filesystem::current_path(working);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("March 2009"));
    QString proposed;
    bool confirmed = false;
    const auto printToTheProposedFile = [&proposed](QDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "the print dialog has no file to print to";
            d.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        proposed = file->text();
        // Only the dialog on X names the file; elsewhere it proposes the folder.
        if (proposed.endsWith(QLatin1Char('/')))
            file->setText(proposed + QStringLiteral("March 2009.pdf"));
        d.accept();
    };
    EXPECT_TRUE(answerDialogs([&] { confirmed = QtServices().printDialog(printer); }, {printToTheProposedFile}))
        << "waited for each dialog to come up and be answered";
    std::filesystem::current_path(kept);
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(QFileInfo(proposed).dir().exists()) << proposed.toStdString();
    EXPECT_FALSE(printedPage(printer).isEmpty());
    EXPECT_TRUE(std::filesystem::is_regular_file(home() / "March 2009.pdf"));
}
