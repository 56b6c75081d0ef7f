#pragma once
// One HTML export profile and its one-line form in the HTMLOptionsFile.

#include <cstddef>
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

    // The profile's file line, every field followed by Chr(5), without a line end. Text fields
    // lose any Chr(5), and a line break never comes out as CR LF (see the .cpp), so no text can
    // split or shift the line.
    std::string toSaveString() const;
    // A profile from one file line; missing fields keep their defaults.
    static HTMLExportOpts fromLine(const std::string& line);
};

using HTMLOptionsDictionary = Dictionary<std::shared_ptr<HTMLExportOpts>>;

// The HTML export profiles of the run, read from the HTMLOptionsFile at start.
struct HTMLProfiles {
    std::unique_ptr<HTMLOptionsDictionary> HTMLOptDict;
    // Whether the HTMLOptionsFile was there at start-up but could not be loaded.
    bool HTMLOptionsUnreadable = false;
};

// The largest HTMLOptionsFile read at start-up or written; a larger one is never loaded, and a
// profile set that would make one is not written.
inline constexpr std::size_t kHTMLOptionsMaxBytes = 1024 * 1024;

// Fills the empty dictionary from the whole HTMLOptionsFile text: one profile per non-empty line,
// under the keys "0", "1", ... in line order. Lines end at CR LF; a file that went through an
// editor which turned every CR LF into LF, or into CR, is read by those line ends instead (see
// the .cpp). A leading UTF-8 byte-order mark is passed over.
void parseHTMLOptions(const std::string& text, HTMLOptionsDictionary& dict);
// The whole HTMLOptionsFile text for the dictionary, in its order.
std::string htmlOptionsFileText(const HTMLOptionsDictionary& dict);

enum class HTMLOptionsSave {
    Written,
    Failed,   // the file could not be made; the user was told, nothing was written
    TooLarge, // over kHTMLOptionsMaxBytes; the user was told, nothing was written
};
// Rewrites the HTMLOptionsFile; tells the user when it does not.
HTMLOptionsSave saveHTMLOptions(const HTMLOptionsDictionary& dict, const FolderItem* file);
