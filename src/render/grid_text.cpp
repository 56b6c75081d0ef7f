#include "render/grid_text.h"

#include <algorithm>

#include <QFontDatabase>

#include "calendar/month_grid.h"

QFont gridFont(const std::string& name, int pixelSize)
{
    static const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont f = name.empty() || name == "System" || name == "system" ? system : QFont(QString::fromStdString(name));
    f.setPixelSize(std::max(pixelSize, 1));
    // Day texts are mostly plain Latin text, which then skips the shaper (kerning and
    // ligatures) and lays out several times faster; scripts that need shaping still get it.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString displayText(const std::string& stored)
{
    std::string s;
    s.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r') {
            s += '\n';
            if (i + 1 < stored.size() && stored[i + 1] == '\n')
                ++i;
        } else {
            s += stored[i];
        }
    }
    return QString::fromStdString(MonthGrid::unEscapeAmpersands(s));
}
