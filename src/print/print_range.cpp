/*
 * Turns a text such as "11/2024-2/2025" into the list of months it spans. Each end is parsed and
 * checked by itself, then the two are put in calendar order and the months are counted off from
 * the earlier one.
 */
#include "print/print_range.h"

#include <algorithm>
#include <cstddef>

namespace {

// A whole number of 1 to `digits` decimal digits.
std::optional<int> number(const std::string& s, std::size_t digits)
{
    // Signs and spaces are refused, and the length limit keeps std::stoi within the range of int.
    if (s.empty() || s.size() > digits || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(s);
}

std::optional<PrintMonth> end(const std::string& s)
{
    const std::size_t slash = s.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const auto month = number(s.substr(0, slash), 2);
    const auto year = number(s.substr(slash + 1), 4);
    if (!month || !year || *month < 1 || *month > 12 || *year < 1)
        return std::nullopt;
    return PrintMonth{*month, *year};
}

} // namespace

std::optional<std::vector<PrintMonth>> printRangeMonths(const std::string& range, PrintMonth shown)
{
    PrintMonth first = shown;
    PrintMonth last = shown;
    if (!range.empty()) {
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos)
            return std::nullopt;
        const auto a = end(range.substr(0, dash));
        const auto b = end(range.substr(dash + 1));
        if (!a || !b)
            return std::nullopt;
        const bool aFirst = a->year < b->year || (a->year == b->year && a->month <= b->month);
        first = aFirst ? *a : *b;
        last = aFirst ? *b : *a;
    }
    std::vector<PrintMonth> months;
    // Stops only on meeting `last`, so `first` must not be later. 11/2024 to 2/2025 gives 11/2024,
    // 12/2024, 1/2025 and 2/2025.
    for (PrintMonth m = first;; m = m.month == 12 ? PrintMonth{1, m.year + 1} : PrintMonth{m.month + 1, m.year}) {
        months.push_back(m);
        if (m == last)
            break;
    }
    return months;
}
