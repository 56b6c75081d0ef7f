#pragma once
// Commands of the calendar window that open another subsystem's dialog.

class CalWindow;

// Shows the "Change Month" sheet over the window.
void showChangeMonth(CalWindow& window);
