#include "calendar/month_file.h"


#include "framework/folder_item.h"
#include "framework/text.h"

namespace MonthFile {

namespace {

constexpr char kB = text::kChr1;
constexpr std::string_view kA = text::kChr174;

std::string withoutBytes(std::string_view s, std::string_view dropped)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (dropped.find(c) == std::string_view::npos)
            out += c;
    }
    return out;
}

const std::string_view kRecordBreakers("\x01\0", 2);
const std::string_view kNul("\0", 1);

} // namespace

std::string encode(const Month& m)
{
    std::string out;
    const auto field = [&out](std::string_view s, std::string_view after) {
        out += withoutBytes(s, kRecordBreakers);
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
    const std::string header = withoutBytes(bytes.substr(0, headerEnd), kNul);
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
        d.text = withoutBytes(fields[i], kNul);
        d.flagged = i + 1 < fields.size() && fields[i + 1] == "true";
        if (i + 2 < fields.size())
            d.color = withoutBytes(fields[i + 2], kNul);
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
