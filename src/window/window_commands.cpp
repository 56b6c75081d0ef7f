/*
 * Passes the command on, so callers need not include the dialog's header.
 */
#include "window/window_commands.h"

#include "window/change_dialog.h"

void showChangeMonth(CalWindow& window) { ChangeDialog::show(window); }
