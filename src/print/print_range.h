#pragma once
// The months a month or range job prints. A PrintRangeString names the two ends of a range as
// "month/year-month/year" (month 1 to 12 without a leading zero, year 1 to 9999), in either
// order; the empty text stands for the shown month alone.

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kPrintError = "A printing error has occured";

struct PrintMonth {
    int month = 1;
    int year = 1;
    bool operator==(const PrintMonth&) const = default;
};

// The months from the earlier end to the later, both included, in calendar order; nothing when
// the text is not a PrintRangeString.
std::optional<std::vector<PrintMonth>> printRangeMonths(const std::string& range, PrintMonth shown);
