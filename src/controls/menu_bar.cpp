/*
 * Builds one shared set of menus from static tables and shows it in the bar of each window that
 * asks. Both make and instance go through ensureBuilt, which rebuilds the whole set when one of
 * its menus has been deleted; attachTo then fills a window's bar and tags it with generation_.
 * That tag tells a bar of the current set from a foreign or outdated one. An event filter on the
 * application refreshes the items, runs Quit for windows without such a bar, and sends the
 * keyboard back from an idle bar. Commands that have no handler end in platformCommand.
 */
#include "controls/menu_bar.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

#include "controls/menu_items.h"
#include "framework/menu_registry.h"

namespace {

struct ItemSpec {
    menus::ItemName name;
    const char* text; // "-" is a separator
    const char* shortcut;
    bool autoEnable;
};

const ItemSpec kFileItems[] = {
    {cmd::FileChangeUser, "C&hange Calendar...", "", false},
    {cmd::FileNewCalendarWindow, "&New Calendar Window", "Ctrl+N", true},
    {cmd::UntitledMenu10, "-", "", false},
    {cmd::FileOpen, "&Open...", "Ctrl+O", false},
    {cmd::FileSave, "Save &As...", "Ctrl+S", false},
    {cmd::UntitledMenu9, "-", "", false},
    {cmd::FileExportAsText, "Export As Te&xt...", "", true},
    {cmd::FileExportAsHTML, "Export As &HTML...", "", false},
    {cmd::FileExportAsPict, "Export As PICT...", "", false},
    {cmd::UntitledMenu8, "-", "", false},
    {cmd::FilePageSetup, "Page &Setup...", "", false},
    {cmd::FilePrint, "Print...", "Ctrl+P", false},
    {cmd::UntitledMenu7, "-", "", false},
    {cmd::FileTibbetPrefs, "Tibbet P&references...", "Ctrl+,", false},
    {cmd::FileHTMLOptions, "HT&ML Options...", "Ctrl+/", true},
    {cmd::FileTranslations, "&Translations...", "", true},
    {cmd::UntitledMenu6, "-", "", false},
    {cmd::FileQuit, "Quit", "Ctrl+Q", true},
};

const ItemSpec kEditItems[] = {
    {cmd::EditUndo, "&Undo", "Ctrl+Z", false},
    {cmd::UntitledMenu4, "-", "", false},
    {cmd::EditCut, "&Cut", "Ctrl+X", false},
    {cmd::EditCopy, "C&opy", "Ctrl+C", false},
    {cmd::EditPaste, "&Paste", "Ctrl+V", false},
    {cmd::UntitledMenu3, "-", "", false},
    {cmd::EditEditFlagColors, "Edit &Flag Colors...", "Ctrl+F", false},
    {cmd::EditQuickFlagColor, "Quick Flag Color", "", false},
};

const ItemSpec kActionItems[] = {
    {cmd::ActionChangeMonth, "Change &Month...", "Ctrl+M", false},
    {cmd::ActionEditDate, "Edit &Date...", "Ctrl+I", false},
    {cmd::ActionEditSpecial, "Edit &Special...", "Ctrl+L", false},
    {cmd::UntitledMenu1, "-", "", false},
    {cmd::ActionClearCalendar, "Clear Month...", "", false},
};

// The items the Mac shows in its application menu.
const ItemSpec kHelpItems[] = {
    {cmd::AppleAboutTibbet, "About Tibbet...", "", false},
    {cmd::AppleBackgroundPictureOption, "Background Picture On/Off...", "", false},
    {cmd::space, "-", "", false},
};

// The commands that belong to the application rather than to a window, whose shortcuts work
// in every window of it.
const menus::ItemName kApplicationShortcuts[] = {cmd::FileQuit};

// Taking the table by reference lets the compiler deduce its length; the rows' order is the order
// in the menu.
template <std::size_t N>
void addItems(QMenu* menu, const ItemSpec (&specs)[N])
{
    for (const ItemSpec& s : specs)
        menu->addAction(menus::define(s.name, 0, s.text, s.shortcut, s.autoEnable));
}

// The commands with no handler of the program's own do what the platform does with them.
void platformCommand(const std::function<void()>& quit, menus::ItemName name)
{
    if (name == cmd::FileQuit) {
        if (quit)
            quit();
        return;
    }
    // The second column holds slot signatures exactly as Qt's meta-object lists them, parentheses
    // included, or the lookup below would not find them.
    static const std::pair<menus::ItemName, const char*> editing[] = {
        {cmd::EditUndo, "undo()"}, {cmd::EditCut, "cut()"}, {cmd::EditCopy, "copy()"}, {cmd::EditPaste, "paste()"}};
    const auto* it =
        std::find_if(std::begin(editing), std::end(editing), [name](const auto& e) { return e.first == name; });
    QWidget* focus = QApplication::focusWidget();
    if (it == std::end(editing) || !focus)
        return;
    // Looking the slot up by name serves any focused widget that has it, with no cast to a text
    // field class. A widget without it gives -1, and the command does nothing.
    const int method = focus->metaObject()->indexOfMethod(it->second);
    if (method >= 0)
        focus->metaObject()->method(method).invoke(focus);
}

Menu*& theMenu()
{
    // Never deleted: the menus must outlive every window that shows them.
    static Menu* menu = nullptr;
    return menu;
}

} // namespace

