#pragma once
// The one menu model: every menu item is one QAction found by its item name (and, for a group
// of items sharing a name such as the quick flag colours, its index). Every window's menu bar
// shows these same actions, so a change of text, shortcut, enabled, checked or visible state
// shows everywhere at once.
//
// Commands are handled by item name at two levels: the front window's handler runs first, and
// the application's handler runs when the window has none or its handler returns false. A menu
// update starts every item at its auto-enable mark, then runs the application's update and then
// the front window's.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace menus {

// An item's name. It is made only explicitly, from a name the program declares once, so that
// every function here takes a declared name and a misspelt one does not compile.
class ItemName {
public:
    constexpr explicit ItemName(std::string_view name) : name_(name) {}
    constexpr std::string_view view() const { return name_; }
    std::string str() const { return std::string(name_); }
    constexpr bool operator==(const ItemName&) const = default;

private:
    std::string_view name_;
};

// A handler gets the item's index within its name (0 for a lone item) and returns whether it
// handled the command.
using Handler = std::function<bool(int index)>;
using Update = std::function<void()>;

// Finds or makes the item; a text of "-" makes a separator. `shortcut` is a QKeySequence text
// ("Ctrl+N") or empty. `text` keeps "&" as the mnemonic mark.
QAction* define(ItemName name, int index, const std::string& text, const std::string& shortcut,
                bool autoEnable);

// The item, made (detached from any menu) on first use.
QAction* item(ItemName name, int index = 0);
// Every item of that name, by index.
std::vector<QAction*> items(ItemName name);
bool exists(ItemName name);
std::string nameOf(const QAction* action);
int indexOf(const QAction* action);
bool isAutoEnabled(const QAction* action);

// These act on every item of the name.
void setEnabled(ItemName name, bool on);
void setVisible(ItemName name, bool on);
void setChecked(ItemName name, bool on);
void setChecked(ItemName name, int index, bool on);
// Shows `text` as it is: an "&" in it is a literal ampersand, not a mnemonic mark.
void setLiteralText(ItemName name, int index, const std::string& text);
bool isEnabled(ItemName name, int index = 0);
bool isVisible(ItemName name, int index = 0);
bool isChecked(ItemName name, int index = 0);

// --- handlers ---
// An empty handler removes the binding.
void bindApplication(ItemName name, Handler handler);
void setApplicationUpdate(Update update);
// A window's bindings live as long as the window.
void bindWindow(QWidget* window, ItemName name, Handler handler);
void setWindowUpdate(QWidget* window, Update update);
bool hasWindowBindings(const QWidget* window);
// Whether a handler is bound to the name at application level, or by the window.
bool hasApplicationHandler(ItemName name);
bool hasWindowHandler(const QWidget* window, ItemName name);
// What runs for an item that no handler takes (the platform's own commands: quit, editing).
void setUnhandled(std::function<void(ItemName name, int index)> fallback);

// The window whose menu update and handlers apply: the active window, else the visible window
// of the application that was last shown or activated.
QWidget* frontWindow();

// The menu update: every item at its auto-enable mark, then the application's update, then the
// front window's.
void update();
// Runs a command as its menu item would: the front window's handler, then the application's.
void dispatch(ItemName name, int index);
// Brings the menus up to date and then chooses the item, as a person would.
bool trigger(ItemName name, int index = 0);

// Disables every item that is not auto-enabled (the first step of a menu update).
void disableAutoItems();

} // namespace menus
