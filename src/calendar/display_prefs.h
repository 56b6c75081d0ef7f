#pragma once
// The shown calendar's display preferences, as its UserPrefsFile stores them: fonts, colours,
// the first day of the week, flag colours and the window's options. The application keeps
// the current calendar's; a grid or a renderer is handed them.

#include <array>
#include <cstddef>
#include <string>

// The longest background picture path the preferences file keeps: its record of at most 255
// bytes holds "true", Chr(1) and the path.
inline constexpr std::size_t kMaxBackgroundPicPathBytes = 250;

struct DisplayPrefs {
    std::array<std::string, 6> usersColors; // UserColorEntry: name, Chr(1), ColorString
    std::string currentFont;
    int currentFontSize = 0;
    bool rememberWinSize = false;
    bool autoDeleteSavedFiles = false;
    std::string autoDeleteStartingFrom;
    std::string backgroundPicPath;
    int printPicDepth = 0;
    std::string lineColor;
    std::string calBackColor;
    std::array<std::string, 8> WeekDayHeaderFont;
    std::array<int, 8> WeekDayHeaderFontSize{};
    std::array<std::string, 8> WeekDayHeaderColor;
    std::array<bool, 8> WeekDayHeaderHasColor{};
    std::string currentFontColor;
    bool hasCurrentFontcolor = false;
    bool backgroundPicAbility = false;
    bool singleClickToEdit = false;
    bool hasPrinted = false;
    int userStartOfWeek = 0; // 1 = Sunday; outside 1..7 counts as Sunday
    bool calWinIsMetal = false;
    int prevNextFontID = 0;
    std::string prevNextFontColor;
    bool hasPrevNextFontColor = false;
    bool dateInfoViewerIsEnabled = false;

    // The day text colours in force: a colour whose switch is off (or that is empty) gives
    // black ("0-0-0") for the month's days and 75778A for the neighbouring months' days.
    std::string dateColorString() const
    {
        return hasCurrentFontcolor && !currentFontColor.empty() ? currentFontColor : std::string("0-0-0");
    }
    std::string prevNextColorHex() const
    {
        return hasPrevNextFontColor && !prevNextFontColor.empty() ? prevNextFontColor : std::string("75778A");
    }

    friend bool operator==(const DisplayPrefs&, const DisplayPrefs&) = default;
};
