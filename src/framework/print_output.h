#pragma once
// Where a print job's pages go. A printer takes them as they are drawn. A PDF file is made in
// memory and written whole through FolderItem::writeAll when the job ends: Qt's print engine
// would write the file in place, and on a full disk leave a truncated PDF where the earlier
// one was, without a word.

#include <memory>
#include <string>

#include <QBuffer>

class QPainter;
class QPdfWriter;
class QPrinter;

class PrintOutput {
public:
    // The printer as the print dialog left it: a printer, or a file to print to.
    explicit PrintOutput(QPrinter& printer);
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // Starts the first page with one unit of `g` one point and (0, 0) the printable area's
    // top-left corner; false when it cannot be started.
    [[nodiscard]] bool begin(QPainter& g);
    [[nodiscard]] bool newPage();
    // Ends the job: the pages are printed, or written to the PDF file. Empty when that went
    // well, else what to tell the user; a file that could not be written is left as it was.
    std::string end(QPainter& g);
    // Ends the job printing and writing nothing.
    void abort(QPainter& g);

private:
    QPrinter& printer_;
    QBuffer pdf_;
    std::unique_ptr<QPdfWriter> writer_; // only for a file
};
