#include "app/app.h"

#include "calendar/color_helpers.h"
#include "framework/folders.h"

namespace {
std::unique_ptr<App>& instance()
{
    static std::unique_ptr<App> a;
    return a;
}
}

App::App() = default;

App& app()
{
    auto& a = instance();
    if (!a)
        a = std::make_unique<App>();
    return *a;
}

App& resetApp()
{
    instance() = std::make_unique<App>();
    return *instance();
}

FolderItem dataFolder() { return folders::documents().child("Tibbet"); }

std::optional<FolderItem> userFolder(const std::string& user)
{
    if (!isSinglePathComponent(user))
        return std::nullopt;
    return dataFolder().child(user);
}

FolderItem globalPrefsFile() { return folders::preferences().child("Tibbet Prefs.pref"); }
FolderItem legacyGlobalPrefsFile() { return folders::preferences().child("Tibbet Prefs"); }

// The system the program runs on counts as a current one, so every "10.2 and later" path applies.
int App::checkSysVers() { return 1049; }

std::string App::convertColorToHex(const QColor& colour) { return ::convertColorToHex(colour); }
QColor App::convertHexToColor(const std::string& hex) { return ::convertHexToColor(hex); }
QColor App::convertUserColorStringToColor(const std::string& entry) { return ::convertUserColorStringToColor(entry); }

