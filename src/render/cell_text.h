#pragma once
// A day cell's text as the grid draws it on screen: word-wrapped from the cell's top left and
// clipped to the cell, as QPainter::drawText(cell, AlignLeft | AlignTop | TextWordWrap,
// displayText(stored)) draws it. A cell shows a few lines, and a day may hold a long entry, so
// only the text that can show is laid out (cut before the layout, never shaping the rest), and
// the layout is kept until the text, the font or the cell's size changes. Only the start of the
// text that the cut was taken from is kept to tell a change, never a copy of a long entry.

#include <memory>
#include <string>

#include <QFont>
#include <QSize>

class QPainter;
class QRect;
class QTextLayout;

class CellText {
public:
    CellText();
    ~CellText();
    CellText(const CellText&) = delete;
    CellText& operator=(const CellText&) = delete;

    // Draws `stored` (a DayCell's text) in `cell` with the painter's pen and `font`.
    void draw(QPainter& painter, const QRect& cell, const std::string& stored, const QFont& font);

private:
    bool laidOutFrom(const std::string& stored) const;
    void layOut(const std::string& stored);
    // Lays out the shown form of the first `bytes` of the text (all of it when `whole`); false
    // when the lines that show could still depend on what was cut off.
    bool layOutPrefix(const std::string& stored, std::size_t bytes, bool whole);

    // The text laid out when whole_, else the bytes its cut was decided by: any text that
    // starts with them shows the same lines.
    std::string key_;
    bool whole_ = false;
    QFont font_;
    QSize size_;
    bool laidOut_ = false;
    std::unique_ptr<QTextLayout> layout_;
    int shownLines_ = 0;
    bool overflows_ = false; // the text reaches past the cell, so drawing clips
};
