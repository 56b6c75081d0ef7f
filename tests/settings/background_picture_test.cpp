#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include "calendar/file_types.h"
#include "controls/number_field.h"
#include "framework/picture_file.h"
#include "settings/color_swatch.h"
#include "settings_fixture.h"
#include "support/hang_guard.h"
#include "support/held_picture_reads.h"

namespace {

const std::string B(1, '\x01');

class BackgroundPictureTest : public SettingsTest {
protected:
    // Set to Picture with the file the open dialog answers, and the picture read.
    void choose(OptionWin& w, std::optional<std::string> path)
    {
        fake().openAnswers = {std::move(path)};
        click(w.setToPictureButton);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.readingPicture(); }, kHangGuardMs)) << "waited for the picture read";
    }
};

} // namespace

TEST_F(BackgroundPictureTest, SetToPictureReadsByContentAndActsAtOnce)
{
    const auto png = home() / "wide.png";
    QImage red(8, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(png.string()), "PNG"));
    // A PICT without its extension is still a PICT.
    const auto pict = home() / "photo";
    writeFile(pict, fixture("pict/imagemagick_rgb.pict"));
    writeFile(home() / "notes.txt", "not a picture");

    OptionWin& w = openPreferences();
    w.onOff->setChecked(true);
    choose(w, png.string());
    EXPECT_EQ(fake().lastFilter, "picture;jpeg;pict;text");
    EXPECT_TRUE(window->monthPageStyle().backgroundHasPicture);
    EXPECT_EQ(window->monthPageStyle().picture.size(), QSize(8, 2));
    // Stretched over the whole window, whatever the picture's proportions.
    EXPECT_EQ(window->backdrop().size(), QSize(window->contentGeometry().width(), window->contentGeometry().height()));
    const QSize size = window->contentGeometry().size();
    EXPECT_EQ(window->backdrop().pixelColor(size.width() / 2, size.height() - 1), QColor(Qt::red));
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + png.string());
    EXPECT_FALSE(w.onOff->isChecked());

    choose(w, pict.string());
    const QImage expected = QImage(QString::fromStdString(fixturePath("pict_expected/imagemagick_rgb.png").string()));
    EXPECT_EQ(window->monthPageStyle().picture.size(), expected.size());
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + pict.string());

    // A file that is not a picture keeps the background and says so; a cancel changes nothing.
    choose(w, (home() / "notes.txt").string());
    EXPECT_EQ(fake().messages, std::vector<std::string>{"The file \"notes.txt\" is not a picture that can be read."});
    choose(w, std::nullopt);
    EXPECT_EQ(window->monthPageStyle().picture.size(), expected.size());
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + pict.string());

    // The close box keeps the picture; the window's next opening loads it again (a PICT too).
    w.close();
    flushDeletes();
    ASSERT_TRUE(app().savePrefs());
    EXPECT_EQ(savedRecords()[7], "true" + B + pict.string());
    delete app().existingCalWindow();
    CalWindow& reopened = openCalendar("Anna");
    EXPECT_TRUE(reopened.monthPageStyle().backgroundHasPicture);
    EXPECT_TRUE(QTest::qWaitFor([&reopened] { return !reopened.monthPageStyle().picture.isNull(); }, kHangGuardMs))
        << "waited for the reopened window's picture";
    EXPECT_EQ(reopened.monthPageStyle().picture.size(), expected.size());
}

TEST_F(BackgroundPictureTest, ResetAndTheMetalLookRemoveThePicture)
{
    const auto png = home() / "p.png";
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(png.string()), "PNG");
    OptionWin& w = openPreferences();
    choose(w, png.string());
    w.onOff->setChecked(true);
    click(w.resetBackgroundButton);
    EXPECT_FALSE(window->monthPageStyle().backgroundHasPicture);
    EXPECT_TRUE(window->backdrop().isNull());
    EXPECT_EQ(app().prefs.backgroundPicPath, "false" + B + "Not_Set");
    EXPECT_FALSE(w.onOff->isChecked());
    EXPECT_EQ(w.backGcolor->fill(), QColor(255, 255, 255));

    // OK with the metal look ticked presses Reset after the background colour is stored.
    choose(w, png.string());
    fake().colorAnswers = {QColor(3, 4, 5)};
    click(w.backGcolor);
    click(w.metal);
    w.OkButton_Action();
    EXPECT_TRUE(window->isWindowMetal());
    EXPECT_FALSE(window->monthPageStyle().backgroundHasPicture);
    const std::vector<std::string> records = savedRecords();
    EXPECT_EQ(records[7], "false" + B + "Not_Set");
    EXPECT_EQ(records[17], "true-3-4-5");
    EXPECT_EQ(records[26], "true");
    // Stored as metal, Set to Picture is not offered at the next opening.
    EXPECT_FALSE(openPreferences().setToPictureButton->isEnabled());
}

