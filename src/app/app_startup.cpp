// Start-up, shutdown, the protected open and unhandled errors.

#include "app/app.h"

#include <filesystem>

#include "app/choose_user.h"
#include "calendar/file_types.h"
#include "calendar/legacy_month_file.h"
#include "calendar/month_file.h"
#include "calendar/translations_file.h"
#include "controls/menu_items.h"
#include "framework/folders.h"
#include "framework/menu_registry.h"
#include "framework/system_services.h"
#include "settings/translations_window.h"
#include "window/cal_window.h"

namespace {

// False when the file is there but was not taken; the user has been told why.
bool loadTranslations(CalendarClass& date)
{
    const FolderItem file = dataFolder().child(TranslationsFile::kFileName);
    if (!file.exists())
        return true;
    if (const auto bytes = file.readAll(kMaxSettingsFileBytes))
        return TranslationsFile::load(*bytes, date); // a refused line is reported by the loader
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.path(), ec);
    const bool tooLarge = !ec && size > kMaxSettingsFileBytes;
    const std::string why = tooLarge ? std::string() : file.readProblem();
    services().message(std::string(TranslationsFile::kFileName) +
                       (tooLarge ? " is larger than 1 MB" : " could not be read") + (why.empty() ? "" : " (" + why + ")") +
                       ", so its names are not used and it is left as it is.");
    return false;
}

// Whether bytes of that file type hold a month that a calendar window can show.
bool holdsAMonth(FileTypeId type, const std::string& bytes)
{
    if (type == FileTypes::pCalendar)
        return MonthFile::decode(bytes).has_value();
    if (type == FileTypes::pTextSave)
        return LegacyMonthFile::decode(bytes).status == LegacyMonthFile::Month::Status::Ok;
    return false;
}

} // namespace

void App::checkTranslationsAndHtmlOpts()
{
    for (const char* name : {"Translations.txt", "HTML_Options.txt"}) {
        const FolderItem target = dataFolder().child(name);
        const FolderItem source = folders::application().child(name);
        // Without the copy the program goes on with its own defaults, as when none is shipped.
        if (!target.exists() && source.isFile())
            (void)source.copyTo(target);
    }
}

void App::Event_Open()
{
    // Each step that fails is passed over, so the run always ends with a window.
    checkUsersFolder();
    // A folder the program cannot list or write in would only show blank months and lose
    // every change: the user hears it once, with the system's reason.
    if (const std::string why = dataFolder().folderProblem(); !why.empty())
        tellUnusableFolder(dataFolder(), "Tibbet cannot use its folder", why);
    checkTranslationsAndHtmlOpts();
    prefs.userStartOfWeek = 1;
    prefs.currentFontSize = 9;
    for (int i = 0; i < 7; ++i)
        prefs.WeekDayHeaderFontSize[static_cast<std::size_t>(i)] = 12;
    calendar.date = std::make_unique<CalendarClass>();
    html.HTMLOptDict = std::make_unique<HTMLOptionsDictionary>();
    loadTibbetPrefs(globalPrefsFile());
    calendar.translationsLeftAlone = !loadTranslations(*calendar.date);

    const FolderItem htmlOptions = dataFolder().child("HTML_Options.txt");
    if (htmlOptions.exists()) {
        // A file that cannot be read (or is too large to be ours) loads no profile and is
        // remembered, so the profile editor's close leaves it as it is instead of writing over it.
        const auto bytes = htmlOptions.readAll(kHTMLOptionsMaxBytes);
        if (bytes)
            parseInHTMLOpts(*bytes);
        else
            html.HTMLOptionsUnreadable = true;
    } else {
        createDefaultHTMLOpts();
    }

    if (calendar.openDefaultUser && isCalendarName(calendar.defaultUser)) {
        chooseUserStartUp(calendar.defaultUser);
    } else {
        calendar.openDefaultUser = false;
        ChooseUser::show(chooserContext());
    }
    menus::setVisible(cmd::AppleBackgroundPictureOption, false);
}

void App::Event_OpenDocument(const FolderItem& file)
{
    // The shown calendar's month may hold changes no save has taken yet (Edit Special, Clear):
    // they are saved before anything else is opened, and nothing is opened when that fails.
    if (CalWindow* shown = existingCalWindow(); shown && shown->isVisible() && isCalendarName(calendar.user)) {
        if (!shown->saveShownMonth())
            return;
    }
    if (!state.HasStartedUp) {
        ChooseUser::instance(chooserContext()).OKButton_Action();
        state.HasStartedUp = true;
    }
    const FileTypeId type = fileTypeOf(file);
    if (type == FileTypes::pPrefs) {
        services().message("Preference files cannot be opened this way.");
        return;
    }
    // Read before the temporary folder is emptied: the file may lie inside it. Nothing that
    // cannot be shown leaves the current calendar for the protected state.
    const auto bytes = file.readAll(MonthFile::kMaxBytes);
    if (!bytes) {
        MonthFile::tellUnreadable(file);
        return;
    }
    if (!holdsAMonth(type, *bytes)) {
        MonthFile::tellNotAMonth(file.name());
        return;
    }

    calendar.user = kProtectedUser;
    const FolderItem temp = dataFolder().child(kProtectedUser);
    bool ready = false;
    if (dataFolder().isFolder()) {
        ready = temp.isFolder() ? temp.deleteContents() : temp.createFolder();
        // Left visible, the folder is still never listed as a calendar.
        (void)temp.setHidden();
    }
    if (!ready) {
        checkUsersFolder();
        replaceMissingUser();
    }
    CalWindow& window = calWindow();
    window.show();
    window.openfileFromBytes(file.name(), *bytes);
    window.grid().changeDateColor(window.grid().dateColorString());
    window.grid().changePrevNextDateColor(window.grid().prevNextColorHex());
    readUsersColors();
    services().message(kProtectedStateMessage);
}

bool App::Event_Close()
{
    // The translations window applies its names while the calendar window still exists, so
    // that window's own save below writes the shown month under the names now in effect.
    TranslationsWindow::closeExisting();
    if (calendar.user == kProtectedUser) {
        DiscardChanges::runAtQuit(chooserContext());
        // Quitting goes on: a temporary folder that stays is emptied by the next protected open.
        (void)dataFolder().child(kProtectedUser).deleteAll();
        return true;
    }
    if (calendar.user == kNoUser) {
        // Quitting goes on: a folder that stays is what an interrupted run would leave.
        if (state.madeNoUserFolder)
            (void)dataFolder().child(kNoUser).deleteAll();
        return true;
    }
    if (calendar.user.empty())
        return true;
    CalWindow* window = existingCalWindow();
    return !window || !window->isVisible() || window->saveShownMonth();
}

bool App::Event_UnhandledException(const std::string&)
{
    services().message("An unexpected error has occured");
    return false;
}

void App::parseInHTMLOpts(const std::string& text) { parseHTMLOptions(text, *html.HTMLOptDict); }

void App::createDefaultHTMLOpts()
{
    auto opts = std::make_shared<HTMLExportOpts>();
    opts->name = "Default Profile";
    html.HTMLOptDict->setValue("1", std::move(opts));
}
