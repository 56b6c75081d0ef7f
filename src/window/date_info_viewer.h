#pragma once
// The date info viewer: the calendar window's dateInfoCanvas, dateInfoScrollBar and
// editButton, laid over a pressed day cell to show the day's whole text.

class CalWindow;

// Routes the canvas's paint, press and wheel events, the scroll bar's wheel and value and the
// Edit button's click to the window's viewer handlers.
void installDateInfoViewer(CalWindow& window);
