#pragma once
// The UserPrefsFile: 29 one-byte-length records (26 to 29 optional when read), and the
// older LegacyUserPrefsFile of 11 records. Reading gives the display preferences the file
// holds and the window size and place it remembers; the window is told them by its caller.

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

// The 29 records a new calendar starts with.
const std::vector<std::string>& defaultRecords();
// Records joined into file bytes; a record longer than 255 bytes is cut at a UTF-8 boundary.
std::string encode(const std::vector<std::string>& records);
// Every record the bytes hold, in order; a record cut short by the end keeps what is there.
std::vector<std::string> decode(const std::string& bytes);

enum class Form { Legacy, Current };

struct Contents {
    DisplayPrefs prefs;
    std::optional<QSize> windowSize;      // only when the file asks for its size to be kept
    std::optional<QPoint> windowPosition; // a current file may hold the size alone
};

// The installed font families in the platform's order; asked for only when a file names a
// font by its number in that list.
using FontList = std::function<std::vector<std::string>()>;

// What a file of `form` holds, over `current` for what it does not hold: a legacy file holds
// the flag colours, the day text's font and size and the automatic deletion; a current file
// may end after record 25. A record missing before that reads as empty. Fonts come back by
// name ("system" for the platform's own), sizes as stored except a day text under 8 (9) or a
// weekday header under 9 (12).
Contents read(Form form, const std::string& bytes, DisplayPrefs current, const FontList& fonts);

// The 29 records that store `prefs` and the window's content geometry. A background picture
// path that does not fit in one record is stored as not set.
std::vector<std::string> records(const DisplayPrefs& prefs, const QRect& window);
// The same while no calendar window is open: record 1 keeps the size and place that `stored`
// (the file's bytes as they are, when it can be read) remembers, else a new calendar's size.
std::vector<std::string> recordsKeepingPlace(const DisplayPrefs& prefs, const std::optional<std::string>& stored);

} // namespace UserPrefsFile
