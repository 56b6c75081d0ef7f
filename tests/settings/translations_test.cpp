#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "controls/no_space_field.h"
#include "calendar/month_file.h"
#include "settings_fixture.h"

namespace {

class TranslationsTest : public SettingsTest {
protected:
    TranslationsWindow& openTranslations()
    {
        window->_FileTranslations_Action();
        return *TranslationsWindow::existing();
    }
    // The window's fields set to the given names and closed (which applies them).
    void rename(const std::vector<std::pair<int, std::string>>& months,
                const std::vector<std::pair<int, std::string>>& weekDays = {})
    {
        TranslationsWindow& w = openTranslations();
        for (const auto& [m, name] : months)
            w.monthTranslateField[static_cast<std::size_t>(m - 1)]->setText(QString::fromStdString(name));
        for (const auto& [d, name] : weekDays)
            w.transField[static_cast<std::size_t>(d - 1)]->setText(QString::fromStdString(name));
        w.close();
        flushDeletes();
    }
    std::filesystem::path translationsPath() const { return dataFolderPath() / "Translations.txt"; }
};

} // namespace

TEST_F(TranslationsTest, ClosingWritesTheFileAndAppliesTheNames)
{
    TranslationsWindow& w = openTranslations();
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.TabPanel1->currentIndex(), 0);
    EXPECT_EQ(w.transField[0]->text(), "Sunday");
    EXPECT_EQ(w.monthTranslateField[11]->text(), "December");
    EXPECT_TRUE(w.OKButton->isHidden());
    w.transField[1]->setText(QStringLiteral("Lundi"));
    w.transField[0]->setText(QStringLiteral("Dimanche matin"));
    w.TabPanel1->setCurrentIndex(1);
    w.monthTranslateField[5]->setText(QStringLiteral("Juin"));
    w.monthTranslateField[6]->clear();
    w.monthTranslateField[6]->setFocus();
    QTest::keyClicks(w.monthTranslateField[6], "Juil let;");
    EXPECT_EQ(w.monthTranslateField[6]->text(), "Juillet");
    EXPECT_EQ(fake().beeps, 2);
    // Returning to a tab fills it again from the names in effect.
    w.TabPanel1->setCurrentIndex(0);
    EXPECT_EQ(w.transField[1]->text(), "Monday");
    w.transField[1]->setText(QStringLiteral("Lundi"));
    w.transField[0]->setText(QStringLiteral("Dimanche matin"));
    w.close();
    flushDeletes();

    EXPECT_EQ(readFile(translationsPath()),
              "Dimanche matin;Lundi;Tuesday;Wednesday;Thursday;Friday;Saturday;\r"
              "January;February;March;April;May;Juin;Juillet;August;September;October;November;December;");
    const CalendarClass& date = *app().calendar.date;
    EXPECT_EQ(date.convertMonthToString(6), "Juin");
    EXPECT_EQ(date.convertDayOfWeekToString(1), "Dimanche matin");
    EXPECT_EQ(window->monthTitle(), "Juin 2024");
    EXPECT_EQ(window->WeekDay[2].Text.substr(0, 3), "Lun");
    EXPECT_TRUE(fake().messages.empty());

    // The next start reads the names back, whichever line end the file uses.
    for (const std::string lineEnd : {"\r", "\n", "\r\n"}) {
        std::string bytes = readFile(translationsPath());
        bytes.replace(bytes.find('\r'), 1, lineEnd);
        writeFile(translationsPath(), bytes + lineEnd);
        resetApp();
        app().Event_Open();
        EXPECT_EQ(app().calendar.date->convertMonthToString(7), "Juillet");
        EXPECT_EQ(app().calendar.date->convertDayOfWeekToString(2), "Lundi");
        closeAll();
    }
}

TEST_F(TranslationsTest, ARenamedMonthIsFoundAgainUnderItsRestoredName)
{
    dayText(10) = "10\nsaved under June";
    rename({{6, "Juin"}});
    // Saved under the old name before the rename; nothing under the new one yet, so the cells stay.
    EXPECT_NE(readFile(monthPath("June 2024.tib")).find("saved under June"), std::string::npos);
    EXPECT_EQ(dayText(10), "10\nsaved under June");
    dayText(11) = "11\nwritten as Juin";
    ASSERT_TRUE(window->saveShownMonth());
    EXPECT_TRUE(std::filesystem::exists(monthPath("Juin 2024.tib")));

    // Each name finds the file saved under it.
    rename({{6, "June"}});
    EXPECT_EQ(dayText(10), "10\nsaved under June");
    EXPECT_EQ(dayText(11).find("written as Juin"), std::string::npos);
    rename({{6, "Juin"}});
    EXPECT_EQ(dayText(11), "11\nwritten as Juin");
}

TEST_F(TranslationsTest, NamesThatCannotBeUsedKeepTheNameInEffect)
{
    std::string tooLong;
    for (int i = 0; i < 116; ++i)
        tooLong += "\xC3\xA9"; // 116 characters, 232 bytes
    rename({{3, ""}, {4, "May"}, {8, tooLong}, {9, "Septembre"}}, {{3, "Tue\tsday"}});
    EXPECT_EQ(fake().messages,
              (std::vector<std::string>{
                  "The name typed for Tuesday was not taken: a weekday name cannot hold a control character.",
                  "The name typed for March (03) was not taken: a month name cannot be empty.",
                  "The name typed for April (04) was not taken: a month name must differ from every other "
                  "month's name.",
                  "The name typed for August (08) was not taken: a month name can be at most 230 bytes long.",
              }));
    const CalendarClass& date = *app().calendar.date;
    EXPECT_EQ(date.convertMonthToString(3), "March");
    EXPECT_EQ(date.convertMonthToString(4), "April");
    EXPECT_EQ(date.convertMonthToString(5), "May");
    EXPECT_EQ(date.convertMonthToString(9), "Septembre");
    EXPECT_EQ(date.convertMonthToString(8), "August");
    EXPECT_EQ(date.convertDayOfWeekToString(3), "Tuesday");
}

TEST_F(TranslationsTest, AFileThatCannotBeWrittenLeavesTheNamesInEffect)
{
    std::filesystem::create_directory(translationsPath());
    rename({{6, "Juin"}});
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Unable to access file -->Translations.txt"});
    EXPECT_EQ(app().calendar.date->convertMonthToString(6), "June");
    EXPECT_EQ(window->monthTitle(), "June 2024");
}

TEST_F(TranslationsTest, QuitAppliesTheNamesBeforeTheShownMonthIsSaved)
{
    TranslationsWindow& w = openTranslations();
    w.monthTranslateField[5]->setText(QStringLiteral("Juin"));
    dayText(2) = "2\nat quit";
    app().Event_Close();
    flushDeletes();
    EXPECT_EQ(TranslationsWindow::existing(), nullptr);
    EXPECT_NE(readFile(monthPath("Juin 2024.tib")).find("at quit"), std::string::npos);

    // With no calendar window the close makes none.
    TranslationsWindow& again = openTranslations();
    delete window;
    again.close();
    flushDeletes();
    EXPECT_EQ(existingCalWindow(), nullptr);
}