TEST_F(BackgroundPictureTest, SwitchWindowSetsOnlyTheAbility)
{
    app()._AppleBackgroundPictureOption_Action();
    SecretOption* s = SecretOption::existing();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isModal());
    EXPECT_TRUE(s->off->isChecked());
    EXPECT_FALSE(s->on->isChecked());
    click(s->on);
    EXPECT_TRUE(s->on->isChecked());
    EXPECT_FALSE(s->off->isChecked());
    click(s->on); // a click selects, also when selected
    EXPECT_TRUE(s->on->isChecked());
    s->close(); // the close box drops the choice
    flushDeletes();
    EXPECT_FALSE(app().prefs.backgroundPicAbility);

    app()._AppleBackgroundPictureOption_Action();
    s = SecretOption::existing();
    click(s->on);
    click(s->PushButton1);
    flushDeletes();
    EXPECT_TRUE(app().prefs.backgroundPicAbility);
    EXPECT_EQ(SecretOption::existing(), nullptr);
    // Only the next save stores it; the pictures stay offered.
    EXPECT_EQ(savedRecords()[18], "off");
    ASSERT_TRUE(app().savePrefs());
    EXPECT_EQ(savedRecords()[18], "on");
    app()._AppleBackgroundPictureOption_Action();
    EXPECT_TRUE(SecretOption::existing()->on->isChecked());
    click(SecretOption::existing()->off);
    click(SecretOption::existing()->PushButton1);
    EXPECT_FALSE(app().prefs.backgroundPicAbility);
    EXPECT_TRUE(openPreferences().setToPictureButton->isEnabled());
}

// The dialog opens on a filter of every picture the program reads; single types and every file
// follow.
TEST_F(BackgroundPictureTest, SetToPictureFirstOffersEveryPictureItReads)
{
    choose(openPreferences(), std::nullopt);
    const std::string filters = fileDialogFilter(fake().lastFilter);
    const std::string first = filters.substr(0, filters.find(";;"));
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.pict", "*.pct", "*.pic"})
        EXPECT_NE(first.find(pattern), std::string::npos) << pattern << " in " << first;
    EXPECT_TRUE(filters.ends_with(";;All files (*)")) << filters;
}

// A path longer than its preferences record keeps (250 bytes beside "true" and Chr(1)) is
// refused when it is chosen, with the reason; one that fits is taken.
TEST_F(BackgroundPictureTest, APathTooLongToBeRememberedIsRefused)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const auto pathOfLength = [this](std::size_t length) {
        const std::string folder = (home() / std::string(120, 'f')).string() + "/";
        return folder + std::string(length - folder.size() - 4, 'p') + ".png";
    };
    const std::string fits = pathOfLength(250);
    const std::string tooLong = pathOfLength(251);
    for (const std::string& path : {fits, tooLong}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    }
    OptionWin& w = openPreferences();
    choose(w, fits);
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + fits);
    EXPECT_TRUE(fake().messages.empty());

    choose(w, tooLong);
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("250 bytes"), std::string::npos) << fake().messages[0];
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + fits);
    ASSERT_TRUE(app().savePrefs());
    EXPECT_EQ(savedRecords()[7], "true" + B + fits);
    EXPECT_EQ(fake().messages.size(), 1u); // the save has nothing to warn of
}

