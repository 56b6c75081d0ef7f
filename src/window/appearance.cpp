// The appearance setters: preferences reaching the calendar window.

#include <algorithm>

#include <QPainter>

#include "calendar/color_helpers.h"
#include "framework/text.h"
#include "window/cal_window.h"
#include "window/grid_view.h"
#include "window/metal_look.h"

namespace {

bool isColumn(int i) { return i >= 1 && i <= 7; }

// A stored text size may be anything; beyond this a day or a header shows nothing readable.
constexpr int kMaxTextSize = 144;

} // namespace

void CalWindow::applyPrefs(const DisplayPrefs& p, PrefsFrom from)
{
    changeCalFontSize(p.currentFontSize);
    changeCalFont(p.currentFont);
    if (from == PrefsFrom::OlderFile)
        return;
    if (from == PrefsFrom::File && text::nthField(p.backgroundPicPath, std::string(1, text::kChr1), 1) == "true")
        backgroundHasPicture = true;
    changeAllLineColor(p.lineColor);
    setBackColor(p.calBackColor);
    for (int k = 1; k <= 7; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        changeWeekDayHeaderColor(k, p.WeekDayHeaderHasColor[i] ? p.WeekDayHeaderColor[i] : "0-0-0");
        changeDayHeaderFont(k, p.WeekDayHeaderFont[i]);
        changeWeekDayHeaderFontSize(k, p.WeekDayHeaderFontSize[i]);
    }
    if (from != PrefsFrom::Preferences)
        return;
    grid_.changeDateColor(p.dateColorString());
    setWindowToMetal(p.calWinIsMetal);
    grid_.changePrevNextDateColor(p.prevNextColorHex());
}

void CalWindow::changeCalFont(const std::string& font, int use)
{
    changeCalFont(use == 0 ? std::string("system") : font);
}

void CalWindow::changeCalFont(const std::string& font)
{
    for (std::size_t i = 1; i <= 42; ++i)
        grid_.StaticText1[i].font = font;
    grid_.prefs().currentFont = font;
    gridChanged();
}

void CalWindow::changeCalFontSize(int size)
{
    size = std::min(size, kMaxTextSize);
    for (std::size_t i = 1; i <= 42; ++i)
        grid_.StaticText1[i].TextSize = size;
    grid_.prefs().currentFontSize = size;
    gridChanged();
}

void CalWindow::changeDayHeaderFont(int i, const std::string& font, int use)
{
    changeDayHeaderFont(i, use == 0 ? std::string("system") : font);
}

void CalWindow::changeDayHeaderFont(int i, const std::string& font)
{
    if (!isColumn(i))
        return;
    grid_.WeekDay[static_cast<std::size_t>(i)].font = font;
    grid_.prefs().WeekDayHeaderFont[static_cast<std::size_t>(i - 1)] = font;
    gridChanged();
}

void CalWindow::changeWeekDayHeaderFontSize(int i, int size)
{
    if (!isColumn(i))
        return;
    size = std::min(size, kMaxTextSize);
    grid_.WeekDay[static_cast<std::size_t>(i)].TextSize = size;
    grid_.prefs().WeekDayHeaderFontSize[static_cast<std::size_t>(i - 1)] = size;
    gridChanged();
}

void CalWindow::changeWeekDayHeaderColor(int i, const std::string& colour)
{
    if (!isColumn(i))
        return;
    grid_.WeekDay[static_cast<std::size_t>(i)].TextColor = colorFromColorString(colour);
    gridChanged();
}

void CalWindow::changeAllLineColor(const std::string& colour)
{
    const QColor c = colorFromColorString(colour);
    for (std::size_t k = 0; k <= 7; ++k) {
        grid_.Horz[k].color = c;
        grid_.Vert[k].color = c;
    }
    gridChanged();
}

void CalWindow::setBackColor(const std::string& s)
{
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

void CalWindow::setWindowToMetal(bool on)
{
    isWindowMetal = on;
    composite = on;
    ::setWindowToMetal(this, on);
    gridChanged();
}

void CalWindow::setBackgroundPicture()
{
    if (backgroundHasPicture && pic.isNull() && !picPath.isNull() && picPath.pathString() != picLoadedFrom_)
        loadBackgroundPicture();
    if (!backgroundHasPicture || pic.isNull())
        return;
    const int w = gridWidth();
    const int h = gridHeight();
    if (backdrop.size() != QSize(w, h))
        backdrop = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(Qt::transparent);
    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, w, h), pic); // stretched: the proportions are not kept
    painter.end();
    gridChanged();
}

void CalWindow::showBackgroundPicture(const QImage& picture, const std::string& path)
{
    ++pictureRequest_; // a picture still being read for the window comes too late
    pic = picture;
    picPath = FolderItem(path);
    picLoadedFrom_ = path;
    backgroundHasPicture = true;
    setBackgroundPicture();
}

void CalWindow::removeBackgroundPicture()
{
    backgroundHasPicture = false;
    backdrop = QImage();
    gridChanged();
}

void CalWindow::resetCalendarAppearance()
{
    backgroundHasPicture = false;
    pic = QImage();
    ++pictureRequest_;
    picLoadedFrom_.clear();
    backdrop = QImage();
    for (std::size_t i = 1; i <= 7; ++i)
        grid_.WeekDay[i].TextColor = QColor(0, 0, 0);
    gridChanged();
}
