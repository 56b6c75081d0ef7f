#pragma once
// What the customisation windows change in the calendar window the user sees. The application
// hands in its own; with no calendar window open each change does nothing, so applying
// preferences never makes a window.

#include <string>

#include <QImage>

class CalendarLook {
public:
    virtual ~CalendarLook() = default;

    virtual bool isWindowMetal() const = 0;
    virtual void changeCalFont(const std::string& font) = 0;
    virtual void changeCalFontSize(int size) = 0;
    virtual void changeAllLineColor(const std::string& colorString) = 0;
    virtual void setBackColor(const std::string& calBackColor) = 0;
    virtual void changeWeekDayHeaderColor(int column, const std::string& colorString) = 0;
    virtual void changeDayHeaderFont(int column, const std::string& font) = 0;
    virtual void changeWeekDayHeaderFontSize(int column, int size) = 0;
    virtual void changeDateColor(const std::string& colorString) = 0;
    virtual void setWindowToMetal(bool on) = 0;
    virtual void changePrevNextDateColor(const std::string& hex) = 0;
    // Width, Height, Left and Top of the content area.
    virtual void placeWindow(int width, int height, int left, int top) = 0;
    // The picture stretched over the whole window at once, and the picture taken away.
    virtual void showBackgroundPicture(const QImage& picture, const std::string& path) = 0;
    virtual void removeBackgroundPicture() = 0;
};
