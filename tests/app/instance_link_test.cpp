#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/application.h"
#include "app/instance_link.h"
#include "support/app_home.h"

class InstanceLink : public AppHome {};

TEST_F(InstanceLink, ASecondLaunchHandsItsDocumentsOver)
{
    EXPECT_FALSE(handOverToRunningInstance({"/tmp/a.tib"}));
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&received](const std::vector<std::string>& docs) { received.push_back(docs); });
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(handOverToRunningInstance({"/tmp/a.tib", "/tmp/b c.tib"}));
    ASSERT_TRUE(handOverToRunningInstance({}));
    QElapsedTimer t;
    t.start();
    while (received.size() < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"/tmp/a.tib", "/tmp/b c.tib"}));
    EXPECT_TRUE(received[1].empty());
}

TEST_F(InstanceLink, EachDataFolderHasItsOwnInstance)
{
    const std::string here = instanceServerName();
    TearDown();
    SetUp();
    EXPECT_NE(instanceServerName(), here);
}

TEST_F(InstanceLink, OnlyExistingFilesAreDocuments)
{
    writeFile(home() / "x.tib", "x");
    const std::string existing = (home() / "x.tib").string();
    const std::string missing = (home() / "missing.tib").string();
    std::vector<std::string> storage = {"tibbet", existing, missing, home().string()};
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    EXPECT_EQ(documentArguments(static_cast<int>(argv.size()), argv.data()), std::vector<std::string>{existing});
}
