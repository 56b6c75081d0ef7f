// The desktop knows a month file by its content, whatever its name, through the MIME type that
// the install puts in place: installed into a prefix of its own, the shared MIME database built
// there names a month file without an extension a Tibbet month.

#include <gtest/gtest.h>

#include <filesystem>

#include <QProcess>

#include "calendar/month_file.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

class InstalledMonthType : public TempHome {
protected:
    // What the shared MIME database of `dataDir` alone makes of a file, as a desktop's file
    // manager asks it (GIO looks at the content where the name says nothing).
    std::string typeOf(const fs::path& file, const fs::path& dataDir) const
    {
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_DIRS", QString::fromStdString(dataDir.string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((home() / "no-data").string()));
        env.insert("GIO_USE_VFS", "local");
        gio.setProcessEnvironment(env);
        gio.start("gio", {"info", "-a", "standard::content-type", QString::fromStdString(file.string())});
        if (!gio.waitForFinished(30000) || gio.exitCode() != 0)
            return "gio failed: " + gio.errorString().toStdString() + " " + gio.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(gio.readAllStandardOutput());
        const qsizetype at = out.indexOf("standard::content-type: ");
        return at < 0 ? out.toStdString() : out.mid(at + 24).section('\n', 0, 0).trimmed().toStdString();
    }
};

} // namespace

TEST_F(InstalledMonthType, AMonthFileWithoutExtensionIsKnownByItsContent)
{
    const fs::path prefix = home() / "prefix";
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(TIBBET_CMAKE, {"--install", TIBBET_BUILD_DIR, "--prefix", QString::fromStdString(prefix.string())});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    // The install brings the database up to date itself.
    ASSERT_TRUE(fs::exists(prefix / "share" / "mime" / "mime.cache"));

    // A copy saved under a name of the user's choice, and a month of a calendar whose name is as
    // long as a name may be (the header's first separator as far into the file as it goes).
    const fs::path copy = home() / "March 2009 copy";
    fs::copy_file(fixturePath("month_files/March 2009 copy"), copy);
    MonthFile::Month longName{std::string(200, 'n'), 2009, 3, 1, 31, {}};
    for (int d = 1; d <= 31; ++d)
        longName.days.push_back({std::to_string(d) + "\n", false, ""});
    const fs::path longNamed = home() / "long named";
    writeFile(longNamed, MonthFile::encode(longName));
    const fs::path notes = home() / "notes";
    writeFile(notes, "Alice 2009 3 1 31\n");

    const fs::path data = prefix / "share";
    EXPECT_EQ(typeOf(copy, data), "application/x-tibbet-month");
    EXPECT_EQ(typeOf(longNamed, data), "application/x-tibbet-month");
    EXPECT_NE(typeOf(notes, data), "application/x-tibbet-month");
}
