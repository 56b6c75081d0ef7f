/*
 * Turns display preferences into a list of text records and back. read() splits the bytes with
 * decode() and fills a DisplayPrefs by record number; records() builds the list in the same order,
 * and encode() joins it into bytes. Records with several values separate them with B, so a change
 * to the order or the fields on one side has to be made on the other and in defaultRecords() too.
 * Nothing here opens a file: the bytes come from the caller and go back to it.
 */
#include "app/user_prefs_file.h"

#include "calendar/calendar_class.h"
#include "framework/binary_stream.h"
#include "framework/text.h"

namespace UserPrefsFile {

namespace {

const std::string B(1, text::kChr1);

std::string field(const std::string& record, int n) { return text::nthField(record, B, n); }

// read() compares with exactly "true", so the spelling and the lower case matter.
std::string boolText(bool b) { return b ? "true" : "false"; }

// Takes digits with an optional minus before them, so "-12" is a number and "-" alone is not.
// Window places need the minus: a window can lie left of or above the origin.
bool isNumber(const std::string& value)
{
    return text::isDigits(value) || (value.size() > 1 && value[0] == '-' && text::isDigits(value.substr(1)));
}

// A font as a record names it: older files give its number in the installed font list.
struct FontChoice {
    std::string name;
    // Unset when the record gave a name; otherwise the number after the range check, so one
    // outside the list is 0.
    std::optional<int> number;
};

// Resolves the fonts of one read() call. It keeps a reference to the caller's FontList, so it must
// not outlive that; as a local of read() it does not.
class FontNames {
public:
    explicit FontNames(const FontList& fonts) : fonts_(fonts) {}

