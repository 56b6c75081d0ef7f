#pragma once
// A fresh home with the menu bar and the application's menu handlers in place, and helpers to
// bring the application into its states: no calendar, a calendar, a protected file, after a
// protected file. Every window of a test is gone before the next test.

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>

#include "app/about_window.h"
#include "app/add_user.h"
#include "app/app.h"
#include "app/choose_user.h"
#include "controls/menu_bar.h"
#include "controls/menu_items.h"
#include "editing/question.h"
#include "framework/menu_registry.h"
#include "settings/html_help.h"
#include "settings/html_profile_editor.h"
#include "support/fake_services.h"
#include "support/app_home.h"
#include "support/hang_guard.h"
#include "window/cal_window.h"

class GuiTest : public AppHome {
protected:
    void SetUp() override
    {
        AppHome::SetUp();
        Menu::instance();
        _ApplicationAddMenuHandlers();
    }

    void TearDown() override
    {
        closeAll();
        AppHome::TearDown();
    }

    static void closeAll()
    {
        delete std::exchange(standIn_, nullptr);
        delete About::existing();
        delete Question::existing();
        delete AddUser::existing();
        delete DiscardChanges::existing();
        delete ChooseUser::existing();
        delete app().existingCalWindow();
        delete HTMLcustom::existing();
        delete htmlHelp::existing();
        flushDeletes();
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void activate(QWidget* w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, kHangGuardMs)) << w->objectName().toStdString();
    }

    // Start-up with the given calendars (folders in the DataFolder); the chooser is shown.
    void startWithCalendars(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            std::filesystem::create_directories(dataFolderPath() / n);
        app().Event_Open();
    }

    // The calendar named is open in the calendar window, which is in front.
    CalWindow& openCalendar(const std::string& name)
    {
        if (!app().calendar.date)
            startWithCalendars({});
        delete ChooseUser::existing();
        makeWindowAhead();
        app().chooseUserStartUp(name);
        CalWindow& window = app().calWindow();
        activate(&window);
        return window;
    }

    // Makes the calendar window, hidden, while no calendar is current, so that its construction
    // reads no calendar's preferences.
    static void makeWindowAhead()
    {
        const std::string user = std::exchange(app().calendar.user, std::string());
        app().calWindow();
        app().calendar.user = user;
    }

    // A month file handed in from outside is shown in the protected state.
    CalWindow& openProtected()
    {
        openCalendar("Default");
        const auto file = documents() / "March 2009.tib";
        writeFile(file, "Default\xC2\xAE" "2009\xC2\xAE" "3\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01");
        app().Event_OpenDocument(FolderItem(file));
        flushDeletes();
        fake().messages.clear();
        CalWindow& window = app().calWindow();
        activate(&window);
        return window;
    }

    // The window that holds the menu bar while no other window is shown.
    QMainWindow& standIn()
    {
        if (!standIn_) {
            standIn_ = new QMainWindow;
            standIn_->setObjectName(QStringLiteral("Tibbet"));
            standIn_->resize(320, 40);
            Menu::instance().attachTo(standIn_);
        }
        return *standIn_;
    }

    static inline QMainWindow* standIn_ = nullptr;
};
