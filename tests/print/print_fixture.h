#pragma once
// A calendar window to print from, and print dialogs answered by sending the job to a PDF file
// in the test's home.

#include <QPageLayout>
#include <QPrinter>

#include "support/pdf_checks.h"
#include "window/month_fixture.h"

class PrintTest : public MonthWindowTest {
protected:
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
