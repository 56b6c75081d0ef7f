#pragma once
// The metal look: a textured window background of its own.

class QWidget;

// Gives the window the metal background, or takes it away.
void setWindowToMetal(QWidget* window, bool on);
