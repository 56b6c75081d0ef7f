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
