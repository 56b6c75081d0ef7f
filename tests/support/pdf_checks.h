#pragma once
// Reads a printed PDF file back with poppler's command-line tools: page count and size
// (pdfinfo), the words of each page with their boxes (pdftotext -bbox), and a page as a picture
// (pdftoppm). Positions are in points from the page's top-left corner.

#include <string>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QSizeF>

struct PdfWord {
    std::string text;
    QRectF box;
};

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // of the first page
};

PdfInfo pdfInfo(const std::string& path);
// The words of each page, in reading order; one entry per page.
std::vector<std::vector<PdfWord>> pdfWords(const std::string& path);
// Page `page` (1 based) at `dpi`.
QImage pdfPage(const std::string& path, int page, int dpi);

// The words of one page that read `text`.
std::vector<PdfWord> wordsReading(const std::vector<PdfWord>& words, const std::string& text);
// The first one, or an empty word (an empty box) when there is none.
PdfWord firstWord(const std::vector<PdfWord>& words, const std::string& text);
