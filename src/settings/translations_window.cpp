/*
 * Lets the user rename weekdays and months in one text field each, spread over two tabs, and
 * applies the names as the window closes. The fields are filled from the name tables in effect;
 * closeEvent hands over to makeChangesOnWindowClose, with applied_ guarding against a second run
 * and quitting_ letting a failed save hold the window open. Applying has a fixed order: save the
 * shown month, collect and check the names, write the file, load the same bytes into the tables,
 * then tell the calendar window.
 */
#include "settings/translations_window.h"

#include <algorithm>
#include <set>

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "controls/no_space_field.h"
#include "calendar/calendar_class.h"
#include "calendar/kept_months.h"
#include "calendar/translations_file.h"
#include "controls/dialog_controls.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"

namespace {

SingleInstance<TranslationsWindow> gTranslationsWindow;

// Indexed by row, Monday first, while transField and the name tables start with Sunday. Row 0
// therefore belongs to field 1, and row 6 to field 0.
const char* const kDayCaptions[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonthCaptions[] = {"January (01)", "February (02)", "March (03)",     "April (04)",
                                      "May (05)",     "June (06)",     "July (07)",      "August (08)",
                                      "September (09)", "October (10)", "November (11)", "December (12)"};
const int kDayTops[] = {104, 136, 167, 197, 229, 261, 293};
// Six tops serve twelve months, as the second half of the year stands in a second column at the
// same heights.
const int kMonthTops[] = {105, 137, 169, 201, 233, 265};

// Design places are in window coordinates; the tab pages start below the tab bar.
constexpr int kPageLeft = 21;
constexpr int kPageTop = 40;

// Takes window coordinates and turns them into page coordinates: a heading at 61, 72 lands at 40,
// 32 on its page.
QLabel* heading(QWidget* page, const char* caption, int x, int y)
{
    QLabel* label = designLabel(page, QString::fromUtf8(caption), x - kPageLeft, y - kPageTop, 110, 18);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    return label;
}

// Takes a field index, where Sunday is 0: 0 gives caption 6, "Sunday", and 1 gives caption 0,
// "Monday".
std::string weekDayCaption(std::size_t weekDay) { return kDayCaptions[(weekDay + 6) % 7]; }

constexpr int kWeekDayLimit = 30;
constexpr int kMonthLimit = 200;

// A field's limit is for typing: a name loaded longer than it is shown whole, and typing can
// only shorten such a name until the limit holds again.
void limitTyping(QLineEdit* field, int limit)
{
    field->setMaxLength(limit);
    // The maximum follows the text down but not below the limit. A loaded weekday name of 35
    // characters cut to 33 can then hold at most 33; once it has 30 or fewer, the maximum stays at
    // 30.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, limit](const QString& text) {
        field->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    });
}

void showName(QLineEdit* field, const std::string& name)
{
    const QString text = QString::fromStdString(name);
    // The maximum has to be raised before setText, because QLineEdit cuts a text that is longer
    // than its maximum.
    if (text.size() > field->maxLength())
        field->setMaxLength(static_cast<int>(text.size()));
    field->setText(text);
}

} // namespace

TranslationsWindow& TranslationsWindow::instance(const std::function<Context()>& makeContext)
{
    // makeContext is called inside the factory, so a context is built only when a new window is
    // constructed.
    return gTranslationsWindow.show([&makeContext] { return new TranslationsWindow(makeContext()); });
}

TranslationsWindow* TranslationsWindow::existing() { return gTranslationsWindow.existing(); }

// quitting_ stays false on this path, so the window closes even when the month or the names could
// not be saved.
void TranslationsWindow::closeExisting()
{
    if (TranslationsWindow* window = gTranslationsWindow.existing())
        window->close();
}

