#pragma once
// What the customisation windows change in the calendar window the user sees. The application
// hands in its own; with no calendar window open each change does nothing, so applying
// preferences never makes a window.

#include <string>

#include <QImage>

#include "calendar/display_prefs.h"

class CalendarLook {
public:
    virtual ~CalendarLook() = default;

    virtual bool isWindowMetal() const = 0;
    // Shows the preferences as the Preferences window's OK gives them: everything but the
    // background picture, which its buttons show at once.
    virtual void applyPrefs(const DisplayPrefs& prefs) = 0;
    // Width, Height, Left and Top of the content area.
    virtual void placeWindow(int width, int height, int left, int top) = 0;
    // The picture stretched over the whole window at once, and the picture taken away.
    virtual void showBackgroundPicture(const QImage& picture, const std::string& path) = 0;
    virtual void removeBackgroundPicture() = 0;
};
