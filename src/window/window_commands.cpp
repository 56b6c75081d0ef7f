#include "window/window_commands.h"

// The Change Month sheet is built with the month navigation; until it is linked in, the
// contextual "Change Month" row has nothing to show.
void showChangeMonth(CalWindow&) {}
