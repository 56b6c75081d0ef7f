// Test entry: a QApplication on the offscreen platform, a fresh home folder for the whole
// run, and the scripted system services installed before any test starts; or, started by a
// test as the program, the program itself (support/program_script.h).

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/fake_services.h"
#include "support/program_script.h"
#include "support/temp_home.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> program = runProgramScriptIfAsked(argc, argv))
        return *program;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TempHome::prepareProcess();
    QApplication qapp(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new FakeServicesEnvironment);
    return RUN_ALL_TESTS();
}
