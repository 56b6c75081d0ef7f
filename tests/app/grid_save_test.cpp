// A grid handed the application's calendar: before its save the application makes the
// calendar's folder, or the protected state's temporary folder, when it is missing.

#include <gtest/gtest.h>

#include "support/app_home.h"
#include "support/march_grid.h"

namespace fs = std::filesystem;

namespace {

class GridSave : public MarchGridTest<AppHome> {
protected:
    void handValues() override { app().shareWith(grid); }
};

} // namespace

TEST_F(GridSave, SaveMakesAMissingCalendarFolderAgain)
{
    fs::remove_all(dataFolderPath());
    EXPECT_TRUE(grid.save());
    EXPECT_EQ(readFile(marchFile()), expectedMarch());
    EXPECT_TRUE(fs::exists(dataFolderPath() / "Alice" / "Alice Prefs.prf"));
}

TEST_F(GridSave, ProtectedMonthGoesToTheTemporaryFolderUnderTheMarker)
{
    grid.calendar().user = kProtectedUser;
    EXPECT_TRUE(grid.save());
    EXPECT_EQ(readFile(marchFile(kProtectedUser)), expectedMarch(kProtectedUser));
}
