#pragma once
// Conversions between colours and their stored text forms: ColorString "255-0-0",
// HexColorString "75778A" and the UserColorEntry "Red" Chr(1) "255-0-0".

#include <string>

#include <QColor>

std::string convertColorToHex(const QColor& colour);
// Each pair that is not two hexadecimal digits reads as 0.
QColor convertHexToColor(const std::string& hex);
// Components are clamped to 0..255; a missing one reads as 0.
QColor colorFromColorString(const std::string& colorString);
std::string colorStringOf(const QColor& colour);
QColor convertUserColorStringToColor(const std::string& entry);
// The UserColorEntry of a flag colour: the name without Chr(1) or control characters, cut at a
// UTF-8 boundary so that the whole entry fits one 255-byte preferences record and the colour
// at its end is never what gets cut.
std::string userColorEntry(const std::string& name, const QColor& colour);
