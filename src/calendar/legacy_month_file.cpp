/*
 * Turns the text of an older month file into a list of steps for a month grid of 42 cells. decode
 * converts the bytes to UTF-8, takes year and month from the first two lines, then walks the rest
 * with a running cell number k. LineReader hands out the lines in order, and Builder turns them
 * into steps.
 */
#include "calendar/legacy_month_file.h"

#include "calendar/calendar_class.h"
#include "calendar/mac_roman.h"
#include "framework/text.h"

namespace LegacyMonthFile {

namespace {

class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    std::string next()
    {
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string::npos)
            end = text_.size();
        std::string line;
        line.reserve(end - pos_);
        for (std::size_t i = pos_; i < end; ++i) {
            if (text_[i] != text::kChr1 && text_[i] != '\0')
                line += text_[i];
        }
        pos_ = end;
        if (pos_ < text_.size()) {
            const bool cr = text_[pos_] == '\r';
            ++pos_;
            // CR LF has to count as one line end: a left-over LF would read as an empty line, and
            // an empty line moves k on by one cell.
            if (cr && pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
        }
        return line;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

bool isDayNumber(const std::string& line) { return text::val(line) > 0; }

class Builder {
public:
    explicit Builder(std::vector<Step>& steps) : steps_(steps) {}

    void set(long cell, const std::string& line) { add(Step::Kind::SetText, cell, line + text::kCR); }
    void append(long cell, const std::string& line) { add(Step::Kind::AppendText, cell, line + text::kCR); }
    void flag(long cell, const std::string& colour) { add(Step::Kind::Flag, cell, colour); }

private:
    void add(Step::Kind kind, long cell, std::string s)
    {
        // User steps carry cell 0 and would be dropped here, so decode pushes them onto the list
        // itself.
        if (cell >= 1 && cell <= 42)
            steps_.push_back({kind, static_cast<int>(cell), std::move(s)});
    }
    std::vector<Step>& steps_;
};

} // namespace

std::string colorOfLine(const std::string& line)
{
    if (line == "red")
        return "255-0-0";
    if (line == "green")
        return "0-255-0";
    if (line == "blue")
        return "0-0-255";
    if (line == "yellow")
        return "255-255-0";
    return line;
}

Month decode(std::string_view bytes)
{
    Month m;
    if (bytes.empty())
        return m;
    std::string_view body = bytes;
    // The mark is valid UTF-8 and would survive the conversion, leaving the year line to start
    // with its bytes instead of digits.
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    LineReader in(macroman::legacyTextToUtf8(body));
    m.year = text::valInt(in.next());
    m.month = text::valInt(in.next());
    if (!isCalendarYear(m.year) || m.month < 1 || m.month > 12) {
        m.status = Month::Status::NotAMonth;
        return m;
    }
    m.status = Month::Status::Ok;

    Builder cells(m.steps);
    // k runs past 42 on a long file; the builder drops cells past the grid.
    long k = 1;
    while (!in.atEnd()) {
        const std::string s = in.next();
        if (s.empty()) {
            ++k;
        } else if (isDayNumber(s)) {
            // k stays on this cell so that the entry lines that follow are appended to it. A day
            // without an entry therefore needs an empty line before the next day number.
            cells.set(k, s);
        } else if (s == "+") {
            if (in.atEnd())
                break;
            const std::string colour = colorOfLine(in.next());
            if (in.atEnd())
                break;
            // The file counts cells from 0 and CellIndex from 1, so a line "0" flags cell 1.
            cells.flag(static_cast<long>(text::valInt(in.next())) + 1, colour);
            ++k;
        } else if (s == "-") {
            if (in.atEnd())
                break;
            const std::string u = in.next();
            if (!u.empty())
                m.steps.push_back({Step::Kind::User, 0, u});
            ++k;
        } else {
            cells.append(k, s);
            while (!in.atEnd()) {
                const std::string t = in.next();
                if (t.empty())
                    break;
                if (isDayNumber(t)) {
                    cells.set(k + 1, t);
                    break;
                }
                cells.append(k, t);
            }
            ++k;
        }
    }
    return m;
}

} // namespace LegacyMonthFile
