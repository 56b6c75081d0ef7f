// Opening and closing the calendar window, and the calendar it shows.

#include <filesystem>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "calendar/calendar_folders.h"
#include "calendar/file_types.h"
#include "framework/picture_file.h"
#include "framework/printer_setup.h"
#include "framework/system_services.h"
#include "framework/system_version.h"
#include "framework/text.h"
#include "window/cal_window.h"
#include "window/grid_view.h"

namespace {

const char* const kContextRows[] = {"Quick Flag", "Deflag", "Edit Date", "Change Month", "Edit Special"};

} // namespace

int CalWindow::getDoubleClickTime() { return services().doubleClickTicks(); }

void CalWindow::Event_Open()
{
    if (!grid_.calendar().user.empty()) {
        if (QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->geometry().height() <= 480)
            setContentSize(gridWidth(), screen->availableGeometry().height());
        setContentPosition(8, 50);
        printPresets_.forceFitPage = true;
        prepareForCalendar();
        for (std::size_t i = 34; i <= 42; ++i) {
            if (grid_.StaticText1[i].Text.empty()) {
                grid_.whereToEnd = static_cast<int>(i);
                break;
            }
        }
        context_.owner.readPrefsInto(*this);
        if (kSystemVersion >= 1000 || grid_.prefs().backgroundPicAbility) {
            picPath = FolderItem(text::nthField(grid_.prefs().backgroundPicPath, std::string(1, text::kChr1), 2));
            if (backgroundHasPicture)
                loadBackgroundPicture();
        } else {
            backgroundHasPicture = false;
        }
    }
    doubleClickTime = getDoubleClickTime();
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && kSystemVersion > 1000) {
        const QRect available = screen->availableGeometry();
        view_->setMaximumHeight(std::max(240, available.height() - available.top() - 7));
    }
    grid_.calibrateCalWindow();
    setBackgroundPicture();
    view_->update();
}

void CalWindow::prepareForCalendar()
{
    if (!p)
        readPageSetup();
    if (!conMenu) {
        conMenu = new QMenu(this);
        conMenu->setObjectName(QStringLiteral("conMenu"));
        for (const char* row : kContextRows)
            conMenu->addAction(QString::fromLatin1(row));
        connect(conMenu, &QMenu::triggered, this, [this](QAction* row) { conMenu_Action(row->text().toStdString()); });
    }
}

void CalWindow::readPageSetup()
{
    p = std::make_unique<PrinterSetup>();
    if (const FolderItem global = globalPrefsFile(); global.exists()) {
        if (const auto bytes = global.readAll(kMaxSettingsFileBytes))
            (void)p->setSetupString(text::nthField(*bytes, "#&%", 1)); // unreadable: the default page
        return;
    }
    const FolderItem legacy = legacyGlobalPrefsFile();
    const FileTypeId type = fileTypeOf(legacy);
    if (type != FileTypes::text && type != FileTypes::pPrefs)
        return;
    const auto bytes = legacy.readAll(kMaxSettingsFileBytes);
    if (!bytes)
        return;
    // A setup that cannot be read leaves the default page.
    if (type == FileTypes::text)
        (void)p->setSetupString(*bytes);
    else
        (void)p->setSetupString(bytes->substr(0, bytes->find('\0')));
    // The setup read back is in our own form, which never holds the field separator. Not
    // stored, it is read from the older file again next time.
    (void)context_.owner.savePageSetup(p->SetupString(), nullptr);
}

void CalWindow::loadBackgroundPicture()
{
    const std::string path = picPath.pathString();
    picLoadedFrom_ = path;
    pic = QImage();
    const unsigned request = ++pictureRequest_;
    // Only an absolute path of a readable picture counts; "Not_Set" and the like do not.
    if (path.empty() || !std::filesystem::path(path).is_absolute())
        return;
    // The window does not wait for its picture: it is laid in once it is there, unless another
    // picture was asked for meanwhile.
    readPictureFileAway(path, this, [this, request](const PictureRead& read) {
        if (pictureRequest_ != request)
            return;
        pic = read.picture;
        setBackgroundPicture();
    });
}

bool CalWindow::Event_Close(bool mayStop)
{
    if (!isVisible() || grid_.calendar().user == kProtectedUser || !isCalendarName(grid_.calendar().user))
        return true;
    // A month that cannot be saved has been told, with the reason. A close that may stop does
    // so before the preferences, whose save would only say the same again.
    if (!saveShownMonth() && mayStop)
        return false;
    context_.owner.savePrefsOnClose();
    return true;
}

void CalWindow::loadShownMonth()
{
    prepareForCalendar();
    // The shown month's MonthFile, else its LegacyMonthFile, else the empty month: what a move
    // to that month shows. The shown month is always one that changeMonth takes.
    if (const CalendarClass* date = grid_.calendar().date.get())
        (void)grid_.changeMonth(date->month, date->year);
}

void CalWindow::openfileFromBytes(const std::string& fileName, const std::string& bytes)
{
    prepareForCalendar();
    (void)grid_.openfileFromBytes(fileName, bytes); // a month it cannot load has been reported
    gridChanged();
}

bool CalWindow::saveShownMonth()
{
    if (grid_.autosave(MonthGrid::MissingFolder::IsMade))
        return true;
    ++failedMonthSaves_;
    return false;
}
