/*
 * Holds the program's menu state in one process-wide model and routes each chosen item to a
 * handler. Actions are made on first request and keyed by name and index; choosing one emits
 * triggered, which leads into dispatch(). Both dispatch() and update() ask frontWindow() whose
 * bindings apply, and without an active window that answer rests on stamps an event filter puts on
 * windows. Bound handlers and updates are copied before they run, since they may change the maps
 * they came from. The maps have no lock, so calls belong on the GUI thread.
 */
#include "framework/menu_registry.h"

#include <map>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace {

using Key = std::pair<std::string, int>;

const char* const kFrontProperty = "menuFrontOrder";

// Stamps each window as it is shown or activated, so that with no active window (a dialog has
// closed and no window manager gave the focus back) the last one to come up counts as in front.
class WindowOrder : public QObject {
protected:
    // Setting the property sends the window a property-change event that passes through here too,
    // but its type matches neither test, so nothing loops. Returning false lets the event go on to
    // its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            watched->setProperty(kFrontProperty, ++clock_);
        return false;
    }

private:
    // The first stamp is 1, so a window never stamped, whose missing property reads as 0, ranks
    // below the stamped ones.
    qulonglong clock_ = 0;
};

bool canBeInFront(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet);
}

struct WindowBindings {
    QPointer<QWidget> window;
    std::map<std::string, menus::Handler> handlers;
    menus::Update update;
};

struct Model {
    // The actions are never deleted: windows that show them may outlive any owner we could
    // give them, up to the end of the process.
    std::map<Key, QAction*> actions;
    std::map<std::string, menus::Handler> appHandlers;
    menus::Update appUpdate;
    std::map<const QWidget*, WindowBindings> windows;
    std::function<void(menus::ItemName, int)> unhandled;
};

Model& model()
{
    // Never destroyed, like the actions it holds.
    static Model* m = [] {
        // Runs once, at the model's first use: without a QApplication at that moment the filter is
        // not installed later either, and windows get no order.
        if (qApp)
            qApp->installEventFilter(new WindowOrder);
        return new Model;
    }();
    return *m;
}

// Dynamic properties that lead from a bare QAction pointer back to its name, index and auto-enable
// mark.
const char* const kNameProperty = "menuItemName";
const char* const kIndexProperty = "menuItemIndex";
const char* const kAutoProperty = "menuItemAutoEnable";

WindowBindings& bindingsFor(QWidget* window)
{
    auto& windows = model().windows;
    auto it = windows.find(window);
    if (it == windows.end()) {
        it = windows.emplace(window, WindowBindings{window, {}, {}}).first;
        // destroyed comes from the QObject destructor, when the widget part is already gone, so
        // the pointer serves only as a key. Without the erase, a later window at the same address
        // would inherit these bindings.
        QObject::connect(window, &QObject::destroyed, [window] { model().windows.erase(window); });
    }
    return it->second;
}

// Only handlers that do something are kept: an empty one removes the binding.
void bind(std::map<std::string, menus::Handler>& handlers, menus::ItemName name, menus::Handler handler)
{
    if (handler)
        handlers.insert_or_assign(name.str(), std::move(handler));
    else
        handlers.erase(name.str());
}

} // namespace

