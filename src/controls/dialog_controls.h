#pragma once
// Controls of the dialogs made from their design values: position and size in
// pixels, caption, and a name by which tests and assistive tools find them.

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

QPushButton* designButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h);
QLabel* designLabel(QWidget* parent, const QString& caption, int x, int y, int w, int h);
QCheckBox* designCheckBox(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w,
                          int h);
// The design's text: the general font at 12 pixels.
void useDesignFont(QWidget* window);
