#include "calendar/month_file.h"

#include <algorithm>

#include "framework/folder_item.h"
#include "framework/text.h"

namespace MonthFile {

namespace {

constexpr char kB = text::kChr1;
constexpr std::string_view kA = text::kChr174;

// Chr(1) and NUL, the two lowest bytes; lambdas, so the scan below is compiled inline.
constexpr auto isRecordBreaker = [](char c) { return static_cast<unsigned char>(c) <= 1; };
constexpr auto isNul = [](char c) { return c == '\0'; };

// Appends s to out without the bytes `dropped` names, a whole run at a time in one pass.
template <typename Dropped>
void appendWithout(std::string& out, std::string_view s, Dropped dropped)
{
    auto from = s.begin();
    while (from != s.end()) {
        const auto to = std::find_if(from, s.end(), dropped);
        out.append(from, to);
        from = to == s.end() ? to : to + 1;
    }
}

// s without its NUL bytes; a field that holds none is taken over as it is.
std::string withoutNul(std::string&& s)
{
    if (s.find('\0') == std::string::npos)
        return std::move(s);
    std::string out;
    out.reserve(s.size());
    appendWithout(out, s, isNul);
    return out;
}

} // namespace

std::string encode(const Month& m)
{
    std::string out;
    std::size_t size = m.user.size() + 64;
    for (const Day& d : m.days)
        size += d.text.size() + d.color.size() + 8;
    out.reserve(size);
    const auto field = [&out](std::string_view s, std::string_view after) {
        appendWithout(out, s, isRecordBreaker);
        out += after;
    };
    field(m.user, kA);
    field(std::to_string(m.year), kA);
    field(std::to_string(m.month), kA);
    field(std::to_string(m.startdate), kA);
    field(std::to_string(m.daysInMonth), kA);
    out += kB;
    const std::string_view B(&kB, 1);
    for (const Day& d : m.days) {
        field(d.text, B);
        field(d.flagged ? "true" : "false", B);
        field(d.color, B);
    }
    return out;
}

std::optional<Month> decode(std::string_view bytes)
{
    const std::size_t headerEnd = bytes.find(kB);
    const std::string header = withoutNul(std::string(bytes.substr(0, headerEnd)));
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

    if (headerEnd == std::string_view::npos || headerEnd + 1 >= bytes.size())
        return m;
    std::vector<std::string> fields = text::split(bytes.substr(headerEnd + 1), std::string_view(&kB, 1));
    if (fields.back().empty())
        fields.pop_back(); // the B that ends the last record
    for (std::size_t i = 0; i < fields.size(); i += 3) {
        Day d;
        d.text = withoutNul(std::move(fields[i]));
        d.flagged = i + 1 < fields.size() && fields[i + 1] == "true";
        if (i + 2 < fields.size())
            d.color = withoutNul(std::move(fields[i + 2]));
        m.days.push_back(std::move(d));
    }
    return m;
}

std::optional<std::string> fileName(const std::string& monthName, int year)
{
    std::string name = monthName + " " + std::to_string(year) + ".tib";
    if (!isSinglePathComponent(name))
        return std::nullopt;
    return name;
}

} // namespace MonthFile
