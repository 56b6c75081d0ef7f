#pragma once
// The application's thirteen pictures, each loaded once per run and kept: a change a caller
// makes to one (a mask drawn in) stays for the rest of the run. Nothing is returned when a
// picture is missing from the resources.

class Picture;

namespace pictures {
Picture* logoSmaller();
Picture* HelpButton();
Picture* HelpButtonPressed();
Picture* removePressed();
Picture* addButton();
Picture* addPressed();
Picture* removeButton();
Picture* ForwardButton();
Picture* ForwardButtonpressed();
Picture* BackButton();
Picture* BackButtonpressed();
Picture* BackButtonMask();
Picture* logosmallermask();
} // namespace pictures
