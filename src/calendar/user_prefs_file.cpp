/*
 * Converts display preferences to and from a sequence of text records, with one table of Record
 * entries per form. read decodes the bytes, walks the form's table and lets each entry's reader
 * store its text in a shared Contents; records walks the current table and calls each entry's
 * writer, and encode packs the result into bytes. Readers run in table order, which the legacy
 * window entries depend on, and share one FontNames for the whole reading. Inside a record, B
 * separates the fields, which are counted from 1.
 */
#include "calendar/user_prefs_file.h"

#include "calendar/calendar_class.h"
#include "framework/binary_stream.h"
#include "framework/text.h"

namespace UserPrefsFile {

// A font as a record names it: older files give its number in the installed font list.
struct FontChoice {
    std::string name;
    // Set only when the value was a number; 0 also stands for a number outside the font list.
    std::optional<int> number;
};

// Resolves the font texts of one reading. It keeps only a reference to the FontList, so the list
// function must outlive it.
class FontNames {
public:
    explicit FontNames(const FontList& fonts) : fonts_(fonts) {}

    FontChoice choice(const std::string& value);

private:
    const FontList& fonts_;
    // Unset until the first numeric font is met, then reused, so one reading asks for the
    // installed fonts at most once.
    std::optional<std::vector<std::string>> families_;
};

namespace {

// Separates the fields inside one record. kNewWindowSize is built from it during static
// initialisation, so B must stay defined above it.
const std::string B(1, text::kChr1);

// The record that remembers the window, which a save without a window keeps as it is.
constexpr int kWindowRecordAt = 1;
// Its width and height for a new calendar.
const std::string kNewWindowSize = "626" + B + "426";

std::string field(const std::string& record, int n) { return text::nthField(record, B, n); }

std::string boolText(bool b) { return b ? "true" : "false"; }

bool isNumber(const std::string& value)
{
    // The size check keeps a lone "-" from being tested as an empty run of digits.
    return text::isDigits(value) || (value.size() > 1 && value[0] == '-' && text::isDigits(value.substr(1)));
}

// "May 2004" as "5 2004"; a name no month has gives -1.
std::string legacyDeletionStart(const std::string& start)
{
    if (start == "empty")
        return start;
    const auto blank = start.find(' ');
    const std::string monthName = start.substr(0, blank);
    // Without a blank the whole text is taken as the month name and the year part is empty, so
    // "May" becomes "5 " with the blank still there.
    const std::string rest = blank == std::string::npos ? std::string() : start.substr(blank + 1);
    return std::to_string(CalendarClass().convertMonthStringToInteger(monthName)) + " " + rest;
}

// The kinds of record most fields use: a text kept as it is, and "true" or anything else.
Record textRecord(int position, std::string name, std::string newCalendar, std::string DisplayPrefs::*kept)
{
    // The member pointer ties writer and reader to the same field. The false makes the record
    // required: a file that ends before it sets the field to empty text, not to newCalendar, which
    // only defaultRecords uses.
    return {position, std::move(name), std::move(newCalendar), false,
            [kept](const DisplayPrefs& p, const QRect&) { return p.*kept; },
            [kept](const std::string& r, Contents& c, FontNames&) { c.prefs.*kept = r; }, {}};
}

Record switchRecord(int position, std::string name, bool DisplayPrefs::*kept, bool optional = false)
{
    // Only the exact text "true" switches on; "True", empty text or anything else reads as off.
    return {position, std::move(name), "false", optional,
            [kept](const DisplayPrefs& p, const QRect&) { return boolText(p.*kept); },
            [kept](const std::string& r, Contents& c, FontNames&) { c.prefs.*kept = r == "true"; }, {}};
}

// Flag colour k (0 to 3): a UserColorEntry.
Record flagColourRecord(int position, std::size_t k, std::string newCalendar)
{
    // k is captured by value because the lambdas live on in the table long after this call
    // returns.
    return {position, "flag colour " + std::to_string(k + 1), std::move(newCalendar), false,
            [k](const DisplayPrefs& p, const QRect&) { return p.usersColors[k]; },
            [k](const std::string& r, Contents& c, FontNames&) { c.prefs.usersColors[k] = r; }, {}};
}

// The weekday header of column k + 1: colour switch, colour, font and text size.
Record headerRecord(int position, std::size_t k)
{
    return {position, "weekday header " + std::to_string(k + 1) + ": colour switch, colour, font, size",
            "false" + B + "0-0-0" + B + "System" + B + "12", false,
            [k](const DisplayPrefs& p, const QRect&) {
                return boolText(p.WeekDayHeaderHasColor[k]) + B + p.WeekDayHeaderColor[k] + B +
                       p.WeekDayHeaderFont[k] + B + std::to_string(p.WeekDayHeaderFontSize[k]);
            },
            [k](const std::string& r, Contents& c, FontNames& fonts) {
                DisplayPrefs& p = c.prefs;
                p.WeekDayHeaderHasColor[k] = field(r, 1) == "true";
                p.WeekDayHeaderColor[k] = field(r, 2);
                // Older files may hold a font number here; only the resolved name is kept, so the
                // next save writes a name.
                p.WeekDayHeaderFont[k] = fonts.choice(field(r, 3)).name;
                const int size = text::valInt(field(r, 4));
                // A size of 8 becomes 12, while 9 is kept.
                p.WeekDayHeaderFontSize[k] = size < 9 ? 12 : size;
            },
            {}};
}

// Entries must stand in the order of their positions: records writes them in table order, while
// read looks each one up by its position. If the two disagreed, a saved file would come back with
// its values in the wrong fields.
std::vector<Record> currentTable()
{
    using P = DisplayPrefs;
    return {
        {kWindowRecordAt, "window: remembered, width, height, left, top", "false" + B + kNewWindowSize, false,
         [](const P& p, const QRect& w) {
             // The geometry is written even when the switch is off; the reader below then ignores
             // it.
             return boolText(p.rememberWinSize) + B + std::to_string(w.width()) + B + std::to_string(w.height()) + B +
                    std::to_string(w.left()) + B + std::to_string(w.top());
         },
         [](const std::string& r, Contents& c, FontNames&) {
             // When the switch is off, windowSize and windowPosition stay unset, which tells the
             // caller that the file asks for no geometry.
             c.prefs.rememberWinSize = field(r, 1) == "true";
             if (!c.prefs.rememberWinSize)
                 return;
             c.windowSize = QSize(text::valInt(field(r, 2)), text::valInt(field(r, 3)));
             // Writing B as |, "true|626|426" has three fields and gives a size only, while
             // "true|800|600|40|30" also gives the position 40, 30.
             if (text::countFields(r, B) > 3)
                 c.windowPosition = QPoint(text::valInt(field(r, 4)), text::valInt(field(r, 5)));
         },
         {}},
        {2, "day text size", "10", false, [](const P& p, const QRect&) { return std::to_string(p.currentFontSize); },
         [](const std::string& r, Contents& c, FontNames&) {
             const int size = text::valInt(r);
             // A size of 7 becomes 9, while 8 is kept.
             c.prefs.currentFontSize = size < 8 ? 9 : size;
         },
         {}},
        {3, "day text font: a name, or (older files) a font number", "System", false,
         [](const P& p, const QRect&) { return p.currentFont; },
         [](const std::string& r, Contents& c, FontNames& fonts) { c.prefs.currentFont = fonts.choice(r).name; }, {}},
        textRecord(4, "day text colour", "0-0-0", &P::currentFontColor),
        switchRecord(5, "day text colour switch", &P::hasCurrentFontcolor),
        switchRecord(6, "automatic deletion switch", &P::autoDeleteSavedFiles),
        textRecord(7, "automatic deletion start", "Not_Set", &P::autoDeleteStartingFrom),
        {8, "background picture: switch, path", "false" + B + "Not_Set", false,
         // A path that does not fit in one record is not stored.
         [](const P& p, const QRect&) {
             // backgroundPicPath holds the switch and the path in one text, so the limit applies
             // to both together: 255 bytes are stored whole, and 256 keep just the switch. Left to
             // encode, a long path would be cut into a different one.
             return p.backgroundPicPath.size() > kMaxRecordBytes ? field(p.backgroundPicPath, 1) + B + "Not_Set"
                                                                 : p.backgroundPicPath;
         },
         [](const std::string& r, Contents& c, FontNames&) { c.prefs.backgroundPicPath = r; }, {}},
        {9, "picture depth", "16", false, [](const P& p, const QRect&) { return std::to_string(p.printPicDepth); },
         [](const std::string& r, Contents& c, FontNames&) { c.prefs.printPicDepth = text::valInt(r); }, {}},
        headerRecord(10, 0),
        headerRecord(11, 1),
        headerRecord(12, 2),
        headerRecord(13, 3),
        headerRecord(14, 4),
        headerRecord(15, 5),
        headerRecord(16, 6),
        textRecord(17, "grid line colour", "0-0-0", &P::lineColor),
        textRecord(18, "window background: switch and colour, joined by -", "false-255-255-255", &P::calBackColor),
        {19, "background pictures allowed: on or off", "off", false,
         [](const P& p, const QRect&) { return std::string(p.backgroundPicAbility ? "on" : "off"); },
         [](const std::string& r, Contents& c, FontNames&) { c.prefs.backgroundPicAbility = r == "on"; }, {}},
        flagColourRecord(20, 0, "Red" + B + "255-0-0"),
        flagColourRecord(21, 1, "Blue" + B + "0-0-255"),
        flagColourRecord(22, 2, "Green" + B + "0-255-0"),
        flagColourRecord(23, 3, "Yellow" + B + "255-255-0"),
        switchRecord(24, "single-click editing", &P::singleClickToEdit),
        switchRecord(25, "a page setup has been made", &P::hasPrinted),
        {26, "first day of the week, 1 = Sunday", "1", true,
         [](const P& p, const QRect&) {
             // The same range check as in the reader, so a value such as 0 or 8 is stored as 1 and
             // never reaches the file.
             return std::to_string(p.userStartOfWeek >= 1 && p.userStartOfWeek <= 7 ? p.userStartOfWeek : 1);
         },
         [](const std::string& r, Contents& c, FontNames&) {
             const int start = text::valInt(r);
             c.prefs.userStartOfWeek = start >= 1 && start <= 7 ? start : 1;
         },
         {}},
        {27, "metal look: true or False", "false", true,
         [](const P& p, const QRect&) { return std::string(p.calWinIsMetal ? "true" : "False"); },
         [](const std::string& r, Contents& c, FontNames&) { c.prefs.calWinIsMetal = r == "true"; }, {}},
        {28, "neighbouring months' colour: switch, colour, font number", "false" + B + "75778A" + B + "0", true,
         [](const P& p, const QRect&) {
             return boolText(p.hasPrevNextFontColor) + B + p.prevNextFontColor + B + std::to_string(p.prevNextFontID);
         },
         [](const std::string& r, Contents& c, FontNames&) {
             c.prefs.hasPrevNextFontColor = field(r, 1) == "true";
             // An empty colour or font number leaves the value already in the preferences, unlike
             // the switch above, which an empty field turns off.
             if (!field(r, 2).empty())
                 c.prefs.prevNextFontColor = field(r, 2);
             if (!field(r, 3).empty())
                 c.prefs.prevNextFontID = text::valInt(field(r, 3));
         },
         // A file from before this record shows the neighbouring days in the grey of its time.
         [](Contents& c) { c.prefs.prevNextFontColor = "75778A"; }},
        switchRecord(29, "date info viewer", &P::dateInfoViewerIsEnabled, true),
    };
}

// An older file is only read: it has no writer and no new calendar starts with one.
using Reader = std::function<void(const std::string& text, Contents& into, FontNames& fonts)>;

Record legacyRecord(int position, std::string name, Reader read)
{
    // The empty writer would throw std::bad_function_call if called; records walks only the
    // current table, so it never is. All legacy records are required, and a short file hands empty
    // text to the remaining readers.
    return {position, std::move(name), {}, false, {}, std::move(read), {}};
}

Record legacyFlagColour(int position, std::size_t k)
{
    return legacyRecord(position, "flag colour " + std::to_string(k + 1),
                        [k](const std::string& r, Contents& c, FontNames&) { c.prefs.usersColors[k] = r; });
}

std::vector<Record> legacyTable()
{
    return {
        legacyFlagColour(1, 0),
        legacyFlagColour(2, 1),
        legacyFlagColour(3, 2),
        legacyFlagColour(4, 3),
        legacyRecord(5, "window size remembered: 0 or another number",
                     [](const std::string& r, Contents& c, FontNames&) {
                         c.prefs.rememberWinSize = text::valInt(r) != 0;
                         // The 0 by 0 size marks that a size is wanted, and the next two entries
                         // fill it in only if it is set. This entry must therefore run before
                         // them: "1", "640", "480" gives 640 by 480, while "0" first leaves
                         // windowSize unset whatever follows.
                         if (c.prefs.rememberWinSize)
                             c.windowSize = QSize(0, 0);
                     }),
        legacyRecord(6, "window width",
                     [](const std::string& r, Contents& c, FontNames&) {
                         if (c.windowSize)
                             c.windowSize->setWidth(text::valInt(r));
                     }),
        legacyRecord(7, "window height",
                     [](const std::string& r, Contents& c, FontNames&) {
                         if (c.windowSize)
                             c.windowSize->setHeight(text::valInt(r));
                     }),
        // Only a font number names a font here; anything else is the platform's own.
        legacyRecord(8, "day text font: a font number",
                     [](const std::string& r, Contents& c, FontNames& fonts) {
                         const FontChoice font = fonts.choice(r);
                         // A text that is not a number has no font number, so value_or turns it
                         // into 0 and the result is "system", the same as for a number outside the
                         // list.
                         c.prefs.currentFont = font.number.value_or(0) == 0 ? std::string("system") : font.name;
                     }),
        legacyRecord(9, "day text size",
                     [](const std::string& r, Contents& c, FontNames&) { c.prefs.currentFontSize = text::valInt(r); }),
        legacyRecord(10, "automatic deletion: false or anything else",
                     [](const std::string& r, Contents& c, FontNames&) {
                         c.prefs.autoDeleteSavedFiles = r != "false";
                     }),
        legacyRecord(11, "automatic deletion start: empty, or a month name and a year",
                     [](const std::string& r, Contents& c, FontNames&) {
                         c.prefs.autoDeleteStartingFrom = legacyDeletionStart(r);
                     }),
    };
}

} // namespace

FontChoice FontNames::choice(const std::string& value)
{
    // A name is passed through as it is, without checking that such a font is installed.
    if (!isNumber(value))
        return {value, std::nullopt};
    if (!families_)
        families_ = fonts_();
    int n = text::valInt(value);
    // The size is cast to int before 1 is subtracted, so an empty list gives -1 and every number
    // falls back to 0; unsigned arithmetic would wrap round instead. With three families, 0 to 2
    // are kept, and 3 or -1 becomes 0.
    if (n < 0 || n > static_cast<int>(families_->size()) - 1)
        n = 0;
    // Number 0 means the platform's own font, so the first family is never returned by number, and
    // an empty list is never indexed.
    return {n == 0 ? std::string("system") : (*families_)[static_cast<std::size_t>(n)], n};
}

const std::vector<Record>& recordTable(Form form)
{
    // Both tables are built once, on the first call for either form, and the returned references
    // stay valid until the program ends.
    static const std::vector<Record> current = currentTable();
    static const std::vector<Record> legacy = legacyTable();
    return form == Form::Current ? current : legacy;
}

const std::vector<std::string>& defaultRecords()
{
    // Taken from the same table that reads and writes, so a record added there gets its starting
    // text here too.
    static const std::vector<std::string> records = [] {
        std::vector<std::string> r;
        for (const Record& record : recordTable(Form::Current))
            r.push_back(record.newCalendar);
        return r;
    }();
    return records;
}

std::string encode(const std::vector<std::string>& records)
{
    BinaryWriter w;
    for (const std::string& r : records)
        (void)w.writePString(text::cutUtf8(r, kMaxRecordBytes)); // cut to fit, so always written
    return w.bytes();
}

std::vector<std::string> decode(const std::string& bytes)
{
    // Empty input gives no records, which read then treats as every record missing.
    std::vector<std::string> records;
    BinaryReader r(bytes);
    while (!r.eof())
        records.push_back(r.readPString());
    return records;
}

Contents read(Form form, const std::string& bytes, DisplayPrefs current, const FontList& fonts)
{
    // Size and position start unset, and only a reader that finds them in the file sets them.
    Contents c{std::move(current), std::nullopt, std::nullopt};
    FontNames fontNames(fonts);
    const std::vector<std::string> records = decode(bytes);
    for (const Record& record : recordTable(form)) {
        const auto at = static_cast<std::size_t>(record.position);
        // Positions count from 1, hence the at - 1 below. With a current file of 25 records,
        // records 26, 27 and 29 leave the given preferences alone and 28 runs readMissing; with 24
        // records, record 25 is read as empty text and so switched off. Records beyond the table
        // are ignored.
        if (at <= records.size())
            record.read(records[at - 1], c, fontNames);
        else if (!record.optional)
            record.read(std::string(), c, fontNames);
        else if (record.readMissing)
            record.readMissing(c);
    }
    return c;
}

std::array<std::string, 4> flagColours(Form form, const std::string& bytes)
{
    // No record of the flag colours names a font: no font list is needed.
    const Contents c = read(form, bytes, DisplayPrefs(), [] { return std::vector<std::string>(); });
    // All the other readers ran too, on default preferences that are now dropped. Any font number
    // among them resolved to "system" from the empty list, which has no effect on the colours.
    const auto& colours = c.prefs.usersColors;
    return {colours[0], colours[1], colours[2], colours[3]};
}

std::vector<std::string> records(const DisplayPrefs& prefs, const QRect& window)
{
    std::vector<std::string> r;
    // The entry at index i is the record at position i + 1, which recordsKeepingPlace relies on
    // when it replaces one.
    for (const Record& record : recordTable(Form::Current))
        r.push_back(record.write(prefs, window));
    return r;
}

std::vector<std::string> recordsKeepingPlace(const DisplayPrefs& prefs, const std::optional<std::string>& stored)
{
    // The empty rectangle only fills the window record for now; that record is replaced as a whole
    // at the end.
    std::vector<std::string> r = records(prefs, QRect());
    // Width and height, with or without the place: what the window record holds after its flag,
    // when those are numbers (an older file's first record is a flag colour).
    std::string place = kNewWindowSize;
    const auto at = static_cast<std::size_t>(kWindowRecordAt);
    const std::vector<std::string> old = stored ? decode(*stored) : std::vector<std::string>();
    if (old.size() >= at) {
        const std::string& kept = old[at - 1];
        const int fields = text::countFields(kept, B);
        // Three fields are switch, width and height; five add left and top. Any other count is not
        // taken as a window record, and the new calendar's size stays.
        bool numbers = fields == 3 || fields == 5;
        // Starts at 2 to skip the switch, which is not a number.
        for (int n = 2; numbers && n <= fields; ++n)
            numbers = isNumber(field(kept, n));
        if (numbers)
            place = kept.substr(kept.find(B) + 1);
    }
    // The switch comes from prefs, not from the stored file, so changing it takes effect while the
    // remembered geometry stays.
    r[at - 1] = boolText(prefs.rememberWinSize) + B + place;
    return r;
}

} // namespace UserPrefsFile