// A picture larger than any screen needs is not decoded whole: a JPEG is read at a size within
// the bound, and a picture that cannot be read smaller is refused, saying it is too large (it
// is no broken picture).
TEST_F(BackgroundPictureTest, APictureBeyondAScreenIsReadSmallerOrRefused)
{
    QImage photo(6400, 3600, QImage::Format_Grayscale8);
    photo.fill(200);
    const auto jpeg = home() / "photo.jpg";
    ASSERT_TRUE(photo.save(QString::fromStdString(jpeg.string()), "JPEG"));
    OptionWin& w = openPreferences();
    choose(w, jpeg.string());
    EXPECT_TRUE(fake().messages.empty());
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + jpeg.string());
    const QImage picture = window->monthPageStyle().picture;
    EXPECT_LE(qint64(picture.width()) * picture.height(), 6144 * 3456);
    EXPECT_GE(window->monthPageStyle().picture.width(), 3200);


    // A PICT whose frame (top, left, bottom, right) is 7000 by 4000, refused before it is drawn.
    const auto pict = home() / "huge.pict";
    writeFile(pict, std::string(512, '\0') + std::string("\x00\x00" "\x00\x00\x00\x00\x0F\xA0\x1B\x58"
                                                           "\x00\x11\x02\xFF" "\x00\xFF", 16));
    const struct {
        std::filesystem::path file;
        std::string size;
    } refused[] = {{fixturePath("pictures/beyond_a_screen.png"), "6000 by 4000"}, {pict, "7000 by 4000"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file.string());
        fake().messages.clear();
        choose(w, r.file.string());
        EXPECT_EQ(fake().messages,
                  std::vector<std::string>{"The picture \"" + r.file.filename().string() +
                                           "\" cannot be the background: it is " + r.size +
                                           " pixels, more than the 6144 by 3456 pixels' worth that Tibbet shows. "
                                           "Choose a smaller copy of it, or a JPEG, which is read at a smaller size."});
        EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + jpeg.string());
        EXPECT_EQ(window->monthPageStyle().picture.size(), picture.size());
    }
}

// A large picture takes seconds to decode: Set to Picture returns at once, the window goes on
// with its events while the picture is read, and the picture shows when it is there. A Reset
// meanwhile wins over a picture still being read.
TEST_F(BackgroundPictureTest, SetToPictureKeepsTheWindowGoingWhileThePictureIsRead)
{
    const auto png = home() / "large.png";
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(png.string()), "PNG"));
    OptionWin& w = openPreferences();
    ASSERT_FALSE(window->monthPageStyle().backgroundHasPicture);
    HeldPictureReads held;

    fake().openAnswers = {png.string()};
    click(w.setToPictureButton);
    bool timerRan = false;
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    EXPECT_TRUE(QTest::qWaitFor([&timerRan] { return timerRan; }, kHangGuardMs)) << "waited for the event loop";
    // Still being read: nothing has changed yet.
    EXPECT_FALSE(window->monthPageStyle().backgroundHasPicture);
    EXPECT_NE(app().prefs.backgroundPicPath, "true" + B + png.string());

    held.release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->monthPageStyle().backgroundHasPicture; }, kHangGuardMs))
        << "waited for the released read";
    EXPECT_EQ(window->monthPageStyle().picture.size(), QSize(64, 32));
    const QSize size = window->contentGeometry().size();
    EXPECT_EQ(window->backdrop().pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::green));
    EXPECT_EQ(app().prefs.backgroundPicPath, "true" + B + png.string());
    EXPECT_TRUE(fake().messages.empty());

    // Reset while another picture is being read: the reset stays.
    HeldPictureReads heldAgain;
    fake().openAnswers = {png.string()};
    click(w.setToPictureButton);
    click(w.resetBackgroundButton);
    heldAgain.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !pictureReadsRunning(); }, kHangGuardMs)) << "waited for the read to end";
    QCoreApplication::processEvents(); // what the read hands back
    EXPECT_FALSE(w.readingPicture());
    EXPECT_FALSE(window->monthPageStyle().backgroundHasPicture);
    EXPECT_EQ(app().prefs.backgroundPicPath, "false" + B + "Not_Set");
}

namespace {

enum class Closing { Ok, CloseBox, Escape };

struct PictureStillRead {
    const char* name;
    Closing closing;
    bool readable; // else the file chosen turns out to be no picture
};

void PrintTo(const PictureStillRead& row, std::ostream* out) { *out << row.name; }

class PictureStillReadWhenClosing : public BackgroundPictureTest,
                                    public testing::WithParamInterface<PictureStillRead> {};

} // namespace