    // With three families installed, "2" gives the third, while "0", "-1" and "3" all give
    // "system" with the number 0. A value that is no number comes back as it is, without a look at
    // the installed fonts.
    FontChoice choice(const std::string& value)
    {
        if (!isNumber(value))
            return {value, std::nullopt};
        // The list is fetched at the first number and then kept, since a current file can name
        // eight fonts by number: the day text's and seven headers'.
        if (!families_)
            families_ = fonts_();
        int n = text::valInt(value);
        // The size is cast before 1 is taken off, so an empty list gives -1 and not a huge
        // unsigned value. Every number then becomes 0 and the list is not indexed.
        if (n < 0 || n > static_cast<int>(families_->size()) - 1)
            n = 0;
        return {n == 0 ? std::string("system") : (*families_)[static_cast<std::size_t>(n)], n};
    }

private:
    const FontList& fonts_;
    // Unset means not asked for yet; an empty vector alone could not be told from a platform that
    // reports no fonts.
    std::optional<std::vector<std::string>> families_;
};

// "May 2004" as "5 2004"; a name no month has gives -1.
std::string legacyDeletionStart(const std::string& start)
{
    if (start == "empty")
        return start;
    const auto blank = start.find(' ');
    const std::string monthName = start.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : start.substr(blank + 1);
    // A fresh CalendarClass has the English names, so the result does not depend on a translation
    // in use. Without a blank the whole text is taken as the month: "May" gives "5 ".
    return std::to_string(CalendarClass().convertMonthStringToInteger(monthName)) + " " + rest;
}

} // namespace

const std::vector<std::string>& defaultRecords()
{
    // The positions are the record numbers read() uses: nine in the list below, the weekday
    // headers as 10 to 16, then 17 to 29 one by one. Record 1 has a size but no place.
    static const std::vector<std::string> records = [] {
        std::vector<std::string> r = {
            "false" + B + "626" + B + "426", "10", "System", "0-0-0", "false", "false", "Not_Set",
            "false" + B + "Not_Set", "16",
        };
        for (int k = 0; k < 7; ++k)
            r.push_back("false" + B + "0-0-0" + B + "System" + B + "12");
        r.push_back("0-0-0");
        r.push_back("false-255-255-255");
        r.push_back("off");
        r.push_back("Red" + B + "255-0-0");
        r.push_back("Blue" + B + "0-0-255");
        r.push_back("Green" + B + "0-255-0");
        r.push_back("Yellow" + B + "255-255-0");
        r.push_back("false");
        r.push_back("false");
        r.push_back("1");
        r.push_back("false");
        r.push_back("false" + B + "75778A" + B + "0");
        r.push_back("false");
        return r;
    }();
    return records;
}

std::string encode(const std::vector<std::string>& records)
{
    BinaryWriter w;
    for (const std::string& r : records)
        w.writePString(text::cutUtf8(r, kMaxRecordBytes));
    return w.bytes();
}

std::vector<std::string> decode(const std::string& bytes)
{
    std::vector<std::string> records;
    BinaryReader r(bytes);
    while (!r.eof())
        records.push_back(r.readPString());
    return records;
}

Contents read(Form form, const std::string& bytes, DisplayPrefs current, const FontList& fonts)
{
    Contents c{std::move(current), std::nullopt, std::nullopt};
    DisplayPrefs& p = c.prefs;
    FontNames fontNames(fonts);
    const std::vector<std::string> records = decode(bytes);
    // Counts records from 1. n must not be 0, since n - 1 would wrap round.
    const auto rec = [&records](std::size_t n) { return n <= records.size() ? records[n - 1] : std::string(); };

    if (form == Form::Legacy) {
        for (std::size_t i = 0; i < 4; ++i)
            p.usersColors[i] = rec(i + 1);
        // This form stores the flag as a number, the current one as the word "true".
        p.rememberWinSize = text::valInt(rec(5)) != 0;
        if (p.rememberWinSize)
            c.windowSize = QSize(text::valInt(rec(6)), text::valInt(rec(7)));
        // Only a font number names a font here; anything else is the platform's own.
        const FontChoice font = fontNames.choice(rec(8));
        p.currentFont = font.number.value_or(0) == 0 ? std::string("system") : font.name;
        p.currentFontSize = text::valInt(rec(9));
        p.autoDeleteSavedFiles = rec(10) != "false";
        p.autoDeleteStartingFrom = legacyDeletionStart(rec(11));
        return c;
    }

    const std::string r1 = rec(1);
    p.rememberWinSize = field(r1, 1) == "true";
    // The fields "true", 800, 600, 40 and 25 give a size of 800 by 600 at (40, 25). With any other
    // flag both results stay unset, even though the numbers are in the file.
    if (p.rememberWinSize) {
        c.windowSize = QSize(text::valInt(field(r1, 2)), text::valInt(field(r1, 3)));
        if (text::countFields(r1, B) > 3)
            c.windowPosition = QPoint(text::valInt(field(r1, 4)), text::valInt(field(r1, 5)));
    }
    // The limit and the replacement differ: 7 becomes 9, while 8 stays 8.
    const int size = text::valInt(rec(2));
    p.currentFontSize = size < 8 ? 9 : size;
    p.currentFont = fontNames.choice(rec(3)).name;
    p.currentFontColor = rec(4);
    p.hasCurrentFontcolor = rec(5) == "true";
    p.autoDeleteSavedFiles = rec(6) == "true";
    p.autoDeleteStartingFrom = rec(7);
    p.backgroundPicPath = rec(8);
    p.printPicDepth = text::valInt(rec(9));
    for (std::size_t i = 0; i < 7; ++i) {
        // Records 10 to 16, each with flag, colour, font and size; the next single value is
        // therefore record 17.
        const std::string r = rec(10 + i);
        p.WeekDayHeaderHasColor[i] = field(r, 1) == "true";
        p.WeekDayHeaderColor[i] = field(r, 2);
        p.WeekDayHeaderFont[i] = fontNames.choice(field(r, 3)).name;
        const int headerSize = text::valInt(field(r, 4));
        p.WeekDayHeaderFontSize[i] = headerSize < 9 ? 12 : headerSize;
    }
    p.lineColor = rec(17);
    p.calBackColor = rec(18);
    p.backgroundPicAbility = rec(19) == "on";
    for (std::size_t i = 0; i < 4; ++i)
        p.usersColors[i] = rec(20 + i);
    p.singleClickToEdit = rec(24) == "true";
    p.hasPrinted = rec(25) == "true";
    // From here on the count is tested first: a missing record has to keep the value from
    // `current`, which the empty string from rec() would overwrite. A record that is there but out
    // of range, such as 8, gives 1.
    if (records.size() >= 26) {
        const int start = text::valInt(rec(26));
        p.userStartOfWeek = start >= 1 && start <= 7 ? start : 1;
    }
    if (records.size() >= 27)
        p.calWinIsMetal = rec(27) == "true";
    if (records.size() >= 28) {
        const std::string r = rec(28);
        p.hasPrevNextFontColor = field(r, 1) == "true";
        if (!field(r, 2).empty())
            p.prevNextFontColor = field(r, 2);
        if (!field(r, 3).empty())
            p.prevNextFontID = text::valInt(field(r, 3));
    } else {
        // A file of 27 records or fewer gets this colour whatever `current` had; the flag and the
        // font number keep their values.
        p.prevNextFontColor = "75778A";
    }
    if (records.size() >= 29)
        p.dateInfoViewerIsEnabled = rec(29) == "true";
    return c;
}

// The order of the push_back calls is the file format. A new record can only go at the end, with a
// count test in read(), or existing files would be read shifted.
std::vector<std::string> records(const DisplayPrefs& prefs, const QRect& window)
{
    std::vector<std::string> r;
    r.push_back(boolText(prefs.rememberWinSize) + B + std::to_string(window.width()) + B + std::to_string(window.height()) +
                B + std::to_string(window.left()) + B + std::to_string(window.top()));
    r.push_back(std::to_string(prefs.currentFontSize));
    r.push_back(prefs.currentFont);
    r.push_back(prefs.currentFontColor);
    r.push_back(boolText(prefs.hasCurrentFontcolor));
    r.push_back(boolText(prefs.autoDeleteSavedFiles));
    r.push_back(prefs.autoDeleteStartingFrom);
    // encode() would cut a longer value at 255 bytes and leave a path to some other file, so only
    // the first field is kept. Exactly 255 bytes still fit.
    if (prefs.backgroundPicPath.size() > kMaxRecordBytes)
        r.push_back(field(prefs.backgroundPicPath, 1) + B + "Not_Set");
    else
        r.push_back(prefs.backgroundPicPath);
    r.push_back(std::to_string(prefs.printPicDepth));
    for (std::size_t k = 0; k < 7; ++k)
        r.push_back(boolText(prefs.WeekDayHeaderHasColor[k]) + B + prefs.WeekDayHeaderColor[k] + B + prefs.WeekDayHeaderFont[k] + B +
                    std::to_string(prefs.WeekDayHeaderFontSize[k]));
    r.push_back(prefs.lineColor);
    r.push_back(prefs.calBackColor);
    r.push_back(prefs.backgroundPicAbility ? "on" : "off");
    for (std::size_t i = 0; i < 4; ++i)
        r.push_back(prefs.usersColors[i]);
    r.push_back(boolText(prefs.singleClickToEdit));
    r.push_back(boolText(prefs.hasPrinted));
    r.push_back(std::to_string(prefs.userStartOfWeek >= 1 && prefs.userStartOfWeek <= 7 ? prefs.userStartOfWeek : 1));
    // read() tests for "true" alone, so the capital in "False" makes no difference there.
    r.push_back(prefs.calWinIsMetal ? "true" : "False");
    r.push_back(boolText(prefs.hasPrevNextFontColor) + B + prefs.prevNextFontColor + B + std::to_string(prefs.prevNextFontID));
    r.push_back(boolText(prefs.dateInfoViewerIsEnabled));
    return r;
}

std::vector<std::string> recordsKeepingPlace(const DisplayPrefs& prefs, const std::optional<std::string>& stored)
{
    // The empty rectangle only fills record 1, which is replaced as a whole at the end.
    std::vector<std::string> r = records(prefs, QRect());
    // Width and height, with or without the place: what record 1 holds after its flag, when
    // those are numbers (an older file's first record is a flag colour).
    std::string place = "626" + B + "426";
    const std::vector<std::string> old = stored ? decode(*stored) : std::vector<std::string>();
    if (!old.empty()) {
        // A size makes three fields, a size with a place five. A colour such as "255-0-0" is a
        // single field, so the 626 by 426 above stays.
        const int fields = text::countFields(old[0], B);
        bool numbers = fields == 3 || fields == 5;
        for (int n = 2; numbers && n <= fields; ++n)
            numbers = isNumber(field(old[0], n));
        // Drops the old flag and keeps the rest: "true", 800, 600, 40, 25 leaves the last four.
        // With at least three fields there is a B to find.
        if (numbers)
            place = old[0].substr(old[0].find(B) + 1);
    }
    // The numbers are kept even when the flag is false, so they are still there if the option is
    // switched on again.
    r[0] = boolText(prefs.rememberWinSize) + B + place;
    return r;
}

} // namespace UserPrefsFile
