#pragma once
// The names of the menu bar's items, each declared once. The menu bar is built from them, and
// every binding, menu update and test names an item through them, so that a misspelt name does
// not compile. The separators' names are declared with the rest: they are items too.

#include "framework/menu_registry.h"

namespace cmd {

using menus::ItemName;

// File menu.
inline constexpr ItemName FileChangeUser{"FileChangeUser"};
inline constexpr ItemName FileNewCalendarWindow{"FileNewCalendarWindow"};
inline constexpr ItemName UntitledMenu10{"UntitledMenu10"};
inline constexpr ItemName FileOpen{"FileOpen"};
inline constexpr ItemName FileSave{"FileSave"};
inline constexpr ItemName UntitledMenu9{"UntitledMenu9"};
inline constexpr ItemName FileExportAsText{"FileExportAsText"};
inline constexpr ItemName FileExportAsHTML{"FileExportAsHTML"};
inline constexpr ItemName FileExportAsPict{"FileExportAsPict"};
inline constexpr ItemName UntitledMenu8{"UntitledMenu8"};
inline constexpr ItemName FilePageSetup{"FilePageSetup"};
inline constexpr ItemName FilePrint{"FilePrint"};
inline constexpr ItemName UntitledMenu7{"UntitledMenu7"};
inline constexpr ItemName FileTibbetPrefs{"FileTibbetPrefs"};
inline constexpr ItemName FileHTMLOptions{"FileHTMLOptions"};
inline constexpr ItemName FileTranslations{"FileTranslations"};
inline constexpr ItemName UntitledMenu6{"UntitledMenu6"};
inline constexpr ItemName FileQuit{"FileQuit"};

// Edit menu.
inline constexpr ItemName EditUndo{"EditUndo"};
inline constexpr ItemName UntitledMenu4{"UntitledMenu4"};
inline constexpr ItemName EditCut{"EditCut"};
inline constexpr ItemName EditCopy{"EditCopy"};
inline constexpr ItemName EditPaste{"EditPaste"};
inline constexpr ItemName UntitledMenu3{"UntitledMenu3"};
inline constexpr ItemName EditEditFlagColors{"EditEditFlagColors"};
inline constexpr ItemName EditQuickFlagColor{"EditQuickFlagColor"};
// The four quick flag colours of the "Quick Flag Color" submenu: one name, the indexes 0 to 3.
inline constexpr ItemName sub1{"sub1"};

// Action menu.
inline constexpr ItemName ActionChangeMonth{"ActionChangeMonth"};
inline constexpr ItemName ActionEditDate{"ActionEditDate"};
inline constexpr ItemName ActionEditSpecial{"ActionEditSpecial"};
inline constexpr ItemName UntitledMenu1{"UntitledMenu1"};
inline constexpr ItemName ActionClearCalendar{"ActionClearCalendar"};

// The items the Mac shows in its application menu; here the Help menu.
inline constexpr ItemName AppleAboutTibbet{"AppleAboutTibbet"};
inline constexpr ItemName AppleBackgroundPictureOption{"AppleBackgroundPictureOption"};
inline constexpr ItemName space{"space"};

// The commands no handler of the program takes, on purpose: what they do is the platform's
// (quitting; undo, cut, copy and paste in the focused text field), and "Quick Flag Color" only
// holds its submenu. Every other item that is not a separator has a handler.
inline constexpr ItemName kDeliberatelyUnbound[] = {FileQuit, EditUndo, EditCut, EditCopy, EditPaste,
                                                    EditQuickFlagColor};

} // namespace cmd
