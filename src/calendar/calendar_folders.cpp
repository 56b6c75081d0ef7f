/*
 * Decides which names a calendar may have and where its folder and the preferences files lie.
 * calendarNameProblem() adds the reserved names and a length limit to the rules of
 * calendarNameFormProblem(); both return a message for the user, and an empty string means that
 * the name passed.
 */
#include "calendar/calendar_folders.h"

#include "calendar/translations_file.h"
#include "framework/folders.h"
#include "framework/text.h"

namespace {
// Longer names would not fit the one-byte length fields of the preferences file.
constexpr std::size_t kMaxNameBytes = 200;
constexpr const char* kHTMLOptionsFile = "HTML_Options.txt";
} // namespace

std::string calendarNameFormProblem(const std::string& name)
{
    // Has to come before the test of front() below, which needs at least one character.
    if (name.empty())
        return "Please type a name for the new calendar.";
    if (name.find('/') != std::string::npos)
        return "A calendar name cannot contain \"/\".";
    if (text::hasControlByte(name))
        return "A calendar name cannot contain control characters.";
    if (name.find(text::kChr174) != std::string::npos)
        return "A calendar name cannot contain \"\xC2\xAE\".";
    if (name.find("#&%") != std::string::npos)
        return "A calendar name cannot contain \"#&%\".";
    if (name.front() == '.')
        return "A calendar name cannot begin with \".\".";
    return {};
}

// Reserved names are compared exactly, so one in other capitals is not caught here.
std::string calendarNameProblem(const std::string& name)
{
    if (std::string problem = calendarNameFormProblem(name); !problem.empty())
        return problem;
    // Tibbet's own names: the markers, and the files kept beside the calendars' folders, in
    // whose place a calendar of that name would stand.
    if (name == kProtectedUser || name == kNoUser || name == TranslationsFile::kFileName || name == kHTMLOptionsFile)
        return "That name is reserved for Tibbet's own use.  Please choose another name.";
    // Counts bytes: 200 pass, while 101 letters of two bytes each make 202 and are refused.
    if (name.size() > kMaxNameBytes)
        return "That name is too long.  Please choose a shorter name.";
    return {};
}

bool isCalendarName(const std::string& name) { return calendarNameProblem(name).empty(); }

FolderItem dataFolder() { return folders::documents().child("Tibbet"); }

// Does not apply calendarNameProblem(), so a name that gets a folder here need not be one a new
// calendar could take. Callers have to test for an empty result.
std::optional<FolderItem> userFolder(const std::string& user)
{
    if (!isSinglePathComponent(user))
        return std::nullopt;
    return dataFolder().child(user);
}

FolderItem globalPrefsFile() { return folders::preferences().child("Tibbet Prefs.pref"); }
FolderItem legacyGlobalPrefsFile() { return folders::preferences().child("Tibbet Prefs"); }
