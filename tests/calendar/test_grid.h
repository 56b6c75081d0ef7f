#pragma once
// A month grid with a settable size that is its own observer and records what it tells and
// asks of its window, with a calendar choice and preferences of its own.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/month_grid.h"
#include "support/shown_month.h"

class TestGrid : public MonthGrid, public GridObserver {
public:
    TestGrid() { setObserver(this); }
    // An assigned grid keeps observing itself.
    TestGrid(const TestGrid&) = delete;
    TestGrid& operator=(const TestGrid&) = default;

    int width = 700;
    int height = 675;
    int viewerCloses = 0;
    int changes = 0;
    int menuUpdates = 0;

    int gridWidth() const override { return width; }
    int gridHeight() const override { return height; }
    void closeDateInfoViewer() override { ++viewerCloses; }
    void gridChanged() override { ++changes; }
    void quickFlagMenuChanged() override { ++menuUpdates; }
};

class GridTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.calendar().date = std::make_unique<CalendarClass>();
        grid.prefs().userStartOfWeek = 1;
        grid.prefs().currentFontSize = 10;
        grid.prefs().WeekDayHeaderFontSize.fill(12);
    }

    // Shows month/year with first day of the week u.
    void showMonth(int year, int month, int u = 1) { ::showMonth(grid, year, month, u); }

    TestGrid grid;
};
