#pragma once
// The one menu model, by item name: every window's menu bar shows these actions, and the
// handlers are found by the item's name.

#include <functional>
#include <string>

class QAction;

namespace menus {

// The action of a menu item, made on first use.
QAction* item(const std::string& name);
bool exists(const std::string& name);
void setEnabled(const std::string& name, bool on);
void setVisible(const std::string& name, bool on);
void setChecked(const std::string& name, bool on);
// Disables every item that is not always on; the updates then enable what applies.
void disableAutoItems();

} // namespace menus

// Shorthand used by the application core.
inline void setMenuItemVisible(const std::string& name, bool on) { menus::setVisible(name, on); }
