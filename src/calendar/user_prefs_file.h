#pragma once
// The UserPrefsFile: 29 one-byte-length records (26 to 29 optional when read), and the
// older LegacyUserPrefsFile of 11 records. Each form's records are declared once, in its
// record table: where a record stands, what it holds, how it is read into the display
// preferences and (current form) written from them. Reading gives the preferences the file
// holds and the window size and place it remembers; the window is told them by its caller.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "calendar/display_prefs.h"

namespace UserPrefsFile {

inline constexpr int kRecordCount = 29;
inline constexpr std::size_t kMaxRecordBytes = 255;

enum class Form { Legacy, Current };

struct Contents {
    DisplayPrefs prefs;
    std::optional<QSize> windowSize;      // only when the file asks for its size to be kept
    std::optional<QPoint> windowPosition; // a current file may hold the size alone
};

// The installed font families in the platform's order; asked for only when a file names a
// font by its number in that list.
using FontList = std::function<std::vector<std::string>()>;
// The fonts of one reading, by name or by number (user_prefs_file.cpp).
class FontNames;

// One record of a form.
struct Record {
    int position = 0; // from 1, in file order
    std::string name;
    // What a new calendar's file holds here (current form only).
    std::string newCalendar;
    // A record that may be missing from the end of a file: a missing one leaves the value as
    // it was, but for what `readMissing` does. Any other missing record reads as empty.
    bool optional = false;
    // The record's text for the preferences and the window's content geometry (current form).
    std::function<std::string(const DisplayPrefs& prefs, const QRect& window)> write;
    std::function<void(const std::string& text, Contents& into, FontNames& fonts)> read;
    std::function<void(Contents& into)> readMissing;
};

// The records of a form, in file order: the 29 of a current file, the 11 of a legacy one.
const std::vector<Record>& recordTable(Form form);

// The 29 records a new calendar starts with.
const std::vector<std::string>& defaultRecords();
// Records joined into file bytes; a record longer than 255 bytes is cut at a UTF-8 boundary.
std::string encode(const std::vector<std::string>& records);
// Every record the bytes hold, in order; a record cut short by the end keeps what is there.
std::vector<std::string> decode(const std::string& bytes);

// What a file of `form` holds, over `current` for what it does not hold: a legacy file holds
// the flag colours, the day text's font and size and the automatic deletion; a current file
// may end after record 25. A record missing before that reads as empty. Fonts come back by
// name ("system" for the platform's own), sizes as stored except a day text under 8 (9) or a
// weekday header under 9 (12).
Contents read(Form form, const std::string& bytes, DisplayPrefs current, const FontList& fonts);
// The four flag colours a file of `form` holds (UserColorEntry; "" for a record it lacks).
std::array<std::string, 4> flagColours(Form form, const std::string& bytes);

// The 29 records that store `prefs` and the window's content geometry. A background picture
// path that does not fit in one record is stored as not set.
std::vector<std::string> records(const DisplayPrefs& prefs, const QRect& window);
// The same while no calendar window is open: the window record keeps the size and place that
// `stored` (the file's bytes as they are, when it can be read) remembers, else a new
// calendar's size.
std::vector<std::string> recordsKeepingPlace(const DisplayPrefs& prefs, const std::optional<std::string>& stored);

} // namespace UserPrefsFile
