#pragma once
// "Translations": the seven weekday names and the twelve month names, on two tabs. Closing the
// window, by any means, applies them (a quit that cannot save leaves it open instead): the
// shown month is saved under the names in effect, the names are checked (a name that cannot be
// used keeps the name in effect, and the user is told which), the TranslationsFile is written,
// and only once it is written do the new names take effect. Month names also name the month
// files, so a renamed month is looked up again under its new name; a new name under which the
// calendar keeps another month's files is taken all the same, and the user is told. A
// TranslationsFile that was there at start but not taken is never written over: it may hold
// names that could still be mended by hand. The fields' limits are for typing: a longer name
// loaded from the file is shown and kept.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "framework/folder_item.h"

class CalendarClass;
class NoSpaceField;
class QPushButton;
class QTabWidget;
class RefusingField;

class TranslationsWindow : public QWidget {
    Q_OBJECT
public:
    struct Context {
        CalendarClass& date;                        // the name tables in effect
        FolderItem file;                            // where the TranslationsFile goes
        std::function<bool()> saveShownMonth;       // false when the save failed (the user was told)
        std::function<void(bool reloadMonth)> namesChanged; // the calendar window takes the new names
        std::function<std::optional<FolderItem>()> calendarFolder = {}; // the current calendar's, if any
        bool fileLeftAlone = false; // the TranslationsFile was not taken at start
    };

    explicit TranslationsWindow(Context context);

    // Made and filled on first use; shown, or brought to the front when it is open.
    static TranslationsWindow& instance(const std::function<Context()>& makeContext);
    static TranslationsWindow* existing();
    // Closes the open window, which applies its names (the session's end does this first).
    static void closeExisting();
    // Closes the window for a quit, saving as every close does. When the shown month or the
    // names cannot be saved (the user was told), no name is taken, the window stays open with
    // what was typed, and the answer is false: the quit stops rather than drop them.
    [[nodiscard]] bool closeForQuit();

    QTabWidget* TabPanel1 = nullptr;
    std::array<RefusingField*, 7> transField{};
    std::array<NoSpaceField*, 12> monthTranslateField{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void TabPanel1_Open();
    void TabPanel1_Change();
    void Event_Open();
    // False when the shown month or the names could not be saved (the user was told).
    bool makeChangesOnWindowClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWeekDays();
    void fillMonths();
    // What the close tells of new month names under which the calendar keeps another month's
    // files, or "" when there are none.
    std::string namesOfOtherMonthsFiles(const std::vector<std::string>& months) const;

    Context c_;
    bool applied_ = false;
    bool quitting_ = false;
};
