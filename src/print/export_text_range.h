#pragma once
// "Export As Text": the user picks the first and the last month of a range of up to 25 months,
// forward or back; Export checks the range and hands it, as the first month's number, its year
// as typed and a signed month count, to the text export job (export_jobs.h). The dialog is
// application-modal and shown without blocking, so the shown month and the month names cannot
// change while it is open. Each opening starts from the shown month and the three after it.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class MonthRangeFields;
class QLabel;
class QPushButton;

class exportTextRange : public QDialog {
    Q_OBJECT
public:
    // Carries out the export: first month (1 to 12), first year as typed, signed count.
    using Export = std::function<void(int month, const std::string& yearText, int count)>;

    exportTextRange(const std::vector<std::string>& monthNames, int shownMonth, int shownYear, Export exportCalAsText,
                    QWidget* parent = nullptr);

    // Shows the one instance, made from the design when none is open.
    static exportTextRange& showDialog(const std::vector<std::string>& monthNames, int shownMonth, int shownYear,
                                       Export exportCalAsText);
    static exportTextRange* existing();

    bool textExportRangeCheck() const;
    void exportButton_Action();
    void cancelButton_Action();

    MonthRangeFields* range = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* exportButton = nullptr;
    QLabel* StaticText2 = nullptr;

private:
    Export export_;
};
