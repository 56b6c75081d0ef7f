/*
 * Copies Qt's font family names into UTF-8 strings, keeping their order and positions.
 */
#include "framework/installed_fonts.h"

#include <QFontDatabase>
#include <QStringList>

std::vector<std::string> installedFonts()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}