TranslationsWindow::TranslationsWindow(Context context) : QWidget(nullptr, Qt::Window), c_(std::move(context))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TranslationsWindow"));
    setWindowTitle(QStringLiteral("Translations"));
    setMinimumSize(64, 64);
    resize(635, 377);
    useDesignFont(this);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(20, 14, 595, 318);
    // The pages are made without a parent; addTab gives them to the tab widget, which then deletes
    // them.
    auto* days = new QWidget;
    auto* months = new QWidget;
    TabPanel1->addTab(days, QStringLiteral("Weekday Names"));
    TabPanel1->addTab(months, QStringLiteral("Month Names"));

    designLabel(days, QStringLiteral("Day of the Week:"), 35 - kPageLeft, 50 - kPageTop, 200, 18);
    heading(days, "Name", 61, 72);
    heading(days, "Translation:", 331, 72);
    for (std::size_t i = 0; i < 7; ++i) {
        // Row r shows weekday r + 2 (Monday first); Sunday, field 0, comes last.
        const std::size_t field = (i + 1) % 7;
        designLabel(days, QString::fromUtf8(kDayCaptions[i]), 61 - kPageLeft, kDayTops[i] - kPageTop, 100, 20);
        auto* f = new RefusingField(QStringLiteral(";"), days);
        f->setObjectName(QStringLiteral("transField%1").arg(field));
        f->setAccessibleName(QString::fromUtf8(kDayCaptions[i]));
        f->setGeometry(268 - kPageLeft, kDayTops[i] - 1 - kPageTop, 199, 22);
        limitTyping(f, kWeekDayLimit);
        // Sends the field's events through eventFilter, which selects the whole name when the
        // field gets the focus.
        f->installEventFilter(this);
        transField[field] = f;
    }

    for (std::size_t m = 0; m < 12; ++m) {
        // Months 0 to 5 fill the left column and 6 to 11 the right. August, m = 7, gets left 342
        // and row 1, so top 137.
        const int left = m < 6 ? 48 : 342;
        const int fieldLeft = m < 6 ? 151 : 454;
        const int top = kMonthTops[m % 6];
        designLabel(months, QString::fromUtf8(kMonthCaptions[m]), left - kPageLeft, top - kPageTop, 100, 20);
        auto* f = new NoSpaceField(months, QStringLiteral(";"));
        f->setObjectName(QStringLiteral("monthTranslateField%1").arg(m));
        f->setAccessibleName(QString::fromUtf8(kMonthCaptions[m]));
        f->setGeometry(fieldLeft - kPageLeft, top - 1 - kPageTop, 127, 22);
        limitTyping(f, kMonthLimit);
        f->installEventFilter(this);
        monthTranslateField[m] = f;
    }
    heading(months, "Name", 62, 73);
    heading(months, "Translation", 175, 73);
    heading(months, "Name", 351, 73);
    heading(months, "Translation", 479, 72);

    OKButton = designButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"), 546, 344, 69, 20);
    CancelButton = designButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"), 454, 344, 69, 20);
    connect(OKButton, &QPushButton::clicked, this, &QWidget::close);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);

    TabPanel1_Open();
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
    Event_Open();
    // Centring comes after Event_Open, which makes the window 25 pixels lower; done earlier, it
    // would use the old height.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TranslationsWindow::fillWeekDays()
{
    // Fields count from 0, the conversion from 1, with 1 as Sunday.
    for (std::size_t i = 0; i < 7; ++i)
        showName(transField[i], c_.date.convertDayOfWeekToString(static_cast<int>(i) + 1));
}

void TranslationsWindow::fillMonths()
{
    for (std::size_t i = 0; i < 12; ++i)
        showName(monthTranslateField[i], c_.date.convertMonthToString(static_cast<int>(i) + 1));
}

void TranslationsWindow::TabPanel1_Open()
{
    TabPanel1->setCurrentIndex(0);
    fillWeekDays();
    fillMonths();
}

// Only the page turned to is refilled, from the names in effect; the page left behind keeps its
// text, which is what a close reads.
void TranslationsWindow::TabPanel1_Change()
{
    if (TabPanel1->currentIndex() == 0)
        fillWeekDays();
    else
        fillMonths();
}

// Hides the buttons and cuts off the strip they stood in: the height goes from 377 to 352, still
// below the tab panel's lower edge at 332. Each further call would take another 25 pixels, so it
// runs once, from the constructor.
void TranslationsWindow::Event_Open()
{
    OKButton->hide();
    CancelButton->hide();
    resize(width(), height() - 25);
}

