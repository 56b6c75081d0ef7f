#include "app/app.h"

#include <algorithm>

#include <QApplication>
#include <QBrush>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include "app/color_helpers.h"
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

namespace {
// A brushed-metal texture: light grey with fine horizontal streaks.
QBrush metalBrush()
{
    static const QBrush brush = [] {
        QImage texture(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < texture.height(); ++y) {
            const int streak = ((y * 7919) % 13) - 6;
            for (int x = 0; x < texture.width(); ++x) {
                const int grain = ((x * 31 + y * 17) % 5) - 2;
                const int v = std::clamp(208 + streak + grain, 0, 255);
                texture.setPixel(x, y, qRgb(v, v, v + 4 > 255 ? 255 : v + 4));
            }
        }
        return QBrush(texture);
    }();
    return brush;
}
}

void App::setWindowToMetal(QWidget* window, bool on)
{
    if (!window || checkSysVers() < 1020)
        return;
    QPalette palette = window->palette();
    if (on) {
        palette.setBrush(QPalette::Window, metalBrush());
    } else {
        palette.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::Window));
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setProperty("tibbetMetal", on);
}
