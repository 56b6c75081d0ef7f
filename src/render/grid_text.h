#pragma once
// How the grid shows its stored texts and font names on screen (and on paper).

#include <string>

#include <QFont>
#include <QString>

// A font name as the preferences store it, at a pixel size; "System", "system" and the empty
// name stand for the platform's general UI font.
QFont gridFont(const std::string& name, int pixelSize);
// A stored day, header or title text as plain text to draw: CR, LF and CR LF each one line
// break, "&&" one "&".
QString displayText(const std::string& stored);
