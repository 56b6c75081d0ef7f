#pragma once
// A calendar shown in the calendar window, with month files written and read back by name;
// used by the tests that move between months and open or save month files.

#include <map>
#include <set>
#include <optional>
#include <string>

#include <QTest>

#include "calendar/month_file.h"
#include "window/grid_view.h"
#include "window_test.h"
#include "support/hang_guard.h"

inline const std::string kProtectedMessage =
    "This file has been opened in a protected state.  To go back to your original user choose Change User "
    "from under the File menu";

class MonthWindowTest : public WindowTest {
protected:
    // The calendar `name` showing month/year in the visible calendar window.
    CalWindow& showCalendar(const std::string& name, int year, int month)
    {
        showMonth(app().calendar, app().prefs, year, month);
        CalWindow& w = openCalendar(name);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, kHangGuardMs));
        return w;
    }

    std::filesystem::path monthPath(const std::string& folder, const std::string& fileName) const
    {
        return dataFolderPath() / folder / fileName;
    }

    // A month file holding `entries` (day -> entry) for `user`; flagged days in red.
    static std::string monthBytes(const std::string& user, int year, int month,
                                  const std::map<int, std::string>& entries, const std::set<int>& flagged = {})
    {
        CalendarClass date;
        date.year = year;
        date.month = month;
        MonthFile::Month m{user, year, month, 1, date.figureDaysInMonth(), {}};
        for (int d = 1; d <= m.daysInMonth; ++d) {
            const auto e = entries.find(d);
            const bool flag = flagged.count(d) != 0;
            m.days.push_back({std::to_string(d) + (e == entries.end() ? "\n" : "\r" + e->second), flag,
                              flag ? "255-0-0" : ""});
        }
        return MonthFile::encode(m);
    }

    // The month a file holds, or nothing when it is missing or not a month file.
    static std::optional<MonthFile::Month> readMonth(const std::filesystem::path& p)
    {
        if (!std::filesystem::exists(p))
            return std::nullopt;
        return MonthFile::decode(readFile(p));
    }

    // Entry of day d of the shown month (the number line removed).
    static std::string entry(const CalWindow& w, int d) { return w.grid().getDateText(d); }

    static std::pair<int, int> shownMonth() { return {app().calendar.date->month, app().calendar.date->year}; }

    // Types an entry into day d as a change no save has taken yet.
    static void changeDay(CalWindow& w, int d, const std::string& text)
    {
        MonthGrid& grid = w.grid();
        grid.StaticText1[static_cast<std::size_t>(grid.startdate + d - 1)].Text = std::to_string(d) + "\r" + text;
    }

    // Files directly in a folder, by name.
    std::set<std::string> filesIn(const std::filesystem::path& folder) const
    {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.insert(e.path().filename().string());
        return names;
    }
};
