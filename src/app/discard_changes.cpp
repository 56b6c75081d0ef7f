/*
 * Puts the save-or-discard question for the shown month, sharing one dialog between two ways in.
 * runAtQuit blocks in a modal loop until it is answered, while showLeaving only brings the dialog
 * forward and returns. Both set quitting_ first, because closeEvent reads it to decide whether the
 * chooser follows. Both buttons end in close(), so that decision is made in one place.
 */
#include "app/discard_changes.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "app/choose_user.h"
#include "calendar/calendar_choice.h"
#include "calendar/file_types.h"
#include "framework/folder_item.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"
#include "window/cal_window.h"

namespace {
SingleInstance<DiscardChanges> gDiscard;
}

DiscardChanges& DiscardChanges::instance(const ChooserContext& context)
{
    return gDiscard.get([&context] { return new DiscardChanges(context); });
}

DiscardChanges* DiscardChanges::existing() { return gDiscard.existing(); }

void DiscardChanges::runAtQuit(const ChooserContext& context)
{
    DiscardChanges& dialog = instance(context);
    dialog.quitting_ = true;
    // The dialog may be destroyed while the modal loop runs; the QPointer then turns null and
    // close() is not called on a dead object.
    QPointer<DiscardChanges> guard(&dialog);
    services().runModal(dialog, "DiscardChanges");
    if (guard)
        guard->close();
}

void DiscardChanges::showLeaving(const ChooserContext& context)
{
    DiscardChanges& dialog = instance(context);
    // Reset here because the one instance may still carry the flag from a quit.
    dialog.quitting_ = false;
    bringToFront(dialog);
}

DiscardChanges::DiscardChanges(ChooserContext context)
    : NoCancelDialog("Save Now?", "DiscardChanges", 358, 122), c_(context)
{
    // Centre minus half the size gives the top left corner: on a 1920 by 1080 area at 0,0 a 358 by
    // 122 dialog goes to 959-178, 539-60, that is 781,479.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    StaticText1 = new QLabel(
        QStringLiteral("Since this file is in a protected state it must be saved now, or it will be discarded."), this);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setGeometry(20, 14, 322, 35);
    PushButton1 = new QPushButton(QStringLiteral("Save"), this);
    PushButton1->setObjectName(QStringLiteral("Save"));
    PushButton1->setGeometry(269, 79, 69, 20);
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("Discard Changes"), this);
    PushButton2->setObjectName(QStringLiteral("Discard Changes"));
    PushButton2->setGeometry(20, 79, 131, 20);
    PushButton2->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

DiscardChanges::~DiscardChanges() = default;

void DiscardChanges::PushButton1_Action()
{
    CalWindow* window = c_.owner.existingCalWindow();
    // With no calendar window or no month there is nothing to write, and the dialog just closes.
    if (const CalendarClass* date = c_.calendar.date.get(); window && date) {
        const std::string name = date->convertMonthToString() + " " + std::to_string(date->year);
        if (const auto path = services().saveFile(name, fileDialogTypes({FileTypes::pCalendar}))) {
            // A failed save has told the user why; the dialog stays, the month still here to
            // save elsewhere or to discard.
            FolderItem file(*path);
            if (!window->grid().save(&file))
                return;
        }
    }
    close();
}

void DiscardChanges::PushButton2_Action() { close(); }

void DiscardChanges::closeEvent(QCloseEvent* event)
{
    // At quit the chooser would only flash up before the application ends.
    if (!closed_ && !quitting_)
        ChooseUser::show(c_);
    // Set after the test above, so only the first close event can bring up the chooser.
    closed_ = true;
    event->accept();
}