namespace menus {

QAction* item(ItemName itemName, int index)
{
    auto& actions = model().actions;
    Key key{itemName.str(), index};
    if (auto it = actions.find(key); it != actions.end())
        return it->second;
    auto* action = new QAction;
    action->setObjectName(QString::fromStdString(key.first));
    action->setProperty(kNameProperty, QString::fromStdString(key.first));
    action->setProperty(kIndexProperty, index);
    action->setProperty(kAutoProperty, false);
    // Keeps Qt on macOS from moving an item to the application menu because of its text.
    action->setMenuRole(QAction::NoRole);
    // The lambda owns a copy of the name, because an ItemName only views text that may be gone by
    // the time the item is chosen.
    QObject::connect(action, &QAction::triggered, [name = key.first, index] { dispatch(ItemName(name), index); });
    actions.emplace(std::move(key), action);
    return action;
}

QAction* define(ItemName name, int index, const std::string& text, const std::string& shortcut,
                bool autoEnable)
{
    QAction* action = item(name, index);
    if (text == "-")
        action->setSeparator(true);
    else
        action->setText(QString::fromStdString(text));
    action->setShortcut(QKeySequence(QString::fromStdString(shortcut)));
    action->setProperty(kAutoProperty, autoEnable);
    action->setEnabled(autoEnable);
    return action;
}

std::vector<QAction*> items(ItemName name)
{
    std::vector<QAction*> result;
    auto& actions = model().actions;
    // The map sorts by name and then index, so the items of a name are neighbours and -1 comes
    // before index 0. With (a, 0), (a, 1), (b, 0), asking for a stops at b.
    for (auto it = actions.lower_bound(Key{name.str(), -1}); it != actions.end() && it->first.first == name.view();
         ++it)
        result.push_back(it->second);
    return result;
}

// Looks without making anything, whereas isEnabled() and the other single-item queries go through
// item() and create what they ask about.
bool exists(ItemName name) { return !items(name).empty(); }

std::string nameOf(const QAction* action) { return action->property(kNameProperty).toString().toStdString(); }
int indexOf(const QAction* action) { return action->property(kIndexProperty).toInt(); }
bool isAutoEnabled(const QAction* action) { return action->property(kAutoProperty).toBool(); }

void setEnabled(ItemName name, bool on)
{
    for (QAction* a : items(name))
        a->setEnabled(on);
}

void setVisible(ItemName name, bool on)
{
    for (QAction* a : items(name))
        a->setVisible(on);
}

void setChecked(ItemName name, bool on)
{
    for (QAction* a : items(name))
        a->setChecked(on);
}

void setChecked(ItemName name, int index, bool on) { item(name, index)->setChecked(on); }

void setLiteralText(ItemName name, int index, const std::string& text)
{
    // Doubling the mark makes Qt draw it: "Salt & Pepper" is stored as "Salt && Pepper".
    item(name, index)->setText(QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

bool isEnabled(ItemName name, int index) { return item(name, index)->isEnabled(); }
bool isVisible(ItemName name, int index) { return item(name, index)->isVisible(); }
bool isChecked(ItemName name, int index) { return item(name, index)->isChecked(); }

void bindApplication(ItemName name, Handler handler) { bind(model().appHandlers, name, std::move(handler)); }

void setApplicationUpdate(Update update) { model().appUpdate = std::move(update); }

void bindWindow(QWidget* window, ItemName name, Handler handler)
{
    bind(bindingsFor(window).handlers, name, std::move(handler));
}

void setWindowUpdate(QWidget* window, Update update) { bindingsFor(window).update = std::move(update); }

bool hasWindowBindings(const QWidget* window) { return model().windows.count(window) != 0; }

bool hasApplicationHandler(ItemName name)
{
    return model().appHandlers.count(name.str()) != 0;
}

bool hasWindowHandler(const QWidget* window, ItemName name)
{
    const auto w = model().windows.find(window);
    if (w == model().windows.end())
        return false;
    return w->second.handlers.count(name.str()) != 0;
}

void setUnhandled(std::function<void(ItemName, int)> fallback) { model().unhandled = std::move(fallback); }

QWidget* frontWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    model(); // the windows' order is kept from the first use of the menus on
    QWidget* front = nullptr;
    qulonglong frontOrder = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!canBeInFront(w))
            continue;
        const qulonglong order = w->property(kFrontProperty).toULongLong();
        // The first candidate is taken even with no stamp; after that only a strictly later stamp
        // replaces it.
        if (!front || order > frontOrder) {
            front = w;
            frontOrder = order;
        }
    }
    return front;
}

void disableAutoItems()
{
    // Marked items are switched on as well as unmarked ones off, so nothing set by the previous
    // update lingers.
    for (auto& [key, action] : model().actions)
        action->setEnabled(isAutoEnabled(action));
}

void update()
{
    disableAutoItems();
    // Copies: an update may close a window, which drops its bindings.
    if (const Update app = model().appUpdate)
        app();
    // Asked for only after the application's update has run, as that may have changed which window
    // is in front.
    if (QWidget* front = frontWindow()) {
        auto it = model().windows.find(front);
        if (it != model().windows.end()) {
            if (const Update own = it->second.update)
                own();
        }
    }
}

void dispatch(ItemName itemName, int index)
{
    const std::string name = itemName.str();
    bool handled = false;
    bool anyHandler = false;
    if (QWidget* front = frontWindow()) {
        auto it = model().windows.find(front);
        if (it != model().windows.end()) {
            auto h = it->second.handlers.find(name);
            if (h != it->second.handlers.end()) {
                anyHandler = true;
                // The copy keeps the function alive while it runs, even if it closes its window or
                // rebinds its own name; neither iterator is used after the call.
                const Handler handler = h->second;
                handled = handler(index);
            }
        }
    }
    if (handled)
        return;
    if (auto h = model().appHandlers.find(name); h != model().appHandlers.end()) {
        const Handler handler = h->second;
        // The result is ignored: an application handler that returns false still ends the search.
        handler(index);
        return;
    }
    // A window handler that declined still counts as one, so the fallback runs only for a name
    // bound neither by the front window nor by the application.
    if (!anyHandler && model().unhandled)
        model().unhandled(itemName, index);
}

bool trigger(ItemName name, int index)
{
    update();
    QAction* action = item(name, index);
    if (!action->isEnabled() || !action->isVisible())
        return false;
    // Goes through triggered into dispatch(), so true means the item was chosen, not that a
    // handler took it.
    action->trigger();
    return true;
}

} // namespace menus
