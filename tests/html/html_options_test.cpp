/*
 * Takes HTML export profiles from objects to lines of text and back, and checks what is reported
 * when the file cannot be written. A profile becomes one line of fields parted by byte 5, and
 * parsing such text fills a dictionary under running keys. The round trips compare saved strings
 * or single fields, so a shifted field shows up.
 */
#include "framework/folder_item.h"
#include "html/html_export_opts.h"
#include "support/fake_services.h"
#include "support/temp_home.h"

TEST(HTMLOptions, DefaultsAndTheirLine)
{
    HTMLExportOpts o;
    o.name = "Default Profile";
    // The literal is broken after each byte 5 because a hex escape takes in hex digits that
    // follow, such as FFFFFF.
    EXPECT_EQ(o.toSaveString(), "Default Profile\x05\x05\x05" "FFFFFF\x05" "FFFFFF\x05" "000000\x05" "1\x05"
                                "000000\x05" "000000\x05" "FF0000\x05" "0000FF\x05" "00FF00\x05" "FFFF00\x05"
                                "000000\x05" "false\x05" "F9FF00\x05");
}

TEST(HTMLOptions, ReadsEveryNonEmptyLineUnderRunningKeys)
{
    HTMLOptionsDictionary dict;
    parseHTMLOptions(TempHome::fixture("startup/HTML_Options.txt"), dict);
    ASSERT_EQ(dict.count(), 3u);
    const HTMLExportOpts& family = **dict.find("0");
    EXPECT_EQ(family.name, "Family");
    EXPECT_EQ(family.pageTitle, "My Month");
    EXPECT_EQ(family.headTag, "<meta name=\"x\">\rline2");
    EXPECT_EQ(family.calendarBackgroundColor, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(family.calendarLineWidth, "2");
    EXPECT_EQ(family.calendarTitleColor, QColor(0, 0, 0x80));
    EXPECT_EQ(family.calendarWeekDayHeaderColor, QColor(0x33, 0x33, 0x33));
    EXPECT_TRUE(family.dayHighlight);

    const HTMLExportOpts& shortLine = **dict.find("1");
    EXPECT_EQ(shortLine.name, "Short line");
    // The highlight is off, and its colour is the default F9FF00 seen in the first test.
    EXPECT_FALSE(shortLine.dayHighlight);
    EXPECT_EQ(shortLine.dayHighlightColor, QColor(0xF9, 0xFF, 0x00));

    const HTMLExportOpts& bare = **dict.find("2");
    EXPECT_EQ(bare.name, "No separators at all");
    // Empty, not the default 1 of a new profile.
    EXPECT_EQ(bare.calendarLineWidth, "");

    // Written back in dictionary order, each line ending in CR LF.
    const std::string text = htmlOptionsFileText(dict);
    // The two extra characters are the CR LF.
    EXPECT_EQ(text.substr(0, family.toSaveString().size() + 2), family.toSaveString() + "\r\n");
    HTMLOptionsDictionary again;
    parseHTMLOptions(text, again);
    ASSERT_EQ(again.count(), 3u);
    EXPECT_EQ((*again.find("0"))->toSaveString(), family.toSaveString());
}

TEST(HTMLOptions, TextThatWouldBreakTheLineIsWrittenSafely)
{
    HTMLExportOpts o;
    o.name = "A\x05" "B";
    o.pageTitle = "Title\r\n";
    o.headTag = "<meta>\r\n<style>\rx";
    o.calendarLineWidth = "2\x05";
    HTMLOptionsDictionary dict;
    dict.setValue("7", std::make_shared<HTMLExportOpts>(o));
    HTMLOptionsDictionary again;
    parseHTMLOptions(htmlOptionsFileText(dict), again);
    ASSERT_EQ(again.count(), 1u);
    // Saved under 7, read back as 0: keys are not written to the file.
    const HTMLExportOpts& back = **again.find("0");
    EXPECT_EQ(back.name, "AB");
    // Byte 5 and LF are lost from a field, while CR stays, so the line is neither split nor its
    // fields shifted.
    EXPECT_EQ(back.pageTitle, "Title\r");
    EXPECT_EQ(back.headTag, "<meta>\r<style>\rx");
    EXPECT_EQ(back.calendarLineWidth, "2");
    EXPECT_EQ(back.calendarTitleColor, o.calendarTitleColor);
    EXPECT_EQ(back.dayHighlightColor, o.dayHighlightColor);
}

class HTMLOptionsSave : public TempHome {};

TEST_F(HTMLOptionsSave, ReportsWhatFailed)
{
    HTMLOptionsDictionary dict;
    saveHTMLOptions(dict, nullptr);
    // Without a file both messages come, their different spacing included; a missing folder gives
    // only the second.
    EXPECT_EQ(fake().messages, (std::vector<std::string>{"Problem saving HTML preferences. Error  1",
                                                         "Problem saving HTML preferences.  Error 2"}));
    fake().messages.clear();
    const FolderItem nowhere(home() / "missing folder" / "HTML_Options.txt");
    saveHTMLOptions(dict, &nowhere);
    EXPECT_EQ(fake().messages, std::vector<std::string>{"Problem saving HTML preferences.  Error 2"});
    fake().messages.clear();
    const FolderItem file(home() / "HTML_Options.txt");
    saveHTMLOptions(dict, &file);
    EXPECT_TRUE(fake().messages.empty());
    // An empty dictionary still writes a file, with nothing in it.
    EXPECT_EQ(readFile(home() / "HTML_Options.txt"), "");
}
