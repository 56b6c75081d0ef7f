/*
 * Edits the names and colours of four flag colours. Event_Open splits each stored entry into a
 * name field and a swatch, a click on a swatch notes the picked colour in afterColor, and
 * okButton_Action joins names and colours into entries again, saves them and updates the menu. The
 * shared entries change only on OK.
 */
#include "settings/user_color_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "calendar/color_helpers.h"
#include "controls/dialog_controls.h"
#include "controls/dialog_placement.h"
#include "framework/single_instance.h"
#include "framework/text.h"
#include "settings/color_swatch.h"

namespace {

SingleInstance<UserColorWindow> gUserColorWindow;

} // namespace

UserColorWindow& UserColorWindow::instance(const std::function<Context()>& makeContext)
{
    // Filling is part of making the window, so asking for it again while it is open does not
    // overwrite edits in progress.
    return gUserColorWindow.get([&makeContext] {
        auto* window = new UserColorWindow(makeContext());
        window->Event_Open();
        return window;
    });
}

UserColorWindow* UserColorWindow::existing() { return gUserColorWindow.existing(); }

UserColorWindow::UserColorWindow(Context context, QWidget* parent) : QDialog(parent), c_(std::move(context))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("UserColorWindow"));
    setWindowTitle(QStringLiteral("User Defined Color"));
    setWindowModality(Qt::ApplicationModal);
    resize(286, 317);
    useDesignFont(this);
    // Black marks a swatch as not picked. The fill is needed because a default QColor is invalid
    // and does not compare equal to black in okButton_Action.
    beforeColor.fill(QColor(0, 0, 0));
    afterColor.fill(QColor(0, 0, 0));

    GroupBox1 = new QGroupBox(QStringLiteral("Colors"), this);
    GroupBox1->setGeometry(12, 8, 84, 262);
    GroupBox2 = new QGroupBox(QStringLiteral("Color Names"), this);
    GroupBox2->setGeometry(104, 8, 170, 262);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int top = 32 + i * 58;
        colorwin[k] = new ColorSwatch(this, QStringLiteral("colorwin%1").arg(i), 27, top, 54, 46);
        colorwin[k]->setPainted(false);
        colorwin[k]->pressed = [this, i] { colorwin_MouseDown(i); };
        colorfield[k] = new QLineEdit(this);
        colorfield[k]->setObjectName(QStringLiteral("colorfield%1").arg(i));
        colorfield[k]->setAccessibleName(QStringLiteral("Color Name %1").arg(i + 1));
        colorfield[k]->setGeometry(116, top + 12, 146, 22);
    }
    okButton = designButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 108, 283, 69, 22);
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });
}

void UserColorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing; the
    // window then stays where the user had it.
    if (!event->spontaneous())
        centreOverWindow(*this, c_.calendarWindow);
}

void UserColorWindow::Event_Open()
{
    const std::string B(1, text::kChr1);
    // Stops at the first empty entry: the fields from there on stay blank and their beforeColor
    // stays black.
    for (std::size_t i = 0; i < 4 && !c_.usersColors[i].empty(); ++i) {
        const std::string& entry = c_.usersColors[i];
        colorfield[i]->setText(QString::fromStdString(text::nthField(entry, B, 1)));
        const QColor colour = colorFromColorString(text::nthField(entry, B, 2));
        beforeColor[i] = colour;
        colorwin[i]->setFill(colour);
    }
}

void UserColorWindow::colorwin_MouseDown(int index)
{
    const auto i = static_cast<std::size_t>(index);
    // The picker is given the colour the window opened with, even after an earlier pick. A
    // cancelled pick changes nothing.
    const auto picked = pickSwatchColor(beforeColor[i]);
    if (!picked)
        return;
    afterColor[i] = *picked;
    colorwin[i]->setFill(afterColor[i]);
}

void UserColorWindow::okButton_Action()
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (afterColor[i] == QColor(0, 0, 0))
            afterColor[i] = beforeColor[i];
        // Written straight into the shared array, so the new entries hold for this session even
        // when saving fails.
        c_.usersColors[i] = userColorEntry(colorfield[i]->text().toStdString(), afterColor[i]);
    }
    // A file that could not be written is not read back over the colours just chosen.
    if (c_.savePrefs && c_.savePrefs() && c_.readUsersColors)
        c_.readUsersColors();
    if (c_.setSubMenuColors)
        c_.setSubMenuColors();
    close();
}
