#include "calendar/month_file.h"

#include <algorithm>
#include <cstring>

#include "calendar/calendar_class.h"
#include "framework/folder_item.h"
#include "framework/text.h"

namespace MonthFile {

namespace {

constexpr char kB = text::kChr1;
constexpr std::string_view kA = text::kChr174;

// Finds the Chr(1) and NUL bytes of a text front to back with memchr, each scan taken up again
// only once the position it found has been passed.
class RecordBreakers {
public:
    explicit RecordBreakers(std::string_view s) : s_(s) {}

    // The first Chr(1) or NUL at or after `from` (which never goes back), or s.size().
    std::size_t next(std::size_t from) { return std::min(ahead(nul_, from, '\0'), ahead(one_, from, kB)); }

private:
    std::size_t ahead(std::ptrdiff_t& known, std::size_t from, char c) const
    {
        if (known < 0 || static_cast<std::size_t>(known) < from) {
            const void* hit = std::memchr(s_.data() + from, c, s_.size() - from);
            known = hit ? static_cast<const char*>(hit) - s_.data() : static_cast<std::ptrdiff_t>(s_.size());
        }
        return static_cast<std::size_t>(known);
    }

    std::string_view s_;
    std::ptrdiff_t nul_ = -1;
    std::ptrdiff_t one_ = -1;
};

// The pieces of s without its Chr(1) and NUL bytes.
void appendField(std::vector<std::string_view>& pieces, std::string_view s)
{
    RecordBreakers breakers(s);
    for (std::size_t from = 0; from < s.size();) {
        const std::size_t to = breakers.next(from);
        if (to > from)
            pieces.push_back(s.substr(from, to - from));
        from = to + 1;
    }
}

} // namespace

std::size_t Encoded::size() const
{
    std::size_t n = 0;
    for (std::string_view p : pieces)
        n += p.size();
    return n;
}

std::string Encoded::joined() const
{
    std::string out;
    out.reserve(size());
    for (std::string_view p : pieces)
        out += p;
    return out;
}

Encoded encode(std::string_view user, int year, int month, int startdate, int daysInMonth,
               std::span<const DayFields> days)
{
    Encoded e;
    for (char c : user) {
        if (static_cast<unsigned char>(c) > 1) // Chr(1) and NUL are dropped
            e.header += c;
    }
    for (int n : {year, month, startdate, daysInMonth}) {
        e.header += kA;
        e.header += std::to_string(n);
    }
    e.header += kA;
    e.header += kB;

    static constexpr std::string_view B(&kB, 1);
    e.pieces.reserve(days.size() * 6 + 1);
    e.pieces.push_back(e.header);
    for (const DayFields& d : days) {
        appendField(e.pieces, d.text);
        e.pieces.push_back(B);
        e.pieces.push_back(d.flagged ? "true" : "false");
        e.pieces.push_back(B);
        appendField(e.pieces, d.color);
        e.pieces.push_back(B);
    }
    return e;
}

std::string encode(const Month& m)
{
    std::vector<DayFields> days;
    days.reserve(m.days.size());
    for (const Day& d : m.days)
        days.push_back({d.text, d.flagged, d.color});
    return encode(m.user, m.year, m.month, m.startdate, m.daysInMonth, days).joined();
}

namespace {

// The header's fields: calendar A year A month A startdate A daysInMonth A. Nothing when they
// do not make a month.
std::optional<Month> headerMonth(std::string header)
{
    std::erase(header, '\0');
    std::vector<std::string> parts = text::split(header, kA);
    if (parts.size() < 5)
        return std::nullopt;

    // Every writer ends the header with A, so the numbers are the last four fields before that
    // final A; counting from the end keeps a calendar name that itself holds a Chr(174) whole.
    std::size_t first = 1;
    Month m;
    if (parts.size() >= 6 && parts.back().empty()) {
        first = parts.size() - 5;
        for (std::size_t i = 0; i < first; ++i) {
            if (i > 0)
                m.user += kA;
            m.user += parts[i];
        }
    } else {
        m.user = parts[0];
    }
    m.year = text::valInt(parts[first]);
    m.month = text::valInt(parts[first + 1]);
    m.startdate = text::valInt(parts[first + 2]);
    m.daysInMonth = text::valInt(parts[first + 3]);
    if (m.year < 1 || m.year > 9999 || m.month < 1 || m.month > 12)
        return std::nullopt;
    return m;
}

// Appends s to out without its NUL bytes.
void appendWithoutNul(std::string& out, std::string_view s)
{
    for (std::size_t nul; (nul = s.find('\0')) != std::string_view::npos; s.remove_prefix(nul + 1))
        out.append(s.substr(0, nul));
    out.append(s);
}

} // namespace

void Decoder::feed(std::string_view bytes)
{
    if (failed_)
        return;
    if (!month_) {
        const std::size_t end = bytes.find(kB);
        header_.append(bytes.substr(0, end));
        if (end == std::string_view::npos)
            return;
        month_ = headerMonth(std::move(header_));
        if (!month_) {
            failed_ = true;
            return;
        }
        bytes.remove_prefix(end + 1);
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(kB);
        if (end == std::string_view::npos) {
            keep(bytes);
            return;
        }
        endField(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
}

void Decoder::keep(std::string_view run)
{
    fieldBytes_ += run.size();
    // Only the texts lose their NULs; a flag is "true" exactly or not at all.
    if (part_ == Part::Flag)
        kept_.append(run);
    else
        appendWithoutNul(kept_, run);
}

void Decoder::endField(std::string_view last)
{
    fieldBytes_ = 0;
    if (part_ == Part::Flag) {
        kept_.append(last);
        month_->days.back().flagged = kept_ == "true";
        kept_.clear();
        part_ = Part::Color;
        return;
    }
    // Made at its length in one go: a long text is copied once, and holds no spare room.
    std::string field;
    field.reserve(kept_.size() + last.size());
    field.append(kept_);
    appendWithoutNul(field, last);
    kept_.clear();
    if (part_ == Part::Text) {
        month_->days.push_back({std::move(field), false, {}});
        part_ = Part::Flag;
    } else {
        month_->days.back().color = std::move(field);
        part_ = Part::Text;
    }
}

std::optional<Month> Decoder::finish()
{
    if (failed_)
        return std::nullopt;
    if (!month_) {
        // No record follows the header: every day of the month is missing.
        auto m = headerMonth(std::move(header_));
        if (m)
            m->cutShort = true;
        return m;
    }
    // A last record cut short by the end of the file keeps what it holds; the B that ends a
    // whole record leaves nothing behind it. Outside a record every day read is whole.
    const bool insideRecord = fieldBytes_ > 0 || part_ != Part::Text;
    if (fieldBytes_ > 0)
        endField({});
    // The days the month has, not the count the header stores: another program may have
    // written any count there, and readers recompute it anyway.
    month_->cutShort =
        insideRecord || month_->days.size() < static_cast<std::size_t>(daysInMonthOf(month_->year, month_->month));
    return std::move(month_);
}

std::optional<Month> decode(std::string_view bytes)
{
    Decoder decoder;
    decoder.feed(bytes);
    return decoder.finish();
}

FileMonth readFile(const FolderItem& file)
{
    Decoder decoder;
    if (!file.readInPieces([&decoder](std::string_view piece) { return decoder.feed(piece), true; }, kMaxBytes))
        return {};
    return {true, decoder.finish()};
}

std::optional<std::string> fileName(const std::string& monthName, int year)
{
    std::string name = monthName + " " + std::to_string(year) + ".tib";
    if (!isSinglePathComponent(name))
        return std::nullopt;
    return name;
}

} // namespace MonthFile
