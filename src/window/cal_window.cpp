#include "window/cal_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app.h"

namespace {
CalWindow* gWindow = nullptr;
}

CalWindow& calWindow()
{
    if (!gWindow)
        gWindow = new CalWindow;
    return *gWindow;
}

CalWindow* existingCalWindow() { return gWindow; }

CalWindow::CalWindow(bool forPrinting)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(320, 240);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    title_ = new QLabel(central);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    setCentralWidget(central);
    resize(626, 426);
    if (!forPrinting)
        app().readPrefs();
}

CalWindow::~CalWindow()
{
    if (gWindow == this)
        gWindow = nullptr;
}

void CalWindow::refreshTitle()
{
    App& a = app();
    if (!a.date)
        return;
    title_->setText(QString::fromStdString(a.date->convertMonthToString() + " " + std::to_string(a.date->year)));
    setWindowTitle(QString::fromStdString(a.user));
}

void CalWindow::loadShownMonth() { refreshTitle(); }

void CalWindow::openfileFromBytes(const std::string&, const std::string&) { refreshTitle(); }

void CalWindow::saveShownMonth() {}

void CalWindow::changeCalFont(const std::string& font, int use)
{
    changeCalFont(use == 0 ? std::string("system") : font);
}

void CalWindow::changeCalFont(const std::string& font) { app().currentFont = font; }

void CalWindow::changeCalFontSize(int size) { app().currentFontSize = size; }

void CalWindow::changeAllLineColor(const std::string&) {}

void CalWindow::setBackColor(const std::string&) {}

void CalWindow::changeWeekDayHeaderColor(int, const std::string&) {}

void CalWindow::changeDayHeaderFont(int i, const std::string& font, int use)
{
    changeDayHeaderFont(i, use == 0 ? std::string("system") : font);
}

void CalWindow::changeDayHeaderFont(int i, const std::string& font)
{
    if (i >= 1 && i <= 7)
        app().WeekDayHeaderFont[static_cast<std::size_t>(i - 1)] = font;
}

void CalWindow::changeWeekDayHeaderFontSize(int i, int size)
{
    if (i >= 1 && i <= 7)
        app().WeekDayHeaderFontSize[static_cast<std::size_t>(i - 1)] = size;
}

void CalWindow::setWindowToMetal(bool on) { isWindowMetal = on; }

QRect CalWindow::contentGeometry() const
{
    const QWidget* content = centralWidget();
    const QPoint topLeft = content->mapToGlobal(QPoint(0, 0));
    return QRect(topLeft, content->size());
}

void CalWindow::setContentSize(int width, int height) { resize(width, height); }

void CalWindow::setContentPosition(int left, int top) { move(left, top); }

void CalWindow::closeEvent(QCloseEvent* event)
{
    App& a = app();
    if (isVisible() && a.user != kProtectedUser && !a.user.empty() && a.user != kNoUser) {
        saveShownMonth();
        a.savePrefs();
    }
    event->accept();
}
