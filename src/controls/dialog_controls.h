#pragma once
// Controls of the dialogs made from their design values: position and size in
// pixels, caption, and a name by which tests and assistive tools find them.

#include <initializer_list>

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

QPushButton* designButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h);
QLabel* designLabel(QWidget* parent, const QString& caption, int x, int y, int w, int h);
QCheckBox* designCheckBox(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h);
QComboBox* designPopup(QWidget* parent, const QString& name, int x, int y, int w, int h);
// The design's text: the general font at 12 pixels.
void useDesignFont(QWidget* window);
// Tab visits the controls in this order (hidden and disabled ones are passed over). Without
// it Tab follows the order of creation, which on Linux, where buttons take the focus, can
// land on a default button in the middle of typing.
void tabOrder(std::initializer_list<QWidget*> chain);
