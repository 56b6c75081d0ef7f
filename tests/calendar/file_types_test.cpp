/*
 * Checks the table of file types, how a file's type is told from its name and bytes, and the
 * filter text for file dialogs. A known extension is tried first and the content decides
 * otherwise, though for preferences files the bytes matter even when the extension is there.
 */
#include <gtest/gtest.h>

#include "calendar/file_types.h"
#include "calendar/user_prefs_file.h"

TEST(FileTypes, NineTypesInRegistrationOrder)
{
    std::vector<std::string> names;
    for (const FileType& t : FileTypes::all())
        names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Calendar", "text/Save", "pict", "jpeg", "text/html", "prefs", "Npref",
                                               "text/plain", "prefs2"}));
    EXPECT_EQ(FileTypes::byName("Npref")->macType, "Tibn");
    EXPECT_EQ(FileTypes::byName("Calendar")->macCreator, "Hewb");
}

TEST(FileTypes, RecognisedByExtensionThenContent)
{
    // The literals are split because a hex escape takes in every hex digit that follows:
    // "\xAE2009" would be read as one number.
    const std::string month = "Alice\xC2\xAE" "2009\xC2\xAE" "3\xC2\xAE" "1\xC2\xAE" "31\xC2\xAE\x01" "1\n\x01" "false\x01\x01";
    const std::string legacy = "2004\r5\r+\r3\r-\r";
    const std::string npref = UserPrefsFile::encode(UserPrefsFile::defaultRecords());
    const std::string oldPrefs = UserPrefsFile::encode({"Red\x01" "255-0-0", "Blue\x01" "0-0-255"});
    // One row below gives its length, 11, because its text holds zero bytes, at the first of which
    // a plain literal would end.
    struct Row { const char* name; std::string bytes; const char* type; };
    // The same month text is a "Calendar" under a bare name but "text/plain" as notes.txt. "Alice
    // Prefs.prf" comes out as "Npref", "prefs" or "text" depending on its bytes alone.
    for (const Row& r : {Row{"March 2009.tib", "", "Calendar"}, Row{"March 2009", month, "Calendar"},
                         Row{"saved copy", month, "Calendar"}, Row{"May 2004", legacy, "text/Save"},
                         Row{"May 2004", "2004\n13\n", "text"}, Row{"Alice Prefs", npref, "Npref"},
                         Row{"Alice Prefs.prf", npref, "Npref"}, Row{"Alice Prefs.prf", oldPrefs, "prefs"},
                         Row{"Alice Prefs", oldPrefs, "prefs"}, Row{"Alice Prefs.prf", "no preferences", "text"},
                         Row{"Tibbet Prefs.pref", "x#&%", "prefs2"},
                         Row{"Tibbet Prefs", std::string("setup\0" "1\0" "Bob", 11), "prefs"},
                         Row{"Tibbet Prefs", "setup text", "text"}, Row{"page.HTML", "", "text/html"},
                         Row{"notes.txt", month, "text/plain"}, Row{"photo.JPG", "", "jpeg"},
                         Row{"empty", "", "text"}}) {
        EXPECT_EQ(FileTypes::name(fileTypeOfContent(r.name, r.bytes)), r.type) << r.name;
    }
}

TEST(FileTypes, DialogFilters)
{
    EXPECT_EQ(fileDialogFilter("Calendar"), "Calendar (*.tib)");
    // Type names are joined with one semicolon in the request, and the finished filters with two,
    // as Qt's file dialogs expect.
    EXPECT_EQ(fileDialogFilter("jpeg;pict"), "jpeg (*.jpeg *.jpg *.jpe);;pict (*.pict *.pic *.pct *.mac)");
}
