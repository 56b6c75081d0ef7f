#pragma once
// The faces of the calendar window's previous- and next-month buttons, loaded once per run.

#include <QImage>

enum class MonthButton { Back, Forward };

// The picture from the application's resources when it holds one, else a face drawn here.
const QImage& monthButtonPicture(MonthButton which, bool pressed);