// Selects the whole name on focus, so that typing replaces it. The queued call has the field as
// its context and is dropped if the field is destroyed first. The event itself is passed on, not
// swallowed.
bool TranslationsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // After the focus handling, which would place the cursor where the mouse pressed.
            QMetaObject::invokeMethod(
                field, [field] { field->setSelection(0, static_cast<int>(field->text().size())); },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TranslationsWindow::closeForQuit()
{
    // Tells closeEvent that this close belongs to a quit, the one case in which it may refuse.
    quitting_ = true;
    const bool closed = close();
    // The object still exists here even after an accepted close, because WA_DeleteOnClose deletes
    // it later, from the event loop.
    quitting_ = false;
    return closed;
}

void TranslationsWindow::closeEvent(QCloseEvent* event)
{
    if (!applied_) {
        // Set before the work starts, so that a close arriving while the names are being applied
        // does not apply them again. Outside a quit the result is not looked at, and the window
        // closes.
        applied_ = true;
        // A quit that stops keeps the window, to be applied by a later close.
        if (!makeChangesOnWindowClose() && quitting_) {
            applied_ = false;
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool TranslationsWindow::makeChangesOnWindowClose()
{
    if (c_.fileLeftAlone) {
        services().message(std::string(TranslationsFile::kFileName) +
                           " could not be used when Tibbet started, so it was left as it is: the names typed here "
                           "are not taken.");
        // True although nothing was written, so that a quit is not held up by a file that will not
        // be written anyway.
        return true;
    }
    CalendarClass& date = c_.date;
    // Must come before the names change, since the month's file is found by the month name in
    // effect. Without a saveShownMonth callback the month counts as saved.
    const bool saved = !c_.saveShownMonth || c_.saveShownMonth();
    // A quit stops at the month it cannot save; taking the names would only say so again, when
    // the month is saved once more under them.
    if (!saved && quitting_)
        return false;

    std::vector<std::string> weekDays(7);
    for (std::size_t i = 0; i < 7; ++i)
        weekDays[i] = transField[i]->text().toStdString();
    std::vector<std::string> months(12);
    for (std::size_t i = 0; i < 12; ++i)
        months[i] = monthTranslateField[i]->text().toStdString();

    // A name that cannot be used keeps the name in effect; the names in effect always pass,
    // so each round settles one field.
    for (int round = 0; round < 7; ++round) {
        const auto problem = checkWeekDayNames(weekDays);
        if (!problem)
            break;
        // The checks number names from 1, the vectors from 0.
        const auto i = static_cast<std::size_t>(problem->index - 1);
        services().message("The name typed for " + weekDayCaption(i) + " was not taken: a weekday name " +
                           problem->rule + ".");
        // Putting back the name in effect settles this field, and the next round looks for another
        // problem.
        weekDays[i] = date.convertDayOfWeekToString(problem->index);
    }
    for (int round = 0; round < 24; ++round) {
        const auto problem = checkMonthNames(months);
        if (!problem)
            break;
        // Say January was typed as "March" while March was left alone. If the check reports month
        // 3, its name equals the one in effect, so m moves to sameAs, 1, and January gets its old
        // name back. If it reports month 1, that name differs from the one in effect and m stays.
        int m = problem->index;
        // Of two months with one name, the one whose name was changed gives way.
        if (problem->sameAs > 0 && months[static_cast<std::size_t>(m - 1)] == date.convertMonthToString(m))
            m = problem->sameAs;
        const auto i = static_cast<std::size_t>(m - 1);
        services().message("The name typed for " + std::string(kMonthCaptions[i]) + " was not taken: a month name " +
                           problem->rule + ".");
        months[i] = date.convertMonthToString(m);
    }
    if (checkWeekDayNames(weekDays) || checkMonthNames(months))
        return false; // cannot happen while the names in effect pass; nothing is written then

    const std::string bytes = TranslationsFile::encode(weekDays, months);
    // The program never writes a translations file it would refuse to read.
    if (bytes.size() > kMaxSettingsFileBytes) {
        services().message("The names are too long to be kept: the translations file may hold 1 MB.");
        return false;
    }
    // Worked out now, because it compares the typed names with those in effect and the load below
    // replaces the latter. It is shown only after the file has been written.
    const std::string otherMonthsFiles = namesOfOtherMonthsFiles(months);
    std::string error;
    // After a failed write the tables are still untouched, so the names in effect go on matching
    // the month files.
    if (!c_.file.writeAll(bytes, &error)) {
        services().message("Unable to access file -->" + c_.file.name() + ": " + error);
        return false;
    }
    // A line the loader refuses is reported by the loader itself.
    (void)TranslationsFile::load(bytes, date);
    // The month is to be loaded again only if its own save went through.
    if (c_.namesChanged)
        c_.namesChanged(saved);
    if (!otherMonthsFiles.empty())
        services().message(otherMonthsFiles);
    return saved;
}

std::string TranslationsWindow::namesOfOtherMonthsFiles(const std::vector<std::string>& months) const
{
    // Without a calendar folder there are no month files to compare with, and nothing is told.
    const std::optional<FolderItem> folder = c_.calendarFolder ? c_.calendarFolder() : std::nullopt;
    if (!folder)
        return {};
    const auto renamed = [&](std::size_t i) {
        return months[i] != c_.date.convertMonthToString(static_cast<int>(i) + 1);
    };
    // Holds only names that changed, so a month that kept its name is not looked up.
    std::set<std::string> newNames;
    for (std::size_t i = 0; i < 12; ++i) {
        if (renamed(i))
            newNames.insert(months[i]);
    }
    const auto kept = monthsKeptUnder(*folder, newNames);
    std::string told;
    for (std::size_t i = 0; i < 12; ++i) {
        const auto under = kept.find(months[i]);
        if (!renamed(i) || under == kept.end())
            continue;
        // Files already kept under the new name for this same month are no clash. If January takes
        // the name "March" and files of months 1 and 3 are found, 1 is skipped and 3 is reported,
        // through caption index 2.
        const auto other = std::find_if(under->second.begin(), under->second.end(),
                                        [i](int m) { return m != static_cast<int>(i) + 1; });
        if (other == under->second.end())
            continue;
        told += "\n" + std::string(kMonthCaptions[i]) + " is now named \"" + months[i] +
                "\", the name of the files kept for " + kMonthCaptions[*other - 1] + ".";
    }
    if (told.empty())
        return {};
    return "Month files are found by their month's name, and these new names are those of another month's files:" +
           told;
}
