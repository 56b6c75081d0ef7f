#pragma once
// "Translations": the seven weekday names and the twelve month names, on two tabs. Closing the
// window, by any means, applies them: the shown month is saved under the names in effect, the
// names are checked (a name that cannot be used keeps the name in effect, and the user is
// told which), the TranslationsFile is written, and only once it is written do the new names
// take effect. Month names also name the month files, so a renamed month is looked up again
// under its new name.

#include <array>
#include <functional>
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
    };

    explicit TranslationsWindow(Context context);

    // Made and filled on first use; shown, or brought to the front when it is open.
    static TranslationsWindow& instance(const std::function<Context()>& makeContext);
    static TranslationsWindow* existing();
    // Closes the open window, which applies its names (the quit does this first).
    static void closeExisting();

    QTabWidget* TabPanel1 = nullptr;
    std::array<RefusingField*, 7> transField{};
    std::array<NoSpaceField*, 12> monthTranslateField{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void TabPanel1_Open();
    void TabPanel1_Change();
    void Event_Open();
    void makeChangesOnWindowClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWeekDays();
    void fillMonths();

    Context c_;
    bool applied_ = false;
};
