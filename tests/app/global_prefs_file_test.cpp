/*
 * Checks that preference text splits by position into page setup, open flag and default user, on
 * literal strings first and then on fixture files.
 */
#include <gtest/gtest.h>

#include "app/global_prefs_file.h"
#include "calendar/fixture_files.h"

using GlobalPrefsFile::Fields;

namespace {
void expectFields(const Fields& f, const std::string& setup, bool open, const std::string& user)
{
    EXPECT_EQ(f.pageSetup, setup);
    EXPECT_EQ(f.openDefaultUser, open);
    EXPECT_EQ(f.defaultUser, user);
}
} // namespace

// Pieces missing at the end read as false or empty, and a fourth piece is ignored. Only an exact
// "1" sets the flag: " 1" gives false, yet Alice after it is still read.
TEST(GlobalPrefsFile, FieldsByPosition)
{
    const struct {
        const char* bytes;
        const char* setup;
        bool open;
        const char* user;
    } rows[] = {
        {"setup#&%", "setup", false, ""},
        {"setup#&%1#&%Alice", "setup", true, "Alice"},
        {"setup#&%1#&%", "setup", true, ""},
        {"setup#&%1", "setup", true, ""},
        {"setup#&%1#&%Alice#&%more", "setup", true, "Alice"},
        {"setup#&%0#&%Alice", "setup", false, "Alice"},
        {"setup#&% 1#&%Alice", "setup", false, "Alice"},
        {"setup", "setup", false, ""},
        {"", "", false, ""},
    };
    for (const auto& r : rows) {
        // The checks sit in a shared helper, so without this trace a failure would not tell which
        // row it came from.
        SCOPED_TRACE(r.bytes);
        expectFields(GlobalPrefsFile::parse(r.bytes), r.setup, r.open, r.user);
    }
}

TEST(GlobalPrefsFile, Fixtures)
{
    expectFields(GlobalPrefsFile::parse(readFixture("global_prefs/Tibbet Prefs.pref")),
                 "paper=A4;orientation=portrait", true, "Alice");
    expectFields(GlobalPrefsFile::parse(readFixture("global_prefs/no_default.pref")), "paper=Letter", false, "");
    // The caller has to name this separator; the one-argument calls split at "#&%".
    expectFields(GlobalPrefsFile::parse(readFixture("global_prefs/Tibbet Prefs"), GlobalPrefsFile::kLegacySeparator),
                 "setup", true, "Alice");
}
