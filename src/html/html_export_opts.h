#pragma once
// One HTML export profile and its one-line form in the HTMLOptionsFile.

#include <memory>
#include <string>

#include <QColor>

#include "framework/dictionary.h"

class FolderItem;

struct HTMLExportOpts {
    std::string pageTitle;
    std::string headTag;
    QColor pageColor{0xFF, 0xFF, 0xFF};
    QColor calendarTitleColor{0, 0, 0};
    QColor calendarBackgroundColor{0xFF, 0xFF, 0xFF};
    QColor calendarLineColor{0, 0, 0};
    std::string calendarLineWidth = "1";
    std::string name = "Untitled Profile";
    QColor calendarFontColor{0, 0, 0};
    QColor flag1Color{0xFF, 0, 0};
    QColor flag2Color{0, 0, 0xFF};
    QColor flag3Color{0, 0xFF, 0};
    QColor flag4Color{0xFF, 0xFF, 0};
    QColor calendarWeekDayHeaderColor{0, 0, 0};
    QColor dayHighlightColor{0xF9, 0xFF, 0x00};
    bool dayHighlight = false;

    // The profile's file line, every field followed by Chr(5), without a line end. A text field
    // holding Chr(5) or CR LF is written without the Chr(5) and with a CR alone.
    std::string toSaveString() const;
    // A profile from one file line; missing fields keep their defaults.
    static HTMLExportOpts fromLine(const std::string& line);
};

using HTMLOptionsDictionary = Dictionary<std::shared_ptr<HTMLExportOpts>>;

// The HTML export profiles of the run, read from the HTMLOptionsFile at start.
struct HTMLProfiles {
    std::unique_ptr<HTMLOptionsDictionary> HTMLOptDict;
};

// Fills the dictionary from the whole HTMLOptionsFile text: one profile per non-empty line
// (lines end at CR LF only), under the keys "0", "1", ... in line order.
void parseHTMLOptions(const std::string& text, HTMLOptionsDictionary& dict);
// The whole HTMLOptionsFile text for the dictionary, in its order.
std::string htmlOptionsFileText(const HTMLOptionsDictionary& dict);
// Rewrites the HTMLOptionsFile; tells the user when it cannot.
void saveHTMLOptions(const HTMLOptionsDictionary& dict, const FolderItem* file);
