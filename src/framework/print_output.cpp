/*
 * Sends a print job to the printer or into a PDF held in memory. begin() chooses by the output
 * file name, and from then on writer_ being set tells the other calls which way the job goes. Only
 * end() writes the file.
 */
#include "framework/print_output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "framework/folder_item.h"
#include "framework/printer_setup.h"

PrintOutput::PrintOutput(QPrinter& printer) : printer_(printer) {}

PrintOutput::~PrintOutput() = default;

bool PrintOutput::begin(QPainter& g)
{
    if (printer_.outputFileName().isEmpty())
        return beginPointPainter(g, printer_);
    pdf_.open(QIODevice::WriteOnly);
    // The page, resolution and names the print engine would have given the file.
    writer_ = std::make_unique<QPdfWriter>(&pdf_);
    writer_->setPdfVersion(printer_.pdfVersion());
    writer_->setResolution(printer_.resolution());
    writer_->setPageLayout(printer_.pageLayout());
    writer_->setTitle(printer_.docName());
    writer_->setCreator(printer_.creator());
    return beginPointPainter(g, *writer_);
}

bool PrintOutput::newPage() { return writer_ ? writer_->newPage() : printer_.newPage(); }

std::string PrintOutput::end(QPainter& g)
{
    // Ending the painter completes the PDF in the buffer, so it has to come before the data is
    // read.
    if (g.isActive())
        g.end();
    if (!writer_)
        return {};
    const FolderItem file(printer_.outputFileName().toStdString());
    std::string error;
    if (file.writeAll(std::string_view(pdf_.data().constData(), static_cast<std::size_t>(pdf_.data().size())), &error))
        return {};
    return "The PDF could not be saved as \"" + file.name() + "\". " + error;
}

void PrintOutput::abort(QPainter& g)
{
    // The printer is aborted while the painter is still active, since ending the painter first
    // would finish the job.
    if (!writer_ && g.isActive())
        printer_.abort();
    if (g.isActive())
        g.end();
}
