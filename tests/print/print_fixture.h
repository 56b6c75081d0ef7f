#pragma once
// A calendar window to print from, and print dialogs answered by sending the job to a PDF file
// in the test's home.

#include <QCheckBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

#include "controls/menu_items.h"
#include "controls/number_field.h"
#include "framework/menu_registry.h"
#include "print/print_what_window.h"
#include "support/pdf_checks.h"
#include "window/month_fixture.h"

class PrintTest : public MonthWindowTest {
protected:
    // Opens the print options from the calendar window's Print command.
    static PrintWhatWindow& printOptions(CalWindow& w)
    {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(menus::trigger(cmd::FilePrint));
        PrintWhatWindow* d = PrintWhatWindow::existing();
        EXPECT_NE(d, nullptr);
        return *d;
    }

    // Prints `year` on one page, as "Print Year On Single Page" does.
    static void printYear(CalWindow& w, int year)
    {
        PrintWhatWindow& d = printOptions(w);
        d.printYearCheck->setChecked(true);
        d.oneYearField->setText(QString::number(year));
        d.PrintButton->click();
    }

    std::string pdfPath(const std::string& name) const { return (home() / (name + ".pdf")).string(); }

    // A print dialog confirmed with the job sent to `path`.
    static PrinterAnswer printTo(const std::string& path)
    {
        return [path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            return true;
        };
    }

    // A page setup confirmed with the page turned to `orientation`.
    static PrinterAnswer turnPage(QPageLayout::Orientation orientation)
    {
        return [orientation](QPrinter& printer) {
            printer.setPageOrientation(orientation);
            return true;
        };
    }
};
