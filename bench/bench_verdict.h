#pragma once
// The verdict on a bar. Every bar is judged on figures taken in pairs, one of each side in the
// same round and the rounds interleaved, so that a busy machine slows both sides of a pair alike:
// one figure a round (a ratio, a difference, a count). The verdict is on their median, with the
// spread this run measured around it: the 95 % confidence interval of the median, from the
// order statistics, whatever the figures' distribution.
//   PASS    the whole interval is within the bar;
//   FAIL    the whole interval is beyond it: a regression;
//   UNSURE  the bar lies inside the interval: the run was too noisy to tell, and says by how much
//           (run it again on a quieter machine, or with more rounds).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_median.h"

struct Verdict {
    double median = 0;
    double low = 0;  // the confidence interval of the median
    double high = 0;
    std::string word; // PASS, FAIL, or UNSURE with the spread and the margin
};

// `rounds`: one figure a round; `bar`: the highest figure that passes. `format` prints one figure
// with its unit, e.g. "%.2f x".
inline Verdict judge(std::vector<double> rounds, double bar, const char* format)
{
    Verdict v;
    if (rounds.empty()) {
        v.word = "UNSURE: nothing measured";
        return v;
    }
    std::sort(rounds.begin(), rounds.end());
    const auto n = static_cast<double>(rounds.size());
    const auto k = static_cast<std::size_t>(std::max(0.0, std::floor((n - 1.96 * std::sqrt(n)) / 2)));
    v.median = median(rounds);
    v.low = rounds[k];
    v.high = rounds[rounds.size() - 1 - k];
    if (v.high <= bar) {
        v.word = "PASS";
    } else if (v.low > bar) {
        v.word = "FAIL";
    } else {
        // The half of the interval on the bar's side, against the median's distance from the bar.
        const double spread = v.median <= bar ? v.high - v.median : v.median - v.low;
        const double margin = std::abs(bar - v.median);
        char number[2][48];
        std::snprintf(number[0], sizeof number[0], format, spread);
        std::snprintf(number[1], sizeof number[1], format, margin);
        v.word = std::string("UNSURE: spread ") + number[0] + " wider than margin " + number[1];
    }
    return v;
}

// "median (low to high, bar <= B)  VERDICT", each figure printed with `format`.
inline std::string describe(const Verdict& v, double bar, const char* format)
{
    char text[4][48];
    std::snprintf(text[0], sizeof text[0], format, v.median);
    std::snprintf(text[1], sizeof text[1], format, v.low);
    std::snprintf(text[2], sizeof text[2], format, v.high);
    std::snprintf(text[3], sizeof text[3], format, bar);
    return std::string(text[0]) + " (" + text[1] + " to " + text[2] + ", bar <= " + text[3] + ")  " + v.word;
}

// Judges `rounds` against `bar` and describes the verdict.
inline std::string verdictOn(const std::vector<double>& rounds, double bar, const char* format)
{
    return describe(judge(rounds, bar, format), bar, format);
}
