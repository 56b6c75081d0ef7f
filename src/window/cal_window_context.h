#pragma once
// What the calendar window is handed when it is made: what it works on (the calendar choice,
// the display preferences, the HTML export profiles, all kept by the application) and the
// application itself, as far as the window asks anything of it.

#include <string>

class CalWindow;
class FolderItem;
struct CalendarChoice;
struct DisplayPrefs;
struct HTMLProfiles;

// What the calendar window asks of the application that made it.
class CalWindowOwner {
public:
    // Reads the current calendar's preferences into the display preferences and applies them
    // to `window`.
    virtual void readPrefsInto(CalWindow& window) = 0;
    // Saves the current calendar's preferences as the window closes (and clears out what they
    // ask to be cleared).
    virtual void savePrefsOnClose() = 0;
    // Makes sure the current calendar's folder exists, or names another calendar.
    virtual void ensureCalendarFolder() = 0;
    // Stores a page setup in the global preferences file; false when it could not, with the
    // system's reason in `error` (when given).
    [[nodiscard]] virtual bool savePageSetup(const std::string& setup, std::string* error) = 0;
    // Opens a document as if the system had handed it in.
    virtual void openDocument(const FolderItem& file) = 0;
    // The calendar window now open, if any: what a window's command leaves running (the
    // translations window) may outlive the window that started it.
    virtual CalWindow* existingCalWindow() const = 0;
    // `window` closes for good: it is no longer the calendar window.
    virtual void calWindowClosed(const CalWindow& window) = 0;

protected:
    ~CalWindowOwner() = default;
};

struct CalWindowContext {
    CalendarChoice& calendar; // the current calendar and the shown month, which the grid shows
    DisplayPrefs& prefs;      // the current calendar's display preferences
    const HTMLProfiles& html; // the HTML export profiles
    CalWindowOwner& owner;
};
