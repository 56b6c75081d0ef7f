#pragma once
// What Choose Calendar and Save Now? are handed when they are made: the calendar choice they
// show and change, and the application, as far as they ask anything of it.

#include <optional>
#include <string>
#include <vector>

#include "framework/folder_item.h"

class CalWindow;
struct CalendarChoice;

// What Choose Calendar and Save Now? ask of the application that made them.
class ChooserOwner {
public:
    // The calendars, in list order.
    virtual std::vector<std::string> getUserlist() = 0;
    // Makes the DataFolder again when it has gone.
    virtual void checkUsersFolder() = 0;
    // Writes a new calendar's default UserPrefsFile; false when it could not (the user has been
    // told why).
    [[nodiscard]] virtual bool writeOrigPrefs(const std::optional<FolderItem>& file) = 0;
    // Writes the GlobalPrefsFile: the page setup, then the default calendar when there is one;
    // false when it could not be written.
    [[nodiscard]] virtual bool saveTibbetPrefs(const std::string& setup, const std::string& user) = 0;
    // Makes the calendar of that name current and shows its month in the calendar window.
    virtual void chooseUserStartUp(const std::string& name) = 0;
    // The calendar window, made hidden when none is open.
    virtual CalWindow& calWindow() = 0;
    // The open calendar window, or nullptr; never makes one.
    virtual CalWindow* existingCalWindow() const = 0;
    // Reads the current calendar's preferences and applies them to `window`.
    virtual void readPrefsInto(CalWindow& window) = 0;
    // Reads the current calendar's four flag colours.
    virtual void readUsersColors() = 0;

protected:
    ~ChooserOwner() = default;
};

struct ChooserContext {
    CalendarChoice& calendar; // the current and the default calendar, and the shown month
    ChooserOwner& owner;
};
