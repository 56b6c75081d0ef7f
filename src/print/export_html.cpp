/*
 * Builds the HTML export dialog, lists the profiles in its menu and passes the user's choice to a
 * callback. showDialog makes the dialog or brings the open one forward; the constructor places the
 * controls, connects the buttons and fills the menu. OK runs the callback with the clipping choice
 * and a profile key and then closes, while Cancel only closes. Closing deletes the dialog, which
 * empties the shared single-instance holder.
 */
#include "print/export_html.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "controls/pictures.h"
#include "controls/dialog_controls.h"
#include "framework/picture.h"
#include "framework/single_instance.h"

namespace {

SingleInstance<ExportHTML> gDialog;

// Controls inside the group box are placed by their window coordinates.
QRadioButton* radio(QGroupBox* box, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    // Qt places a child relative to its parent, so the box's origin is subtracted: with the box at
    // 20, 14, window position 32, 46 becomes 12, 32. The box therefore needs its geometry before
    // this is called. Sharing that parent also makes the radio buttons exclusive.
    auto* r = new QRadioButton(caption, box);
    r->setObjectName(name);
    r->setAccessibleName(caption);
    r->setGeometry(x - box->x(), y - box->y(), w, h);
    return r;
}

} // namespace

ExportHTML::ExportHTML(Profiles profiles, Export exportToHTML, QWidget* parent)
    : QDialog(parent), source_(std::move(profiles)), export_(std::move(exportToHTML))
{
    // The dialog must be made with new, since Qt deletes it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ExportHTML"));
    setWindowTitle(QStringLiteral("Export To HTML"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(342, 190);
    useDesignFont(this);

    okButton = designButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 252, 152, 69, 20);
    okButton->setDefault(true);
    cancelButton = designButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 20, 152, 69, 20);
    clippingBox = new QGroupBox(QStringLiteral("Text Clipping"), this);
    clippingBox->setObjectName(QStringLiteral("clippingBox"));
    clippingBox->setGeometry(20, 14, 301, 94);
    radioClipYes = radio(clippingBox, QStringLiteral("radioClipYes"), QStringLiteral("Allow Clipping"), 32, 46, 243, 20);
    radioClipYes->setChecked(true);
    RadioClipNo = radio(clippingBox, QStringLiteral("RadioClipNo"), QStringLiteral("No Clipping (IE 5 Mac Compatible)"),
                        32, 73, 256, 18);
    profileLabel = designLabel(this, QStringLiteral("HTML Profile:"), 12, 120, 86, 20);
    profileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProfileDropMenu = new QComboBox(this);
    ProfileDropMenu->setObjectName(QStringLiteral("ProfileDropMenu"));
    ProfileDropMenu->setAccessibleName(QStringLiteral("HTML Profile"));
    ProfileDropMenu->setGeometry(110, 120, 123, 20);
    HelpButtonCanvas = new QLabel(clippingBox);
    HelpButtonCanvas->setObjectName(QStringLiteral("HelpButtonCanvas"));
    // The label is a child of the group box too, so the box's 20 and 14 are taken off its window
    // coordinates.
    HelpButtonCanvas->setGeometry(287 - 20, 44 - 14, 23, 21);
    HelpButtonCanvas->setFocusPolicy(Qt::NoFocus);
    // Without a picture the label stays blank but still shows its tool tip.
    if (const Picture* help = pictures::HelpButton())
        HelpButtonCanvas->setPixmap(QPixmap::fromImage(help->composed()));
    HelpButtonCanvas->setToolTip(QStringLiteral(
        "With clipping allowed, text that is too long to fit in a date square is hidden.  This gives the calendar a "
        "neat appearance as it keeps all date squares equal in size.  Without clipping rows resize to fit all text."));

    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    // Comes last because it fills ProfileDropMenu, which has to exist by then.
    Event_Open();
}

ExportHTML& ExportHTML::showDialog(const Profiles& profiles, Export exportToHTML)
{
    // The lambda runs only when there is no dialog, and before show returns, so capturing the
    // parameters by reference is enough. When one is already open, the new profiles and callback
    // are ignored and it keeps its own.
    return gDialog.show([&profiles, &exportToHTML] { return new ExportHTML(profiles, std::move(exportToHTML)); });
}

ExportHTML* ExportHTML::existing() { return gDialog.existing(); }

void ExportHTML::Event_Open()
{
    profilesAndKeys = source_;
    // This extra first entry shifts the rest by one: the profile at position i in profilesAndKeys
    // is menu entry i + 1. okButton_Action relies on that.
    ProfileDropMenu->addItem(QStringLiteral("No Profile"));
    for (const auto& [name, key] : profilesAndKeys)
        ProfileDropMenu->addItem(QString::fromStdString(name));
    ProfileDropMenu->setCurrentIndex(0);
}

void ExportHTML::okButton_Action()
{
    const bool noClipping = RadioClipNo->isChecked();
    const int r = ProfileDropMenu->currentIndex();
    // Entry 2 takes the key at position 1. Entry 0, no selection (-1) and an index past the list
    // all give "no Profile". The test r > 0 comes before the cast, which would turn -1 into a huge
    // number.
    const std::string key =
        r > 0 && static_cast<std::size_t>(r) <= profilesAndKeys.size() ? profilesAndKeys[static_cast<std::size_t>(r - 1)].second
                                                                       : std::string("no Profile");
    // Hidden first: the export's save dialog then stands alone.
    hide();
    export_(noClipping, key);
    // Closing waits until the export returns because it schedules the deletion of this dialog, and
    // the running callback is one of its members.
    close();
}

void ExportHTML::cancelButton_Action() { close(); }
