#pragma once
// A fresh home folder (Documents, .config) and runtime folder for a test, so no test sees
// another's files or a real user's.

#include <filesystem>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

class TempHome : public testing::Test {
public:
    // Points HOME and XDG_* at a temporary folder for the whole process.
    static void prepareProcess();

    static void writeFile(const std::filesystem::path& p, const std::string& bytes);
    static std::string readFile(const std::filesystem::path& p);
    static std::string fixture(const std::string& name);
    static std::filesystem::path fixturePath(const std::string& name);
    // A new private folder, removed with the object, at a path short enough for a socket below
    // it whatever TMPDIR is: under TMPDIR where it fits, else in the system's temporary folder.
    // A long TMPDIR leaves no room for a socket's name under a home there, and the program would
    // then make its own folder in TMPDIR and leave it behind. `roomBelow`: the bytes a socket's
    // path needs below the folder (by default the program's socket, "/tibbet-" and 24 digits).
    static std::unique_ptr<QTemporaryDir> shortPrivateFolder(qsizetype roomBelow = 32);

protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path home() const;
    std::filesystem::path documents() const { return home() / "Documents"; }
    std::filesystem::path dataFolderPath() const { return documents() / "Tibbet"; }
    std::filesystem::path preferencesPath() const { return home() / ".config"; }
    std::filesystem::path appFolderPath() const { return home() / "app"; }
    // XDG_RUNTIME_DIR: a shortPrivateFolder.
    std::filesystem::path runtimePath() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> runtime_;
};
