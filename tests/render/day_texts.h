#pragma once
// Day texts that try a layout cut before it is made: ordinary and long entries, long words,
// many lines, blanks and ampersands, and characters narrower or wider than the average.

#include <string>
#include <vector>

inline std::string words(std::size_t bytes)
{
    std::string s = "5\rEntry: \xC3\xA9t\xC3\xA9 && ";
    while (s.size() < bytes)
        s += "lorem ipsum dolor ";
    return s.substr(0, bytes);
}

struct DayText {
    const char* name;
    std::string stored;
};

inline std::string repeated(const std::string& start, const std::string& unit, int times)
{
    std::string s = start;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

inline const std::vector<DayText>& dayTexts()
{
    static const std::vector<DayText> texts = [] {
        const std::string longWord(20000, 'W');
        std::string lines = "5";
        for (int i = 0; i < 2000; ++i)
            lines += "\r\nline " + std::to_string(i);
        return std::vector<DayText>{
            {"day number only", "12\n"},
            {"ordinary entry", words(300)},
            {"long entry of words", words(100 * 1024)},
            {"one long word, then more lines", "5\r" + longWord + "\rafter\rthe\rword"},
            {"a long word that ends in the last line", "5\rA\rB\rC\rD\r" + longWord},
            {"many short lines", lines},
            {"tabs, blanks and ampersands", "5\n\tTom &&&& Ann    at\t9  &&"},
            {"wide characters", repeated("5\r", "\xE6\x97\xA5\xE6\x9C\xAC ", 3000)},
            {"blank lines", "5\r\r\r\r\r\r\r\r\r\r\r\rlate"},
            // Far more characters to a line than average ones: a first cut is too short.
            {"narrow characters", repeated("5\r", "il ", 5000)},
        };
    }();
    return texts;
}
