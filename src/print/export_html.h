#pragma once
// "Export To HTML": whether long day texts are clipped to equal day cells, and which HTML
// export profile colours the page, or "No Profile" for the calendar window's own colours. OK
// hands both to the HTML export job (export_jobs.h). The dialog is application-modal and shown
// without blocking, so the profiles and the shown month cannot change while it is open; each
// opening lists the profiles as they are then.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ExportHTML : public QDialog {
    Q_OBJECT
public:
    // Carries out the export: no clipping, and the chosen profile's key or "no Profile".
    using Export = std::function<void(bool noClipping, const std::string& profileKey)>;
    // Name and key of each profile, in the order of the profile dictionary.
    using Profiles = std::vector<std::pair<std::string, std::string>>;

    ExportHTML(Profiles profiles, Export exportToHTML, QWidget* parent = nullptr);

    // Shows the one instance; an open one is shown as it is.
    static ExportHTML& showDialog(const Profiles& profiles, Export exportToHTML);
    static ExportHTML* existing();

    void Event_Open();
    void okButton_Action();
    void cancelButton_Action();

    Profiles profilesAndKeys;

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QGroupBox* clippingBox = nullptr;
    QRadioButton* radioClipYes = nullptr;
    QRadioButton* RadioClipNo = nullptr;
    QLabel* profileLabel = nullptr;
    QComboBox* ProfileDropMenu = nullptr;
    QLabel* HelpButtonCanvas = nullptr;

private:
    Profiles source_;
    Export export_;
};
