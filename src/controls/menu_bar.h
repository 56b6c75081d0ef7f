#pragma once
// The application's one menu bar `Menu`: the File, Edit, Action and Help menus over the menu
// model. Every window that has a menu bar shows these same menus and actions. The menus are
// brought up to date (the application's update, then the front window's) just before one opens
// and just before a Ctrl shortcut is looked up, so a shortcut never meets a stale state. The
// application's own shortcuts (Quit) work in every window, also in a dialog without a menu bar.
// Once no menu is open, a menu bar gives the keyboard back to its window (or to the widget that
// had it), so the keys never stay with the bar of a window that has no other widget to take it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;
class QWidget;

class Menu : public QObject {
public:
    // Makes the one menu bar, whose File Quit runs `quit`. The application makes it at
    // start-up, before any window asks for it.
    static Menu& make(std::function<void()> quit);
    // The one menu bar. One made here, for windows shown without the application (benchmarks),
    // has a File Quit that does nothing.
    static Menu& instance();

    // Gives a window the menu bar: a QMainWindow's own bar, otherwise a bar in the window's
    // layout (or at its top when it has none). Doing it twice changes nothing.
    QMenuBar* attachTo(QWidget* window);

    // A menu by its name ("UntitledMenu5" is File, "HelpMenu" Help); nullptr for an unknown name.
    QMenu* menu(const std::string& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Menu(std::function<void()> quit);
    // The menus are windows of their own, so something that closes every window (a test's
    // tidy-up) can delete them; they are then built again on the next use.
    void ensureBuilt();
    void build();
    QMenu* addMenu(const std::string& name, const char* text);
    // Whether the window shows these menus in a menu bar of its own.
    bool carriesMenus(const QWidget* window) const;
    // Whether the widget is a menu bar showing these menus.
    bool carriesTheMenus(const QWidget* widget) const;
    // A bar of these menus that holds the keyboard while no menu is open gives it back.
    void giveTheKeysBack();
    void giveTheKeysBackSoon();

    std::map<std::string, QPointer<QMenu>> byName_;
    std::vector<QPointer<QMenu>> order_;
    QPointer<QMenu> quickFlag_;
    int generation_ = 0;
    std::function<void()> quit_;
    // What had the keyboard before a bar of these menus took it.
    QPointer<QWidget> focusBeforeBar_;
};
