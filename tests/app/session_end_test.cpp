// The session ending or the process being told to stop: the quit path runs from the event loop
// on SIGTERM, SIGHUP and SIGINT, and the commit request saves the shown month as closing would.

#include <csignal>

#include <QTest>

#include "app/session_end.h"
#include "window/window_test.h"

namespace {

class SessionEnd : public WindowTest {
protected:
    void TearDown() override
    {
        removeSessionEndHandling();
        WindowTest::TearDown();
    }

    CalWindow& showCalendar(const std::string& name)
    {
        CalWindow& w = openCalendar(name);
        w.show();
        return w;
    }
};

} // namespace

TEST_F(SessionEnd, TerminationSignalsRunTheQuitPathOnTheEventLoop)
{
    int quits = 0;
    installSessionEndHandling(app(), [&quits] { ++quits; });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const int before = quits;
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(quits, before); // nothing runs inside the signal handler
        EXPECT_TRUE(QTest::qWaitFor([&] { return quits == before + 1; }, 2000));
    }
}

TEST_F(SessionEnd, CommitRequestSavesTheShownMonthAndPreferences)
{
    CalWindow& w = showCalendar("Anna");
    w.grid().StaticText1[static_cast<std::size_t>(w.grid().startdate + 2)].Text = "3\rEdit Special left this";
    const auto prefs = dataFolderPath() / "Anna" / "Anna Prefs.prf";
    std::filesystem::remove(prefs);

    saveForSessionEnd(app().existingCalWindow());

    const std::string saved = readFile(dataFolderPath() / "Anna" / "January 2024.tib");
    EXPECT_NE(saved.find("3\rEdit Special left this"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(prefs));
    EXPECT_TRUE(w.isVisible()); // the session may yet be cancelled
}

TEST_F(SessionEnd, CommitRequestLeavesTheProtectedMonthToTheQuit)
{
    CalWindow& w = showCalendar(kProtectedUser);
    saveForSessionEnd(app().existingCalWindow());
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / kProtectedUser / "January 2024.tib"));
    w.hide();
    app().calendar.user = "Anna";
    saveForSessionEnd(app().existingCalWindow()); // a hidden window (Change Calendar under way) saves nothing either
    EXPECT_FALSE(std::filesystem::exists(dataFolderPath() / "Anna" / "January 2024.tib"));
    EXPECT_TRUE(fake().modalNames.empty());
}
