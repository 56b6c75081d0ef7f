#pragma once
// A month grid with a settable size that records what it asks of its window, over a fresh
// application object showing a chosen month.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "calendar/month_grid.h"

class TestGrid : public MonthGrid {
public:
    int width = 700;
    int height = 675;
    std::vector<int> editedDays;
    int viewerCloses = 0;
    int changes = 0;
    int menuUpdates = 0;

    int gridWidth() const override { return width; }
    int gridHeight() const override { return height; }
    void editDay(int d) override { editedDays.push_back(d); }
    void closeDateInfoViewer() override { ++viewerCloses; }
    void gridChanged() override { ++changes; }
    void quickFlagMenuChanged() override { ++menuUpdates; }
};

// Shows month/year with first day of the week u on a fresh App.
inline void showMonth(int year, int month, int u = 1)
{
    App& a = app();
    if (!a.date)
        a.date = std::make_unique<CalendarClass>();
    a.date->year = year;
    a.date->month = month;
    a.date->day = 1;
    a.userStartOfWeek = u;
}

class GridTest : public testing::Test {
protected:
    void SetUp() override
    {
        App& a = resetApp();
        a.date = std::make_unique<CalendarClass>();
        a.userStartOfWeek = 1;
        a.currentFontSize = 10;
        a.WeekDayHeaderFontSize.fill(12);
    }

    TestGrid grid;
};
