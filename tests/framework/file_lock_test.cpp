/*
 * Checks that a lock file has one holder at a time, that destroying its FileLock removes the file,
 * and that a leftover file does not block the next taker.
 */
#include <gtest/gtest.h>

#include "framework/file_lock.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

class FileLocks : public TempHome {};

TEST_F(FileLocks, OneHolderAtATimeAndNothingLeftBehind)
{
    const fs::path path = home() / ".lock";
    std::unique_ptr<FileLock> first;
    ASSERT_EQ(FileLock::tryTake(path, first), FileLock::Outcome::Taken);
    ASSERT_TRUE(first);

    std::unique_ptr<FileLock> second;
    // Even the process that holds the lock is refused, and second stays null.
    EXPECT_EQ(FileLock::tryTake(path, second), FileLock::Outcome::HeldByAnother);
    EXPECT_FALSE(second);

    first.reset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(FileLock::tryTake(path, second), FileLock::Outcome::Taken);
}

TEST_F(FileLocks, AFileNobodyHoldsIsTakenAndAFolderThatIsNotThereFails)
{
    const fs::path path = home() / ".lock";
    writeFile(path, "left by a run that crashed");
    std::unique_ptr<FileLock> lock;
    EXPECT_EQ(FileLock::tryTake(path, lock), FileLock::Outcome::Taken);
    // A missing folder is reported apart from a held lock.
    EXPECT_EQ(FileLock::tryTake(home() / "missing" / ".lock", lock), FileLock::Outcome::Failed);
}
