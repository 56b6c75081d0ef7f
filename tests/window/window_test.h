#pragma once
// A fresh home with an App started as the start-up leaves it, and a calendar to open; the
// calendar windows a test makes are gone after it.

#include <memory>
#include <string>

#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/app.h"
#include "controls/menu_items.h"
#include "framework/menu_registry.h"
#include "print/export_jobs.h"
#include "render/month_page.h"
#include "support/fake_services.h"
#include "support/named_controls.h"
#include "support/app_home.h"
#include "support/shown_month.h"
#include "window/cal_window.h"
#include "window/grid_view.h"

class WindowTest : public AppHome {
protected:
    void SetUp() override
    {
        AppHome::SetUp();
        App& a = app();
        a.prefs.currentFontSize = 9;
        a.prefs.WeekDayHeaderFontSize.fill(12);
        showMonth(a.calendar, a.prefs, 2024, 1);
    }

    void TearDown() override
    {
        while (CalWindow* w = app().existingCalWindow())
            delete w;
        AppHome::TearDown();
    }

    // Makes the calendar's folder with its default preferences and makes it current.
    static void makeCalendar(const std::string& name)
    {
        App& a = app();
        a.calendar.user = name;
        a.checkUsersFolder();
        a.replaceMissingUser();
    }

    // The calendar window of `name` as opening a calendar shows it.
    static CalWindow& openCalendar(const std::string& name)
    {
        makeCalendar(name);
        CalWindow& w = app().calWindow();
        w.loadShownMonth();
        return w;
    }

    // The window's background colour as a calendar's preferences file gives it.
    static void setBackColor(CalWindow& w, const std::string& colour)
    {
        DisplayPrefs prefs = w.grid().prefs();
        prefs.calBackColor = colour;
        w.applyPrefs(prefs, CalWindow::PrefsFrom::File);
    }

    // The shown month exported as the OK of Export To HTML exports it, with the window's colours.
    static void exportHTML(const CalWindow& w, bool noClipping, const std::string& profileKey)
    {
        const MonthPageStyle style = w.monthPageStyle();
        exportMonthAsHTML(w.grid(), app().html.HTMLOptDict.get(),
                          style.hasBackColor ? std::optional<QColor>(style.backColor) : std::nullopt, noClipping,
                          profileKey);
    }

    std::filesystem::path prefsPath(const std::string& name) const
    {
        return dataFolderPath() / name / (name + " Prefs.prf");
    }
};