// Must come before the first call of instance(), which would otherwise make the menu bar with an
// empty quit. Where asserts are compiled out, a later call returns the existing object and drops
// the new quit.
Menu& Menu::make(std::function<void()> quit)
{
    Menu*& menu = theMenu();
    Q_ASSERT_X(!menu, "Menu::make", "the menu bar is made once, before any window asks for it");
    if (!menu)
        menu = new Menu(std::move(quit));
    menu->ensureBuilt();
    return *menu;
}

Menu& Menu::instance()
{
    Menu*& menu = theMenu();
    if (!menu)
        return make({});
    menu->ensureBuilt();
    return *menu;
}

Menu::Menu(std::function<void()> quit) : quit_(std::move(quit))
{
    menus::setUnhandled([this](menus::ItemName name, int) { platformCommand(quit_, name); });
    qApp->installEventFilter(this);
    // Notes the widget that loses the focus to a bar of these menus, but only one in the bar's own
    // window; otherwise the note is cleared, so that the keyboard is not sent to another window
    // later.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (carriesTheMenus(now) && old != now)
            focusBeforeBar_ = old && old->window() == now->window() ? old : nullptr;
    });
}

bool Menu::carriesTheMenus(const QWidget* widget) const
{
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    // A bar never tagged reads as 0, while generation_ is at least 1 once the menus are built, so
    // a foreign bar does not match. A null widget gives false as well.
    return bar && bar->property("tibbetMenus").toInt() == generation_;
}

// Queued, because the menu is still hiding or the bar still taking the focus when this is called;
// the check runs once control is back in the event loop.
void Menu::giveTheKeysBackSoon()
{
    QMetaObject::invokeMethod(this, &Menu::giveTheKeysBack, Qt::QueuedConnection);
}

void Menu::giveTheKeysBack()
{
    QWidget* bar = QApplication::focusWidget();
    // An open popup still needs the keyboard, for instance when the user moves from one menu of
    // the bar to the next. Past this line bar is not null.
    if (QApplication::activePopupWidget() || !carriesTheMenus(bar))
        return;
    QWidget* before = focusBeforeBar_;
    // The remembered widget may have been deleted (the QPointer is then null), moved to another
    // window, hidden or disabled since the bar took the focus.
    if (before && before->window() == bar->window() && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::MenuBarFocusReason);
    else
        bar->clearFocus(); // the window itself takes the keys, as when it was shown
}

// One missing menu is enough to rebuild all, since the bars show them as a set. The new
// generation_ makes the tags on existing bars outdated: bars tagged 1 no longer match when it
// becomes 2, and attachTo refills them.
void Menu::ensureBuilt()
{
    const auto gone = [](const QPointer<QMenu>& m) { return m.isNull(); };
    if (!order_.empty() && !quickFlag_.isNull() && std::none_of(order_.begin(), order_.end(), gone))
        return;
    for (const QPointer<QMenu>& m : order_)
        delete m.data();
    // The submenu has no parent and QAction::setMenu takes no ownership, so deleting the Edit menu
    // leaves it behind.
    delete quickFlag_.data();
    order_.clear();
    byName_.clear();
    ++generation_;
    build();
}

