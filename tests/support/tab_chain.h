#pragma once
// The order in which Tab moves the keyboard focus through a window's controls.

#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

// The object names of the controls the focus visits as Tab is pressed, from `first` (which gets
// the focus) until the focus comes back to it.
inline std::vector<std::string> tabChain(QWidget* first)
{
    first->setFocus(Qt::TabFocusReason);
    std::vector<std::string> names{first->objectName().toStdString()};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == first)
            break;
        names.push_back(focus->objectName().toStdString());
    }
    return names;
}
