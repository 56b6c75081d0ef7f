#include <cmath>

#include "print_fixture.h"

#include "framework/printer_setup.h"

namespace {

class YearPageTest : public PrintTest {
protected:
    // The header word of a page's small month whose centre lies nearest the word's centre, among
    // the header words on the line above `word` in the same block.
    static std::string columnOf(const std::vector<PdfWord>& words, const PdfWord& day)
    {
        const char* names[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
        std::string best;
        double bestDistance = 1e9;
        for (const char* name : names) {
            for (const PdfWord& h : wordsReading(words, name)) {
                if (h.box.bottom() > day.box.top() || day.box.top() - h.box.bottom() > 130)
                    continue;
                const double d = std::abs(h.box.center().x() - day.box.center().x());
                if (d < bestDistance) {
                    bestDistance = d;
                    best = name;
                }
            }
        }
        return best;
    }

    // The first word reading `text` below `name`'s month name and in its block column.
    static PdfWord dayOf(const std::vector<PdfWord>& words, const std::string& name, const std::string& text)
    {
        const PdfWord month = firstWord(words, name);
        for (const PdfWord& w : wordsReading(words, text))
            if (w.box.top() > month.box.bottom() && w.box.top() < month.box.bottom() + 130 &&
                std::abs(w.box.center().x() - month.box.center().x()) < 90)
                return w;
        return {};
    }
};

TEST_F(YearPageTest, DayOneStandsUnderItsWeekdayForEitherFirstDay)
{
    struct Case {
        int startOfWeek;
        QPageLayout::Orientation orientation;
        const char* firstHeader;
        const char* sameRowAsJanuary; // the first month of the second block row is the next row
        const char* nextRow;
    };
    const Case cases[] = {
        {1, QPageLayout::Portrait, "SU", "March", "April"},
        {2, QPageLayout::Landscape, "MO", "April", "May"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstHeader);
        CalWindow& w = showCalendar("Anna", 2024, 5);
        app().prefs.userStartOfWeek = c.startOfWeek;
        ASSERT_TRUE(app().changeMonth(5, 2024, w.grid()));
        fake().pageSetupAnswers.push_back(turnPage(c.orientation));
        EXPECT_TRUE(menus::trigger(cmd::FilePageSetup));
        app().prefs.hasPrinted = true;
        const std::string path = pdfPath(c.firstHeader);
        fake().printAnswers.push_back(printTo(path));
        printYear(w, 2006);
        EXPECT_EQ(app().calendar.date->year, 2024);

        const PdfInfo info = pdfInfo(path);
        EXPECT_EQ(info.pages, 1);
        EXPECT_EQ(info.pageSize.width() > info.pageSize.height(), c.orientation == QPageLayout::Landscape);
        const auto pages = pdfWords(path);
        ASSERT_EQ(pages.size(), 1u);
        const auto& words = pages[0];
        // The title, centred near the top (a portrait page moves it a quarter of the shift).
        const PdfWord title = firstWord(words, "2006");
        EXPECT_LT(title.box.top(), 60);
        EXPECT_NEAR(title.box.center().x(), info.pageSize.width() / 2, 15);
        // Twelve headers starting with the first day of the week; names unchanged.
        const auto firstHeaders = wordsReading(words, c.firstHeader);
        ASSERT_EQ(firstHeaders.size(), 12u);
        for (const char* other : {"SU", "MO", "SA"})
            EXPECT_GE(firstWord(words, other).box.left(), firstHeaders[0].box.left());
        const PdfWord january = firstWord(words, "January");
        EXPECT_NEAR(firstWord(words, c.sameRowAsJanuary).box.top(), january.box.top(), 1);
        EXPECT_GT(firstWord(words, c.nextRow).box.top(), january.box.top() + 100);
        EXPECT_LT(january.box.left(), info.pageSize.width() / 4);

        // 1 January 2006 was a Sunday, 1 February a Wednesday; 31 December a Saturday.
        EXPECT_EQ(columnOf(words, dayOf(words, "January", "1")), "SU");
        EXPECT_EQ(columnOf(words, dayOf(words, "February", "1")), "WE");
        EXPECT_EQ(columnOf(words, dayOf(words, "February", "28")), "TU");
        delete &w;
    }
}

} // namespace