QMenu* Menu::addMenu(const std::string& name, const char* text)
{
    auto* m = new QMenu(QString::fromUtf8(text));
    m->setObjectName(QString::fromStdString(name));
    connect(m, &QMenu::aboutToShow, this, [] { menus::update(); });
    // Once the menu has gone, and after the menu bar has taken the keyboard for it.
    connect(m, &QMenu::aboutToHide, this, &Menu::giveTheKeysBackSoon);
    byName_[name] = m;
    order_.push_back(m);
    return m;
}

// The order of the addMenu calls is the order of the menus in the bar, because attachTo walks
// order_.
void Menu::build()
{
    addItems(addMenu("UntitledMenu5", "&File"), kFileItems);
    addItems(addMenu("UntitledMenu2", "&Edit"), kEditItems);

    // The four quick flag colours, one item name with the indexes 0 to 3.
    auto* quickFlag = new QMenu(QStringLiteral("Quick Flag Color"));
    quickFlag_ = quickFlag;
    quickFlag->setObjectName(QStringLiteral("EditQuickFlagColorMenu"));
    connect(quickFlag, &QMenu::aboutToShow, this, [] { menus::update(); });
    for (int i = 0; i < 4; ++i) {
        // Index 0 is captioned 1 and gets Ctrl+1, up to index 3 with Ctrl+4.
        QAction* colour = menus::define(cmd::sub1, i, std::to_string(i + 1), "Ctrl+" + std::to_string(i + 1), false);
        colour->setCheckable(true);
        quickFlag->addAction(colour);
    }
    // Needs the Edit items to be defined already, as the submenu hangs on one of them.
    menus::item(cmd::EditQuickFlagColor)->setMenu(quickFlag);

    addItems(addMenu("UntitledMenu0", "&Action"), kActionItems);
    addItems(addMenu("HelpMenu", "&Help"), kHelpItems);
}

// Uses find, not the index operator, which would add an empty entry for an unknown name. A menu
// deleted since the last build also comes back as null.
QMenu* Menu::menu(const std::string& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

QMenuBar* Menu::attachTo(QWidget* window)
{
    QMenuBar* bar = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        bar = main->menuBar();
    } else {
        // Direct children only, so that a menu bar inside some nested widget is not mistaken for
        // the window's own.
        bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!bar) {
            bar = new QMenuBar(window);
            if (window->layout())
                window->layout()->setMenuBar(bar);
        }
    }
    // Already filled with the current set; filling it again would only disturb the bar.
    if (bar->property("tibbetMenus").toInt() == generation_)
        return bar;
    bar->setProperty("tibbetMenus", generation_);
    bar->clear();
    // QMenuBar::addMenu does not take ownership of a menu passed to it, so a window that closes
    // deletes its bar but not the shared menus.
    for (const QPointer<QMenu>& m : order_)
        bar->addMenu(m);
    return bar;
}

bool Menu::carriesMenus(const QWidget* window) const
{
    const auto bars = window->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(bars.begin(), bars.end(),
                       [this](const QMenuBar* bar) { return bar->property("tibbetMenus").toInt() == generation_; });
}

// Sees the events of every object in the application's thread, so it does little for most of them.
// It returns true, which stops the event, only when an application shortcut was triggered here.
bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Alt pressed alone hands the keyboard to the bar with no menu open: it goes back at once.
        if (carriesTheMenus(qobject_cast<QWidget*>(watched)))
            giveTheKeysBackSoon();
        break;
    case QEvent::ShortcutOverride:
        // Every shortcut of the menus holds Ctrl: other keys need no update.
        if (static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
            menus::update();
        break;
    case QEvent::KeyPress: {
        // A dialog has no menu bar, so the menus' shortcuts do not reach it; the application's
        // own commands must work from every window all the same.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!watched->isWidgetType() || !key->modifiers().testFlag(Qt::ControlModifier))
            break;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        // In such a window Qt finds the shortcut through the actions in the bar, so it is left
        // alone here.
        if (carriesMenus(window))
            break;
        for (const menus::ItemName name : kApplicationShortcuts) {
            // The key combination includes the modifiers, so Ctrl+Shift+Q does not count as
            // Ctrl+Q.
            if (menus::item(name)->shortcut() == QKeySequence(key->keyCombination()) && menus::trigger(name))
                return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
