/*
 * Installs a new fake for every test and plays back the scripted dialog answers. The environment
 * sets up a first fake and a listener that replaces it as each test starts; installServices takes
 * ownership, and gFake only points to the current one. The dialog methods record the request
 * before they look at their queue, then use up the front answer or fail the test and return a
 * refusal.
 */
#include "support/fake_services.h"

#include <QDialog>

namespace {
FakeServices* gFake = nullptr;

class FreshFakeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        auto next = std::make_unique<FakeServices>();
        // The pointer is taken before the move, which leaves next empty.
        gFake = next.get();
        installServices(std::move(next));
    }
};
}

FakeServices& fake() { return *gFake; }

void FakeServicesEnvironment::SetUp()
{
    // The listener list owns what is appended to it. OnTestStart runs before the fixture's SetUp,
    // so a fixture already sees the new fake.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFakeListener);
    auto first = std::make_unique<FakeServices>();
    gFake = first.get();
    installServices(std::move(first));
}

int FakeServices::runModal(QDialog& dialog, const std::string& name)
{
    modalNames.push_back(name);
    if (modalAnswers.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << name;
        return QDialog::Rejected;
    }
    // Taken off the queue before it is called, so that a second dialog opened by the answer gets
    // the next entry and not this one again.
    auto answer = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    return answer(dialog);
}

std::optional<std::string> FakeServices::openFile(const std::string& typeNames)
{
    lastFilter = typeNames;
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return std::nullopt;
    }
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

std::optional<std::string> FakeServices::saveFile(const std::string& suggestedName, const std::string& typeNames)
{
    lastSaveSuggestion = suggestedName;
    lastFilter = typeNames;
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return std::nullopt;
    }
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

std::optional<QColor> FakeServices::pickColor(const QColor& initial, const std::string& prompt)
{
    colorRequests.push_back({initial, prompt});
    if (colorAnswers.empty()) {
        ADD_FAILURE() << "unexpected colour picker";
        return std::nullopt;
    }
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

namespace {
bool answer(std::deque<PrinterAnswer>& answers, QPrinter& printer, const char* dialog)
{
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << dialog << " dialog";
        return false;
    }
    const PrinterAnswer a = std::move(answers.front());
    answers.pop_front();
    return a.act(printer);
}
} // namespace

bool FakeServices::pageSetup(QPrinter& printer)
{
    printerDialogs.push_back("page setup");
    return answer(pageSetupAnswers, printer, "page setup");
}

bool FakeServices::printDialog(QPrinter& printer)
{
    printerDialogs.push_back("print");
    return answer(printAnswers, printer, "print");
}
