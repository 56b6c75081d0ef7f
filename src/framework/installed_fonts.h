#pragma once
// The installed font families in the platform's order. Older preference files name a font by
// its number in this list, and the font menus list it in the same order.

#include <string>
#include <vector>

std::vector<std::string> installedFonts();
