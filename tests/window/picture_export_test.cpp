#include <QImage>
#include <QPainter>

#include "framework/pict_codec.h"
#include "render/month_page.h"
#include "support/image_checks.h"
#include "window/appearance.h"
#include "window_test.h"

namespace {

class PictureExportTest : public WindowTest {
protected:
    // A shown window of 625 by 443 with a few days written and flagged.
    CalWindow& shownWindow()
    {
        CalWindow& w = openCalendar("Anna");
        w.show();
        w.setContentSize(625, 443);
        setBackColor(w, "true-250-240-200");
        changeAllLineColor(w.grid(), "0-0-255");
        w.grid().StaticText1[w.grid().cellOfDay(5)].Text = "5\nTom && Ann\rlunch";
        w.grid().flag(9, "255-0-0");
        return w;
    }

    // The window's grid as it lies on screen, drawn with the window's own style over the
    // window's size.
    static QImage rendered(CalWindow& w)
    {
        const QSize size = w.contentGeometry().size();
        MonthGrid laidOut = w.grid();
        laidOut.setPrintLayout(PrintLayout{size.width(), size.height(), false, false});
        QImage image(size.width() + 1, size.height() + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter g(&image);
        drawMonthPage(g, laidOut, w.monthPageStyle(), w.grid().monthTitle());
        return image;
    }
};

} // namespace

TEST_F(PictureExportTest, ExportsTheRenderedMonthAsAPictOthersOpen)
{
    CalWindow& w = shownWindow();
    const auto file = home() / "January 2024.pict";
    fake().saveAnswers.push_back(file.string());
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    EXPECT_EQ(fake().lastSaveSuggestion, "January 2024.pict");
    EXPECT_EQ(fake().lastFilter, "pict");
    EXPECT_TRUE(fake().messages.empty());
    // Drawn from a grid of the export's own: the window's grid is left as it was.
    EXPECT_EQ(w.grid().printLayout().calPrintWidth, 0);
    EXPECT_EQ(w.grid().printLayout().calPrintHeight, 0);

    const QImage expected = rendered(w);
    ASSERT_EQ(expected.size(), QSize(626, 444));
    std::string why;
    const auto ours = readPict(QByteArray::fromStdString(readFile(file)), &why);
    ASSERT_TRUE(ours) << why;
    EXPECT_EQ(ours->size(), QSize(626, 444)); // laid out at the window's 625 by 443
    EXPECT_TRUE(sameImage(*ours, expected));
    if (!haveImageMagick())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const auto theirs = readWithImageMagick(file);
    ASSERT_TRUE(theirs);
    EXPECT_TRUE(sameImage(*theirs, expected));
}

TEST_F(PictureExportTest, ProposesTheMonthNameInUse)
{
    shownWindow();
    ASSERT_TRUE(app().calendar.date->loadExtMonths("Janvier;F\xC3\xA9vrier;Mars;Avril;Mai;Juin;Juillet;Ao\xC3\xBBt;Septembre;Octobre;Novembre;"
                                                   "D\xC3\xA9" "cembre"));
    showMonth(app().calendar, app().prefs, 2007, 3);
    fake().saveAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    EXPECT_EQ(fake().lastSaveSuggestion, "Mars 2007.pict");

    // A name that would lead outside the chosen folder is not proposed (translations refuse
    // such names; a table set otherwise is not trusted either).
    app().calendar.date->monthNames[2] = "../../x";
    fake().saveAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    EXPECT_EQ(fake().lastSaveSuggestion, "");
}

TEST_F(PictureExportTest, CancelWritesNothingAndAFailedWriteNamesTheFile)
{
    shownWindow();
    fake().saveAnswers.push_back(std::nullopt);
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    EXPECT_TRUE(fake().messages.empty());

    // A file that exists is replaced whole; one that cannot be written is reported by name.
    const auto old = home() / "old.pict";
    writeFile(old, "old bytes");
    fake().saveAnswers.push_back(old.string());
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    EXPECT_TRUE(readPict(QByteArray::fromStdString(readFile(old))));

    fake().saveAnswers.push_back((home() / "gone" / "month.pict").string());
    EXPECT_TRUE(menus::trigger(cmd::FileExportAsPict));
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_EQ(fake().messages[0].rfind("The picture could not be saved as \"month.pict\".", 0), 0u) << fake().messages[0];
}
