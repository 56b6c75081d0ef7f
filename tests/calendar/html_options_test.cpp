/*
 * Checks how HTML export profiles are written to and read from their options file. Each profile
 * becomes one line of fields, each closed by the character 5, and the dictionary is written as
 * such lines ending in CR LF. Reading numbers the profiles afresh from 0 and also accepts other
 * line ends, so most tests write a dictionary, read it back and compare. The last tests save to
 * disk and check the result, the messages shown and that a refused save leaves the old file alone.
 */
#include <cerrno>
#include <cstring>

#include "framework/folder_item.h"
#include "framework/text.h"
#include "calendar/html_export_opts.h"
#include "support/fake_services.h"
#include "support/temp_home.h"

TEST(HTMLOptions, DefaultsAndTheirLine)
{
    HTMLExportOpts o;
    o.name = "Default Profile";
    // The literals are cut after each \x05 because a hex escape takes in all the hex digits that
    // follow, so \x05FFFFFF would be read as a single character.
    EXPECT_EQ(o.toSaveString(), "Default Profile\x05\x05\x05" "FFFFFF\x05" "FFFFFF\x05" "000000\x05" "1\x05"
                                "000000\x05" "000000\x05" "FF0000\x05" "0000FF\x05" "00FF00\x05" "FFFF00\x05"
                                "000000\x05" "false\x05" "F9FF00\x05");
}

TEST(HTMLOptions, ReadsEveryNonEmptyLineUnderRunningKeys)
{
    HTMLOptionsDictionary dict;
    parseHTMLOptions(TempHome::fixture("startup/HTML_Options.txt"), dict);
    ASSERT_EQ(dict.count(), 3u);
    // find gives a pointer to the shared pointer held in the dictionary, hence the two stars.
    const HTMLExportOpts& family = **dict.find("0");
    EXPECT_EQ(family.name, "Family");
    EXPECT_EQ(family.pageTitle, "My Month");
    // The CR inside the head text does not end the profile, because this file ends its lines with
    // CR LF.
    EXPECT_EQ(family.headTag, "<meta name=\"x\">\rline2");
    EXPECT_EQ(family.calendarBackgroundColor, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(family.calendarLineWidth, "2");
    EXPECT_EQ(family.calendarTitleColor, QColor(0, 0, 0x80));
    EXPECT_EQ(family.calendarWeekDayHeaderColor, QColor(0x33, 0x33, 0x33));
    EXPECT_TRUE(family.dayHighlight);

    const HTMLExportOpts& shortLine = **dict.find("1");
    EXPECT_EQ(shortLine.name, "Short line");
    EXPECT_FALSE(shortLine.dayHighlight);
    // A colour missing from the line keeps its default, F9FF00.
    EXPECT_EQ(shortLine.dayHighlightColor, QColor(0xF9, 0xFF, 0x00));

    const HTMLExportOpts& bare = **dict.find("2");
    EXPECT_EQ(bare.name, "No separators at all");
    // A missing text field is read as empty and does not fall back to the default line width of 1.
    EXPECT_EQ(bare.calendarLineWidth, "");

    // Written back in dictionary order, each line ending in CR LF.
    const std::string text = htmlOptionsFileText(dict);
    EXPECT_EQ(text.substr(0, family.toSaveString().size() + 2), family.toSaveString() + "\r\n");
    HTMLOptionsDictionary again;
    parseHTMLOptions(text, again);
    ASSERT_EQ(again.count(), 3u);
    EXPECT_EQ((*again.find("0"))->toSaveString(), family.toSaveString());
}

TEST(HTMLOptions, TextThatWouldBreakTheLineIsWrittenSafely)
{
    // Each of these values would damage the line if written as it is: a character 5 would shift
    // all later fields by one, and a CR LF would end the profile early.
    HTMLExportOpts o;
    o.name = "A\x05" "B";
    o.pageTitle = "Title\r\n";
    o.headTag = "<meta>\r\n<style>\rx";
    o.calendarLineWidth = "2\x05";
    HTMLOptionsDictionary dict;
    // The key is not written to the file, so the profile set under 7 comes back under 0.
    dict.setValue("7", std::make_shared<HTMLExportOpts>(o));
    HTMLOptionsDictionary again;
    parseHTMLOptions(htmlOptionsFileText(dict), again);
    ASSERT_EQ(again.count(), 1u);
    const HTMLExportOpts& back = **again.find("0");
    EXPECT_EQ(back.name, "AB");
    EXPECT_EQ(back.pageTitle, "Title\r");
    EXPECT_EQ(back.headTag, "<meta>\r<style>\rx");
    EXPECT_EQ(back.calendarLineWidth, "2");
    // These two colours stand behind the altered fields, so they match only if no field has moved.
    EXPECT_EQ(back.calendarTitleColor, o.calendarTitleColor);
    EXPECT_EQ(back.dayHighlightColor, o.dayHighlightColor);
}

TEST(HTMLOptions, NoLineBreakOfATextFieldComesOutAsCRLF)
{
    // A CR LF becomes a CR, and an LF right after a written CR becomes a CR too, as the two would
    // otherwise form a new CR LF. In the fifth case the first LF stands alone and stays, the CR LF
    // gives one CR, and the last two LFs each turn into a CR. In the second case the separator is
    // dropped first, which brings CR and LF together.
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"<meta>\r\n\n<style>", "<meta>\r\r<style>"},
        {"a\r\x05\nb", "a\rb"},
        {"a\r\n\r\n", "a\r\r"},
        {"a\r\r\nb", "a\r\rb"},
        {"\n\r\n\n\n", "\n\r\r\r"},
        {"lone\nLF", "lone\nLF"},
    };
    for (const auto& c : cases) {
        HTMLExportOpts o;
        o.headTag = c.field;
        const std::string line = o.toSaveString();
        EXPECT_EQ(line.find("\r\n"), std::string::npos) << c.field;
        // Fields count from 1, so the head text is the third, after the name and the title.
        EXPECT_EQ(text::nthField(line, "\x05", 3), c.written) << c.field;
        HTMLOptionsDictionary dict;
        dict.setValue("1", std::make_shared<HTMLExportOpts>(o));
        HTMLOptionsDictionary again;
        parseHTMLOptions(htmlOptionsFileText(dict), again);
        ASSERT_EQ(again.count(), 1u) << c.field;
        EXPECT_EQ((*again.find("0"))->headTag, c.written);
    }
}

