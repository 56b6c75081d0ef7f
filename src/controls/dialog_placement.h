#pragma once
// Where a dialog opens: centred over the window it belongs to, moved in where that would put
// part of it off that window's screen.

class QWidget;

// Moves `dialog`, about to be shown, so that it is centred over `window`; with no window (or
// one not shown) the dialog keeps the place it was given, the centre of the screen.
void centreOverWindow(QWidget& dialog, const QWidget* window);
