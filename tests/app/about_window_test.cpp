// "About Tibbet": the version text, and the two links: the address while the pointer is over it,
// the oval of the logo while the pointer is inside it.

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include "app/gui_fixture.h"
#include "controls/pictures.h"
#include "framework/picture.h"
#include "support/hang_guard.h"

namespace {

void moveOverLogo(About& about, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, about.logo->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about.logo, &move);
}

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

const std::string kMail = std::string("mailto:") + TIBBET_CONTACT_EMAIL + "?subject=Tibbet";

} // namespace

class AboutTest : public GuiTest {
protected:
    // The shown About window, or null when none was made (the caller asserts it).
    static About* openAbout()
    {
        About::show();
        About* about = About::existing();
        if (about) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(about, kHangGuardMs));
        }
        return about;
    }
};

TEST_F(AboutTest, ShowsTheVersionAndTheDesign)
{
    About* aboutWindow = openAbout();
    ASSERT_NE(aboutWindow, nullptr);
    About& about = *aboutWindow;
    EXPECT_EQ(about.windowTitle(), "About Tibbet");
    EXPECT_EQ(about.VersionNumber->text().toStdString(), std::string("Version: ") + TIBBET_VERSION);
    EXPECT_EQ(about.emailAdd->text(), TIBBET_CONTACT_EMAIL);
    EXPECT_EQ(about.logo->geometry(), QRect(107, 14, 230, 70));
    EXPECT_TRUE(about.StaticText1->text().startsWith("This program provides a simple printable calendar"));
    EXPECT_FALSE(about.isModal());
    EXPECT_TRUE(pictures::logoSmaller()); // the pictures are part of the program
}

TEST_F(AboutTest, AddressIsALinkWhileThePointerIsOverIt)
{
    About* aboutWindow = openAbout();
    ASSERT_NE(aboutWindow, nullptr);
    About& about = *aboutWindow;
    enter(about.emailAdd);
    EXPECT_TRUE(about.emailAdd->font().underline());
    EXPECT_EQ(about.emailAdd->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QTest::mouseClick(about.emailAdd, Qt::LeftButton);
    EXPECT_EQ(fake().links, std::vector<std::string>{kMail});

    leave(about.emailAdd);
    EXPECT_FALSE(about.emailAdd->font().underline());
    EXPECT_EQ(about.emailAdd->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(fake().links.size(), 1u);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, LogoOvalIsALinkWhileThePointerIsInsideIt)
{
    About* aboutWindow = openAbout();
    ASSERT_NE(aboutWindow, nullptr);
    About& about = *aboutWindow;
    const QImage plain = about.logo->grab().toImage();

    moveOverLogo(about, QPoint(115, 35));
    EXPECT_TRUE(about.maskDrawn);
    EXPECT_EQ(about.whereIsTheMouseCursor, "icon");
    const QImage lit = about.logo->grab().toImage();
    EXPECT_NE(lit.pixel(115, 35), plain.pixel(115, 35));
    EXPECT_EQ(lit.pixel(1, 1), plain.pixel(1, 1)); // a corner is outside the oval
    QTest::mouseClick(about.logo, Qt::LeftButton, {}, QPoint(115, 35));
    EXPECT_EQ(fake().links, std::vector<std::string>{TIBBET_WEB_SITE});

    // Out of the oval but still on the canvas, back in, then off the canvas.
    moveOverLogo(about, QPoint(3, 3));
    EXPECT_FALSE(about.maskDrawn);
    QTest::mouseClick(about.logo, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(fake().links.size(), 1u);
    moveOverLogo(about, QPoint(100, 30));
    EXPECT_TRUE(about.maskDrawn);
    leave(about.logo);
    EXPECT_FALSE(about.maskDrawn);
    EXPECT_EQ(about.whereIsTheMouseCursor, "");
    EXPECT_EQ(about.logo->grab().toImage(), plain);

    // Crossing the logo on the way to the address leaves the address link working.
    moveOverLogo(about, QPoint(115, 35));
    leave(about.logo);
    enter(about.emailAdd);
    QTest::mouseClick(about.emailAdd, Qt::LeftButton);
    EXPECT_EQ(fake().links.back(), kMail);
}

TEST_F(AboutTest, ReopenedWindowStartsAfreshWithTheMaskedLogo)
{
    About* firstWindow = openAbout();
    ASSERT_NE(firstWindow, nullptr);
    About& first = *firstWindow;
    moveOverLogo(first, QPoint(115, 35));
    first.close();
    flushDeletes();
    ASSERT_EQ(About::existing(), nullptr);
    About* secondWindow = openAbout();
    ASSERT_NE(secondWindow, nullptr);
    About& second = *secondWindow;
    EXPECT_FALSE(second.maskDrawn);
    EXPECT_EQ(second.whereIsTheMouseCursor, "");
    EXPECT_TRUE(pictures::logoSmaller()->hasMask());
}