TEST(HTMLOptions, FilesWithLFOrCROnlyLineEndsOrAByteOrderMark)
{
    // One kind of line end is settled for the whole text, not line by line. Where the expected
    // list holds one name although the file has two profiles, the second has become part of the
    // first one's line and its name is never read as such.
    const struct {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {TempHome::fixture("html_options/lf_line_ends.txt"), {"Family", "Short"}},
        // CR alone also breaks a head text's lines: it ends a profile only after a whole one.
        {TempHome::fixture("html_options/cr_line_ends.txt"), {"Family", "Short"}},
        {"\xEF\xBB\xBF\r\r" + TempHome::fixture("html_options/cr_line_ends.txt") + "\r", {"Family", "Short"}},
        {"Name\x05Title\x05<a>\r<b>\rNot a profile\x05\r", {"Name"}},
        {TempHome::fixture("html_options/byte_order_mark.txt"), {"Family", "Short"}},
        // A line too short to be a profile: LF does not end lines, so it is all one line.
        {TempHome::fixture("html_options/lf_with_a_short_line.txt"), {"Family"}},
        // A CR LF anywhere: only CR LF ends a line.
        {TempHome::fixture("html_options/lf_line_ends.txt") + "\r\n", {"Family"}},
        // A mark that does not begin the file belongs to the name.
        {"\n\xEF\xBB\xBFX\x05\r\n", {"\n\xEF\xBB\xBFX"}},
    };
    for (const auto& c : cases) {
        HTMLOptionsDictionary dict;
        parseHTMLOptions(c.text, dict);
        std::vector<std::string> names;
        for (const auto& [key, opts] : dict.entries())
            names.push_back(opts->name);
        EXPECT_EQ(names, c.names) << c.text;
    }

    HTMLOptionsDictionary dict;
    parseHTMLOptions(TempHome::fixture("html_options/lf_line_ends.txt"), dict);
    ASSERT_EQ(dict.count(), 2u);
    HTMLOptionsDictionary fromCR;
    parseHTMLOptions(TempHome::fixture("html_options/cr_line_ends.txt"), fromCR);
    // Comparing the written text covers all the fields at once: the same profiles must come out
    // whichever line end they were read with.
    EXPECT_EQ(htmlOptionsFileText(fromCR), htmlOptionsFileText(dict));
    EXPECT_EQ((*dict.find("0"))->headTag, "<meta charset=\"utf-8\">\r<style>td{}</style>");
    EXPECT_EQ((*dict.find("0"))->calendarTitleColor, QColor(0, 0, 0x80));
    EXPECT_EQ((*dict.find("1"))->dayHighlightColor, QColor(0xF9, 0xFF, 0x00));
    EXPECT_TRUE((*dict.find("1"))->dayHighlight);
    // Written back with CR LF line ends and no mark.
    HTMLOptionsDictionary fromMark;
    parseHTMLOptions(TempHome::fixture("html_options/byte_order_mark.txt"), fromMark);
    EXPECT_EQ(htmlOptionsFileText(fromMark), htmlOptionsFileText(dict));

    // A first name that begins with a mark does not give the file one.
    HTMLExportOpts marked;
    // There are two marks because removing just one would still leave the file starting with a
    // mark, which the reader would take for the file's own.
    marked.name = "\xEF\xBB\xBF\xEF\xBB\xBFName";
    HTMLOptionsDictionary markedDict;
    markedDict.setValue("1", std::make_shared<HTMLExportOpts>(marked));
    EXPECT_TRUE(htmlOptionsFileText(markedDict).starts_with("Name\x05"));
}

