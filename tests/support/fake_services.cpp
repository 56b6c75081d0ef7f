#include "support/fake_services.h"

#include <QDialog>

namespace {
FakeServices* gFake = nullptr;

class FreshFakeListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        auto next = std::make_unique<FakeServices>();
        gFake = next.get();
        installServices(std::move(next));
    }
};
}

FakeServices& fake() { return *gFake; }

void FakeServicesEnvironment::SetUp()
{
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

bool FakeServices::pageSetup(QPrinter&)
{
    if (pageSetupAnswers.empty()) {
        ADD_FAILURE() << "unexpected page setup dialog";
        return false;
    }
    const bool a = pageSetupAnswers.front();
    pageSetupAnswers.pop_front();
    return a;
}

bool FakeServices::printDialog(QPrinter&)
{
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    const bool a = printAnswers.front();
    printAnswers.pop_front();
    return a;
}
