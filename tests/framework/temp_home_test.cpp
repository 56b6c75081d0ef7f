// A test's home goes when the test ends, names that are not UTF-8 included, so that a test run
// leaves the temporary folder as it found it.

#include <filesystem>

#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

class OneTestsHome : public TempHome {
public:
    using TempHome::home;
    using TempHome::SetUp;
    using TempHome::TearDown;
    void TestBody() override {}
};

} // namespace

TEST(TempHomeTest, GoesWithItsTestNamesThatAreNotUtf8Included)
{
    fs::path home;
    {
        OneTestsHome test;
        test.SetUp();
        home = test.home();
        TempHome::writeFile(home / "Documents" / "Tibbet" / "Caf\xE9" / "D\xE9" "cembre 2026.tib", "x");
        TempHome::writeFile(home / "\xC3\xA9t\xC3\xA9" / "\x80\xFF", "x");
        test.TearDown();
    }
    TempHome::prepareProcess(); // HOME back at the process's own
    EXPECT_FALSE(fs::exists(home)) << home;
}
