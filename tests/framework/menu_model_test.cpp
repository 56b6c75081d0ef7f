// The menu model: commands reach the front window's handler first and the application's when
// the window has none or its handler declines; a window's bindings end with the window.

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "framework/menu_registry.h"
#include "support/hang_guard.h"

namespace {

const menus::ItemName kTestCommand{"TestCommand"};
const menus::ItemName kGroup{"TestGroup"};

// The window the menus see in front.
void activate(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, kHangGuardMs));
}

} // namespace

TEST(MenuModel, FrontWindowHandlerFirstThenTheApplications)
{
    menus::define(kTestCommand, 0, "Test", "", true);
    std::vector<std::string> calls;
    menus::bindApplication(kTestCommand, [&calls](int) {
        calls.push_back("app");
        return false;
    });
    bool windowHandles = true;
    auto* window = new QWidget;
    menus::bindWindow(window, kTestCommand, [&](int) {
        calls.push_back("window");
        return windowHandles;
    });
    activate(window);

    ASSERT_TRUE(menus::trigger(kTestCommand));
    EXPECT_EQ(calls, (std::vector<std::string>{"window"}));
    calls.clear();
    windowHandles = false;
    ASSERT_TRUE(menus::trigger(kTestCommand));
    EXPECT_EQ(calls, (std::vector<std::string>{"window", "app"}));

    // Gone with the window.
    delete window;
    calls.clear();
    menus::dispatch(kTestCommand, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"app"}));
    menus::bindApplication(kTestCommand, {});
}

TEST(MenuModel, GroupItemsPassTheirIndexAndLiteralTextsKeepTheirAmpersand)
{
    auto* window = new QWidget;
    int chosen = -1;
    menus::bindWindow(window, kGroup, [&chosen](int index) {
        chosen = index;
        return true;
    });
    menus::setWindowUpdate(window, [] { menus::setEnabled(kGroup, true); });
    activate(window);
    ASSERT_TRUE(menus::trigger(kGroup, 2));
    EXPECT_EQ(chosen, 2);

    menus::setLiteralText(kGroup, 1, "Work & Home");
    EXPECT_EQ(menus::item(kGroup, 1)->text(), "Work && Home");
    delete window;
}
