// The desktop knows a month file by its content, whatever its name, through the MIME type that
// the install puts in place: installed into a prefix of its own, the shared MIME database built
// there names a month file without an extension a Tibbet month.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <QProcess>

#include "calendar/month_file.h"
#include "support/hang_guard.h"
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
        if (!gio.waitForFinished(kHangGuardMs) || gio.exitCode() != 0)
            return "gio failed: " + gio.errorString().toStdString() + " " + gio.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(gio.readAllStandardOutput());
        const qsizetype at = out.indexOf("standard::content-type: ");
        return at < 0 ? out.toStdString() : out.mid(at + 24).section('\n', 0, 0).trimmed().toStdString();
    }
};

// The install lists what it put in place in the build folder; the test leaves that folder as it
// found it.
class KeptManifest {
public:
    KeptManifest() : file_(fs::path(TIBBET_BUILD_DIR) / "install_manifest.txt")
    {
        if (fs::exists(file_))
            before_ = TempHome::readFile(file_);
    }
    ~KeptManifest()
    {
        std::error_code ec;
        if (before_)
            TempHome::writeFile(file_, *before_);
        else
            fs::remove(file_, ec);
    }
    KeptManifest(const KeptManifest&) = delete;
    KeptManifest& operator=(const KeptManifest&) = delete;

private:
    fs::path file_;
    std::optional<std::string> before_;
};

} // namespace

TEST_F(InstalledMonthType, AMonthFileWithoutExtensionIsKnownByItsContent)
{
    const fs::path prefix = home() / "prefix";
    {
        const KeptManifest manifest;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(TIBBET_CMAKE,
                      {"--install", TIBBET_BUILD_DIR, "--prefix", QString::fromStdString(prefix.string())});
        ASSERT_TRUE(install.waitForFinished(kHangGuardMs)) << "waited for the install to end";
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    // The install brings the database up to date itself.
    ASSERT_TRUE(fs::exists(prefix / "share" / "mime" / "mime.cache"));

    // A copy saved under a name of the user's choice, a month of a calendar whose name is as long
    // as a name may be (the header's end as far into the file as it goes), and a month with no
    // day records.
    MonthFile::Month longName{std::string(200, 'n'), 2009, 3, 1, 31, {}};
    for (int d = 1; d <= 31; ++d)
        longName.days.push_back({std::to_string(d) + "\n", false, ""});
    const MonthFile::Month noDays{"Alice", 2009, 3, 1, 31, {}};
    struct Row {
        const char* name;
        std::string bytes;
        bool month;
    };
    const Row rows[] = {
        {"March 2009 copy", fixture("month_files/March 2009 copy"), true},
        {"long named", MonthFile::encode(longName), true},
        {"no days", MonthFile::encode(noDays), true},
        {"notes", "Alice 2009 3 1 31\n", false},
        // A text holding a "®" of its own is no month.
        {"LICENSE", "Acme\xc2\xae kettle\n", false},
    };
    const fs::path data = prefix / "share";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = home() / row.name;
        writeFile(file, row.bytes);
        const std::string type = typeOf(file, data);
        if (row.month)
            EXPECT_EQ(type, "application/x-tibbet-month");
        else
            EXPECT_EQ(type, "text/plain");
    }
}
