// The Documents and Preferences folders follow QStandardPaths' rules ($HOME, $XDG_CONFIG_HOME
// and xdg-user-dirs' user-dirs.dirs), but by the bytes the system gives, so that a name that is
// not UTF-8 names the folder it names on disk.

#include <QStandardPaths>

#include "framework/folders.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

class Folders : public TempHome {};

TEST_F(Folders, DocumentsAndPreferencesByTheBytesOfTheirNames)
{
    struct Row {
        const char* name;
        const char* home;     // under the test's home; "." and a final "/" as $HOME may hold them
        const char* userDirs; // user-dirs.dirs in its .config; "@" stands for the test's home
        const char* documents;
        bool utf8;                    // then Qt names the same folders
        const char* config = nullptr; // XDG_CONFIG_HOME under the test's home, where set
    };
    const Row rows[] = {
        {"no user-dirs.dirs", "u", nullptr, "u/Documents", true},
        {"$HOME in quotes", "u", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "u/Docs", true},
        {"an absolute path ending in /", "u", "XDG_DOCUMENTS_DIR=\"@/Papers/\"\n", "Papers", true},
        {"no quotes", "u", "XDG_DOCUMENTS_DIR=$HOME/Plain\n", "u/Plain", true},
        {"the last line counts", "u",
         "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/A\"\r\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
         "u/B", true},
        {"$HOME with . and a final /", "./u/", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "u/Docs", true},
        {"a Latin-1 home", "h\xe9me", nullptr, "h\xe9me/Documents", false},
        {"a Latin-1 home named in user-dirs.dirs", "h\xe9me", "XDG_DOCUMENTS_DIR=\"$HOME/Dok\xfcmente\"\n",
         "h\xe9me/Dok\xfcmente", false},
        {"a Latin-1 XDG_CONFIG_HOME", "u", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "u/Docs", false, "c\xf6nfig"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path userHome = home() / r.home;
        fs::create_directories(userHome);
        qputenv("HOME", QByteArray::fromStdString(userHome.string()));
        const fs::path config = r.config ? home() / r.config : userHome / ".config";
        if (r.config)
            qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
        else
            qunsetenv("XDG_CONFIG_HOME");
        fs::remove(config / "user-dirs.dirs");
        if (r.userDirs) {
            std::string dirs = r.userDirs;
            if (const std::size_t at = dirs.find('@'); at != std::string::npos)
                dirs.replace(at, 1, home().string());
            writeFile(config / "user-dirs.dirs", dirs);
        }
        EXPECT_EQ(folders::documents().pathString(), (home() / r.documents).string());
        EXPECT_EQ(folders::preferences().pathString(), config.lexically_normal().string());
        if (r.utf8) {
            EXPECT_EQ(folders::documents().pathString(),
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
            EXPECT_EQ(folders::preferences().pathString(),
                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
        }
    }
}

} // namespace