// OK, the close box or Escape pressed while a chosen picture is still being read: the
// Preferences stay over the whole application, with a busy cursor, until it is read, then take
// it (or say why not, the background staying as it was) for the calendar they were opened for,
// and only then close. Set to Picture is off while its read runs: one decode at a time.
TEST_P(PictureStillReadWhenClosing, TheChoiceIsKeptForTheCalendarItWasMadeFor)
{
    const PictureStillRead& c = GetParam();
    const auto earlier = home() / "earlier.png";
    const auto chosen = home() / "chosen.png";
    const auto notes = home() / "notes.txt";
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(earlier.string()), "PNG"));
    QImage green(64, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(QString::fromStdString(chosen.string()), "PNG"));
    writeFile(notes, "not a picture");
    std::filesystem::create_directories(dataFolderPath() / "Bob");

    // A picture chosen and read before OK is stored with it.
    choose(openPreferences(), earlier.string());
    click(OptionWin::existing()->OkButton);
    flushDeletes();
    ASSERT_EQ(OptionWin::existing(), nullptr);
    ASSERT_EQ(savedRecords()[7], "true" + B + earlier.string());

    OptionWin& w = openPreferences();
    w.FontSizeField->setText(QStringLiteral("14"));
    HeldPictureReads held;
    fake().openAnswers = {(c.readable ? chosen : notes).string(), chosen.string()};
    click(w.setToPictureButton);
    ASSERT_TRUE(QTest::qWaitFor([&held] { return held.reached() == 1; }, kHangGuardMs)) << "waited for the read to start";
    EXPECT_FALSE(w.setToPictureButton->isEnabled());
    click(w.setToPictureButton);
    EXPECT_EQ(fake().openAnswers.size(), 1u) << "a second read was started";
    fake().openAnswers.clear();

    switch (c.closing) {
    case Closing::Ok:
        click(w.OkButton);
        break;
    case Closing::CloseBox:
        w.windowHandle()->close();
        break;
    case Closing::Escape:
        QTest::keyClick(&w, Qt::Key_Escape);
        break;
    }
    flushDeletes();
    const bool waits = OptionWin::existing() == &w;
    EXPECT_TRUE(waits) << "closed before the picture was read";
    if (waits) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &w); // no other calendar can be chosen
        EXPECT_FALSE(w.isEnabled());
        const QCursor* cursor = QApplication::overrideCursor();
        EXPECT_EQ(cursor ? cursor->shape() : Qt::ArrowCursor, Qt::WaitCursor);
        EXPECT_EQ(savedRecords()[7], "true" + B + earlier.string());
    }

    held.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return OptionWin::existing() == nullptr; }, kHangGuardMs))
        << "waited for Preferences to close after the read";
    const std::string kept = "true" + B + (c.readable ? chosen : earlier).string();
    // OK saved the preferences as it closed, the picture with them; the close box saves nothing
    // itself.
    const std::vector<std::string> atClose = savedRecords();
    EXPECT_EQ(atClose[7], c.closing == Closing::Ok ? kept : "true" + B + earlier.string());
    EXPECT_EQ(atClose[1], c.closing == Closing::Ok ? "14" : "10");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(held.reached(), 1);
    EXPECT_EQ(app().prefs.backgroundPicPath, kept);
    EXPECT_EQ(window->monthPageStyle().picture.size(), c.readable ? QSize(64, 32) : QSize(4, 4));
    if (c.readable)
        EXPECT_TRUE(fake().messages.empty()) << fake().messages.front();
    else
        EXPECT_EQ(fake().messages, std::vector<std::string>{"The file \"notes.txt\" is not a picture that can be read."});

    // Closing the calendar window saves its preferences: OK's own edits went with the picture.
    window->close();
    flushDeletes();
    const std::vector<std::string> records = savedRecords();
    EXPECT_EQ(records[7], kept);
    EXPECT_EQ(records[1], c.closing == Closing::Ok ? "14" : "10");

    // The calendar opened next keeps its own background.
    window = &openCalendar("Bob");
    EXPECT_FALSE(window->monthPageStyle().backgroundHasPicture);
    EXPECT_EQ(app().prefs.backgroundPicPath, "false" + B + "Not_Set");
    window->close();
    flushDeletes();
    EXPECT_EQ(UserPrefsFile::decode(readFile(dataFolderPath() / "Bob" / "Bob Prefs.prf"))[7], "false" + B + "Not_Set");
    EXPECT_EQ(savedRecords()[7], kept);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureStillReadWhenClosing,
                         testing::Values(PictureStillRead{"Ok", Closing::Ok, true},
                                         PictureStillRead{"CloseBox", Closing::CloseBox, true},
                                         PictureStillRead{"Escape", Closing::Escape, true},
                                         PictureStillRead{"OkOnNoPicture", Closing::Ok, false},
                                         PictureStillRead{"CloseBoxOnNoPicture", Closing::CloseBox, false}),
                         [](const testing::TestParamInfo<PictureStillRead>& info) { return info.param.name; });
