#include "framework/menu_registry.h"

#include <map>

#include <QAction>
#include <QCoreApplication>

namespace {
std::map<std::string, QAction*>& registry()
{
    static std::map<std::string, QAction*> items;
    return items;
}
}

namespace menus {

QAction* item(const std::string& name)
{
    auto& items = registry();
    auto it = items.find(name);
    if (it != items.end())
        return it->second;
    auto* action = new QAction(QCoreApplication::instance());
    action->setObjectName(QString::fromStdString(name));
    QObject::connect(action, &QObject::destroyed, [name] { registry().erase(name); });
    items.emplace(name, action);
    return action;
}

bool exists(const std::string& name) { return registry().count(name) != 0; }

void setEnabled(const std::string& name, bool on) { item(name)->setEnabled(on); }
void setVisible(const std::string& name, bool on) { item(name)->setVisible(on); }
void setChecked(const std::string& name, bool on) { item(name)->setChecked(on); }

void disableAutoItems()
{
    for (auto& [name, action] : registry()) {
        if (!action->property("alwaysEnabled").toBool())
            action->setEnabled(false);
    }
}

} // namespace menus
