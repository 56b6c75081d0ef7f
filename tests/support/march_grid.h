#pragma once
// March 2009 of the calendar "Alice" on a grid, weeks from Monday, with an entry and a red flag
// on day 5, over a fresh home (Home: TempHome, or AppHome for a grid the application shares);
// and the month file it saves as.

#include <filesystem>
#include <string>

#include "calendar/month_grid.h"
#include "support/shown_month.h"

template <class Home>
class MarchGridTest : public Home {
protected:
    void SetUp() override
    {
        Home::SetUp();
        handValues();
        showCalendarMonth(grid, "Alice", 2009, 3, 0);
        std::filesystem::create_directories(this->dataFolderPath() / "Alice");
        // March 2009 begins on a Sunday: with the week from Monday, day 1 is in cell 7.
        grid.startdate = 7;
        grid.daysInMonth = 31;
        for (int d = 1; d <= 31; ++d)
            grid.StaticText1[static_cast<std::size_t>(6 + d)].Text = std::to_string(d) + "\n";
        grid.StaticText1[6].Text = "28 <- February";
        grid.StaticText1[11].Text = "5\rDentist && lunch";
        grid.hasFlag[11] = true;
        grid.flagColor[11] = "255-0-0";
    }

    // Gives the grid the calendar and preferences it is to show before the month is set.
    virtual void handValues() {}

    std::filesystem::path marchFile(const std::string& user = "Alice") const
    {
        return this->dataFolderPath() / user / "March 2009.tib";
    }

    static std::string expectedMarch(const std::string& user = "Alice")
    {
        const std::string A = "\xC2\xAE";
        const std::string B = "\x01";
        std::string s = user + A + "2009" + A + "3" + A + "7" + A + "31" + A + B;
        for (int d = 1; d <= 31; ++d) {
            if (d == 5)
                s += "5\rDentist && lunch" + B + "true" + B + "255-0-0" + B;
            else
                s += std::to_string(d) + "\n" + B + "false" + B + B;
        }
        return s;
    }

    MonthGrid grid;
};
