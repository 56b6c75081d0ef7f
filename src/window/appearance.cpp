// The appearance setters: preferences reaching the calendar window and its grid.

#include <algorithm>

#include <QPainter>

#include "calendar/color_helpers.h"
#include "framework/text.h"
#include "render/month_page.h"
#include "window/appearance.h"
#include "window/cal_window.h"
#include "window/grid_view.h"
#include "window/metal_look.h"

namespace {

// Guards two arrays at once: headers sit at WeekDay[1] to [7], their preferences at 0 to 6.
bool isColumn(int i) { return i >= 1 && i <= 7; }

// A stored text size may be anything; beyond this a day or a header shows nothing readable.
constexpr int kMaxTextSize = 144;

} // namespace

// How much is applied depends on the source. An older file sets only the day cells' font and size;
// other sources add lines, background and headers; only Preferences goes on to the date colours
// and the metal look.
void CalWindow::applyPrefs(const DisplayPrefs& p, PrefsFrom from)
{
    changeCalFontSize(grid_, p.currentFontSize);
    changeCalFont(grid_, p.currentFont);
    if (from == PrefsFrom::OlderFile)
        return;
    // Only ever switches the flag on; the picture itself is read later, when the window is shown
    // or setBackgroundPicture finds none in hand.
    if (from == PrefsFrom::File && text::nthField(p.backgroundPicPath, std::string(1, text::kChr1), 1) == "true")
        backgroundHasPicture = true;
    changeAllLineColor(grid_, p.lineColor);
    setBackColor(p.calBackColor);
    for (int k = 1; k <= 7; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // A header without a colour of its own is set to black, which also clears a colour left
        // from before.
        changeWeekDayHeaderColor(grid_, k, p.WeekDayHeaderHasColor[i] ? p.WeekDayHeaderColor[i] : "0-0-0");
        changeDayHeaderFont(grid_, k, p.WeekDayHeaderFont[i]);
        changeWeekDayHeaderFontSize(grid_, k, p.WeekDayHeaderFontSize[i]);
    }
    if (from != PrefsFrom::Preferences)
        return;
    grid_.changeDateColor(p.dateColorString());
    setWindowToMetal(p.calWinIsMetal);
    grid_.changePrevNextDateColor(p.prevNextColorHex());
}

void changeCalFont(MonthGrid& grid, const std::string& font, int use)
{
    changeCalFont(grid, use == 0 ? std::string("system") : font);
}

void changeCalFont(MonthGrid& grid, const std::string& font)
{
    // Cells are numbered from 1: six weeks of seven days.
    for (std::size_t i = 1; i <= 42; ++i)
        grid.StaticText1[i].font = font;
    grid.prefs().currentFont = font;
    grid.gridChanged();
}

void changeCalFontSize(MonthGrid& grid, int size)
{
    // The cut value is also what the preferences keep: 500 becomes 144 in both places.
    size = std::min(size, kMaxTextSize);
    for (std::size_t i = 1; i <= 42; ++i)
        grid.StaticText1[i].TextSize = size;
    grid.prefs().currentFontSize = size;
    grid.gridChanged();
}

void changeDayHeaderFont(MonthGrid& grid, int i, const std::string& font, int use)
{
    changeDayHeaderFont(grid, i, use == 0 ? std::string("system") : font);
}

void changeDayHeaderFont(MonthGrid& grid, int i, const std::string& font)
{
    if (!isColumn(i))
        return;
    grid.WeekDay[static_cast<std::size_t>(i)].font = font;
    grid.prefs().WeekDayHeaderFont[static_cast<std::size_t>(i - 1)] = font;
    grid.gridChanged();
}

void changeWeekDayHeaderFontSize(MonthGrid& grid, int i, int size)
{
    if (!isColumn(i))
        return;
    size = std::min(size, kMaxTextSize);
    grid.WeekDay[static_cast<std::size_t>(i)].TextSize = size;
    grid.prefs().WeekDayHeaderFontSize[static_cast<std::size_t>(i - 1)] = size;
    grid.gridChanged();
}

void changeWeekDayHeaderColor(MonthGrid& grid, int i, const std::string& colour)
{
    if (!isColumn(i))
        return;
    // Unlike font and size, the colour is not noted in the preferences here.
    grid.WeekDay[static_cast<std::size_t>(i)].TextColor = colorFromColorString(colour);
    grid.gridChanged();
}

void changeAllLineColor(MonthGrid& grid, const std::string& colour)
{
    const QColor c = colorFromColorString(colour);
    for (std::size_t k = 0; k <= 7; ++k) {
        grid.Horz[k].color = c;
        grid.Vert[k].color = c;
    }
    grid.gridChanged();
}

void CalWindow::setBackColor(const std::string& s)
{
    // The text holds a flag and three colour parts. "true-255-128-0" switches the colour on and
    // passes "255-128-0" to the conversion; a flag other than true or false leaves colour and
    // state as they were.
    const std::string flag = text::nthField(s, "-", 1);
    if (flag == "false") {
        backColor = QColor(255, 255, 255);
        hasBackColor = false;
    } else if (flag == "true") {
        backColor = colorFromColorString(text::nthField(s, "-", 2) + "-" + text::nthField(s, "-", 3) + "-" +
                                         text::nthField(s, "-", 4));
        hasBackColor = true;
    }
    gridChanged();
}

// The `::` before the inner call selects the free function; without it the name would be looked up
// as this member.
void CalWindow::setWindowToMetal(bool on)
{
    isWindowMetal_ = on;
    composite = on;
    ::setWindowToMetal(this, on);
    gridChanged();
}

void CalWindow::setBackgroundPicture()
{
    // Every resize comes through here, so a path already noted in picLoadedFrom_ is not read again
    // each time.
    if (backgroundHasPicture && pic.isNull() && !picPath.isNull() && picPath.pathString() != picLoadedFrom_)
        loadBackgroundPicture();
    if (!backgroundHasPicture || pic.isNull())
        return;
    const int w = gridWidth();
    const int h = gridHeight();
    if (backdrop_.size() != QSize(w, h))
        backdrop_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // A reused image still holds the last drawing, which would show through a partly transparent
    // picture.
    backdrop_.fill(Qt::transparent);
    QPainter painter(&backdrop_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, w, h), pic); // stretched: the proportions are not kept
    painter.end();
    gridChanged();
}

void CalWindow::showBackgroundPicture(const QImage& picture, const std::string& path)
{
    ++pictureRequest_; // a picture still being read for the window comes too late
    // Picture, path and picLoadedFrom_ are all set before setBackgroundPicture, which then finds
    // nothing to load and draws this picture at once.
    pic = picture;
    picPath = FolderItem(path);
    picLoadedFrom_ = path;
    backgroundHasPicture = true;
    setBackgroundPicture();
}

void CalWindow::removeBackgroundPicture()
{
    // pic and its path are kept, so the picture can be drawn again without reading the file.
    backgroundHasPicture = false;
    backdrop_ = QImage();
    gridChanged();
}

void CalWindow::resetCalendarAppearance()
{
    backgroundHasPicture = false;
    pic = QImage();
    // Makes a picture still being read come too late, while the cleared picLoadedFrom_ lets the
    // same path be loaded afresh.
    ++pictureRequest_;
    picLoadedFrom_.clear();
    backdrop_ = QImage();
    for (std::size_t i = 1; i <= 7; ++i)
        grid_.WeekDay[i].TextColor = QColor(0, 0, 0);
    gridChanged();
}
