/*
 * Makes dialog widgets at fixed pixel positions, each a child of the given parent, which then owns
 * and deletes it.
 */
#include "controls/dialog_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

QPushButton* designButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press a button that no one made the default.
    b->setAutoDefault(false);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

QLabel* designLabel(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* l = new QLabel(caption, parent);
    // Without this QLabel guesses the format, and a caption that looks like HTML would be rendered
    // as such.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
    return l;
}

QCheckBox* designCheckBox(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setGeometry(x, y, w, h);
    return box;
}

QComboBox* designPopup(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* menu = new QComboBox(parent);
    menu->setObjectName(name);
    menu->setAccessibleName(name);
    menu->setGeometry(x, y, w, h);
    return menu;
}

void useDesignFont(QWidget* window)
{
    QFont f = window->font();
    f.setPixelSize(12);
    window->setFont(f);
}

void tabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Links neighbours pairwise: for a, b, c it sets a to b, then b to c. A chain of one
        // widget changes nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