// GoogleTest wants all tests of a suite to share one fixture class. The tests above use plain TEST
// and need no home folder, so those that write files get a suite of their own.
class HTMLOptionsFileSave : public TempHome {};

TEST_F(HTMLOptionsFileSave, ReportsWhatFailed)
{
    HTMLOptionsDictionary dict;
    // Without a file the user gets both messages, in this order.
    saveHTMLOptions(dict, nullptr);
    EXPECT_EQ(fake().messages, (std::vector<std::string>{"Problem saving HTML preferences. Error  1",
                                                         "Problem saving HTML preferences.  Error 2"}));
    fake().messages.clear();
    // The parent folder does not exist, so opening the file fails and the system's text for ENOENT
    // is added to the message.
    const FolderItem nowhere(home() / "missing folder" / "HTML_Options.txt");
    saveHTMLOptions(dict, &nowhere);
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Problem saving HTML preferences.  Error 2: " +
                                                        std::string(std::strerror(ENOENT))});
    EXPECT_EQ(saveHTMLOptions(dict, &nowhere), HTMLOptionsSave::Failed);
    fake().messages.clear();
    const FolderItem file(home() / "HTML_Options.txt");
    EXPECT_EQ(saveHTMLOptions(dict, &file), HTMLOptionsSave::Written);
    EXPECT_TRUE(fake().messages.empty());
    // An empty dictionary is a valid save and gives an empty file. The size check below relies on
    // this content to show that nothing was written.
    EXPECT_EQ(readFile(home() / "HTML_Options.txt"), "");

    // No file is written that the reader would refuse: the old one stays.
    auto opts = std::make_shared<HTMLExportOpts>();
    opts->headTag = std::string(300, 'h');
    // All 4000 keys share one profile. The head texts alone come to 4000 x 300 = 1,200,000 bytes,
    // which is over the limit.
    for (int n = 0; n < 4000; ++n)
        dict.setValue(std::to_string(n), opts);
    saveHTMLOptions(dict, &file);
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("1 MB"), std::string::npos);
    EXPECT_EQ(readFile(home() / "HTML_Options.txt"), "");
}

TEST_F(HTMLOptionsFileSave, AProfileSetOverTheLimitIsNotWritten)
{
    const FolderItem file(home() / "HTML_Options.txt");
    writeFile(file.path(), "Old\x05\r\n");
    auto big = std::make_shared<HTMLExportOpts>();
    HTMLOptionsDictionary dict;
    // The dictionary shares this profile, so the changes made through big below also change what
    // is saved.
    dict.setValue("1", big);
    // The size is taken while the head text is still empty, and 2 more bytes go to the closing CR
    // LF. Each x adds one byte, so the file comes out at exactly the limit, which is still
    // accepted.
    big->headTag.assign(kHTMLOptionsMaxBytes - big->toSaveString().size() - 2, 'x');
    EXPECT_EQ(htmlOptionsFileText(dict).size(), kHTMLOptionsMaxBytes);
    EXPECT_EQ(saveHTMLOptions(dict, &file), HTMLOptionsSave::Written);
    EXPECT_TRUE(fake().messages.empty());

    big->headTag += 'x';
    // The accepted save has replaced the old content, so it is put back for the last check to show
    // that the refused save leaves it untouched.
    writeFile(file.path(), "Old\x05\r\n");
    EXPECT_EQ(saveHTMLOptions(dict, &file), HTMLOptionsSave::TooLarge);
    ASSERT_EQ(fake().messages.size(), 1u);
    EXPECT_NE(fake().messages[0].find("larger than 1 MB"), std::string::npos);
    EXPECT_EQ(readFile(file.path()), "Old\x05\r\n");
}
