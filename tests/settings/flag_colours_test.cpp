#include <cerrno>

#include <QLineEdit>
#include <QPushButton>

#include "controls/menu_items.h"
#include "framework/menu_registry.h"
#include "framework/text.h"
#include "settings/color_swatch.h"
#include "settings_fixture.h"

namespace {

const std::string B(1, '\x01');

class FlagColoursTest : public SettingsTest {
protected:
    UserColorWindow& openFlagColours()
    {
        app()._EditEditFlagColors_Action();
        return *UserColorWindow::existing();
    }
    static std::string submenuText(int i) { return menus::item(cmd::sub1, i)->text().toStdString(); }
};

} // namespace

TEST_F(FlagColoursTest, OkStoresTheFourColoursAndRenamesTheQuickFlagMenu)
{
    UserColorWindow& w = openFlagColours();
    EXPECT_TRUE(w.isModal());
    const char* names[] = {"Red", "Blue", "Green", "Yellow"};
    const QColor colours[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w.colorfield[i]->text(), names[i]);
        EXPECT_EQ(w.colorwin[i]->fill(), colours[i]);
    }
    // Swatch 1 picked twice, both from the opening blue; swatch 2 confirmed black, which
    // counts as not picked; swatch 3 one step from black, which counts.
    fake().colorAnswers = {QColor(10, 10, 10), QColor(0, 0, 9), QColor(0, 0, 0), QColor(0, 0, 1)};
    click(w.colorwin[1]);
    click(w.colorwin[1]);
    click(w.colorwin[2]);
    EXPECT_EQ(w.colorwin[2]->fill(), QColor(0, 0, 0));
    click(w.colorwin[3]);
    EXPECT_EQ(fake().colorRequests[0].start, QColor(0, 0, 255));
    EXPECT_EQ(fake().colorRequests[1].start, QColor(0, 0, 255));
    EXPECT_EQ(fake().colorRequests[2].start, QColor(0, 255, 0));
    EXPECT_EQ(fake().colorRequests[0].prompt, "Select New Color");
    w.colorfield[0]->setText(QStringLiteral("Rouge"));
    w.colorfield[3]->clear();
    window->grid().flag(5, "1-2-3");
    click(w.okButton);
    flushDeletes();

    const std::vector<std::string> expected = {"Rouge" + B + "255-0-0", "Blue" + B + "0-0-9",
                                               "Green" + B + "0-255-0", B + "0-0-1"};
    const std::vector<std::string> records = savedRecords();
    EXPECT_EQ(std::vector<std::string>(records.begin() + 19, records.begin() + 23), expected);
    EXPECT_EQ(std::vector<std::string>(app().prefs.usersColors.begin(), app().prefs.usersColors.begin() + 4), expected);
    EXPECT_EQ(submenuText(0), "Rouge");
    EXPECT_EQ(submenuText(1), "Blue");
    EXPECT_TRUE(menus::isChecked(cmd::sub1, 0));
    EXPECT_EQ(window->grid().quickFlagColor, "255-0-0");
    // A flagged day keeps the colour stored with its flag.
    EXPECT_EQ(window->grid().flagColor[static_cast<std::size_t>(window->grid().startdate + 4)], "1-2-3");
}

TEST_F(FlagColoursTest, CloseBoxDropsEditsAndAFailedSaveKeepsThem)
{
    UserColorWindow& w = openFlagColours();
    w.colorfield[0]->setText(QStringLiteral("Dropped"));
    w.close();
    flushDeletes();
    EXPECT_EQ(app().prefs.usersColors[0], "Red" + B + "255-0-0");

    // The preferences file cannot be written: the edits are kept in memory, not read back over.
    const std::filesystem::path path = prefsPath();
    fileFaults::setWriteFault([path](const std::filesystem::path& p) { return p == path ? ENOSPC : 0; });
    UserColorWindow& again = openFlagColours();
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += "\xC3\xA9";
    again.colorfield[1]->setText(QString::fromStdString(longName));
    click(again.okButton);
    fileFaults::reset();
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_TRUE(fake().messages[0].starts_with("Unable to access file -->Anna Prefs.prf: ")) << fake().messages[0];
    const std::string& kept = app().prefs.usersColors[1];
    EXPECT_LE(kept.size(), 255u);
    EXPECT_EQ(kept.substr(kept.size() - 8), B + "0-0-255"); // the colour is never what is cut
    EXPECT_EQ(submenuText(1), text::nthField(kept, B, 1));
}

// An emptied name is stored as an empty name, and the quick flag colour menu shows it so, after
// OK and when the calendar's colours are read again (as at the next start).
TEST_F(FlagColoursTest, AnEmptiedNameEmptiesItsQuickFlagItem)
{
    UserColorWindow& w = openFlagColours();
    w.colorfield[2]->clear();
    click(w.okButton);
    flushDeletes();
    EXPECT_EQ(savedRecords()[21], B + "0-255-0");
    const char* named[] = {"Red", "Blue", "", "Yellow"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(submenuText(i), named[i]) << "after OK, item " << i;

    delete window;
    window = nullptr;
    menus::setLiteralText(cmd::sub1, 2, "3"); // the text the menu is built with
    openCalendar("Anna");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(submenuText(i), named[i]) << "after opening the calendar again, item " << i;
}
