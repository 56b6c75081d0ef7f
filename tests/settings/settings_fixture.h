/*
 * Gives each settings test an open calendar window and removes the settings windows the test
 * leaves behind. SetUp clears the recorded messages last, so a test that compares them sees only
 * what came after the setup. The helpers act on the shared window member, which a test must set
 * again if it replaces the application object.
 */
#pragma once
// Calendar "Anna" showing June 2024 in its calendar window, with the menu handlers bound; the
// customisation windows are opened through their menu commands and driven with simulated input.

#include <QCheckBox>
#include <QTest>

#include "app/gui_fixture.h"
#include "calendar/user_prefs_file.h"
#include "settings/option_win.h"
#include "settings/secret_option.h"
#include "settings/translations_window.h"
#include "settings/user_color_window.h"

class SettingsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        window = &openCalendar("Anna");
        showMonth(2024, 6);
        fake().messages.clear();
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a window that the test never opened needs no
        // check.
        delete OptionWin::existing();
        delete UserColorWindow::existing();
        delete SecretOption::existing();
        delete TranslationsWindow::existing();
        flushDeletes();
        GuiTest::TearDown();
    }

    void showMonth(int y, int m)
    {
        ASSERT_TRUE(app().changeMonth(m, y, window->grid()));
    }

    std::string& dayText(int d)
    {
        // Day 1 is in cell startdate, so with startdate 6 day 10 is cell 15. The reference lets a
        // test write into the cell.
        MonthGrid& grid = window->grid();
        return grid.StaticText1[static_cast<std::size_t>(grid.startdate + d - 1)].Text;
    }

    std::filesystem::path prefsPath() const { return dataFolderPath() / "Anna" / "Anna Prefs.prf"; }
    std::filesystem::path monthPath(const std::string& name) const { return dataFolderPath() / "Anna" / name; }
    std::vector<std::string> savedRecords() const { return UserPrefsFile::decode(readFile(prefsPath())); }

    static void click(QWidget* w)
    {
        // A check box answers clicks on its indicator and label, not on the empty space beyond
        // them, hence a point near the left edge. For other widgets the null point means the
        // centre.
        const auto* box = qobject_cast<QCheckBox*>(w);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, box ? QPoint(6, w->height() / 2) : QPoint());
    }

    OptionWin& openPreferences()
    {
        app()._FileTibbetPrefs_Action();
        return *OptionWin::existing();
    }

    CalWindow* window = nullptr;
};
