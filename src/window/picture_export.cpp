// The calendar window's style for its month pages, and the Export As PICT command, which saves
// the shown month drawn as a picture (export/month_picture) in the PICT format.

#include <QPainter>

#include "calendar/file_types.h"
#include "export/month_picture.h"
#include "framework/folder_item.h"
#include "framework/pict_codec.h"
#include "framework/system_services.h"
#include "render/month_page.h"
#include "window/cal_window.h"

// Hands the window's grid and background settings to the shared month drawing code, once for a
// printed page and once for a picture file. Both routes take their look from monthPageStyle, so a
// setting added there reaches print and export alike. The style points at grid_ without owning it
// and must not outlive the window. The export draws the picture before it asks for a file, so a
// failed drawing shows no save dialog.
MonthPageStyle CalWindow::monthPageStyle() const
{
    MonthPageStyle style;
    style.window = &grid_;
    style.backgroundHasPicture = backgroundHasPicture;
    style.picture = pic;
    style.hasBackColor = hasBackColor;
    style.backColor = backColor;
    return style;
}

// The title comes from laidOut while the style comes from the window, so a print job can draw
// another month than the one shown.
void CalWindow::drawCalForPrinter(QPainter& g, int x, int y, int x2, int y2, const MonthGrid& laidOut) const
{
    drawMonthPage(g, laidOut, monthPageStyle(), laidOut.monthTitle(), QPoint(x, y), QPoint(x2, y2));
}

bool CalWindow::_FileExportAsPict_Action()
{
    grid_.calPrintWidth = gridWidth();
    grid_.calPrintHeight = gridHeight();
    const std::optional<QImage> picture = drawMonthPicture(grid_, monthPageStyle());
    if (!picture) {
        services().message("Cannot export due to memory");
        return true;
    }
    const auto chosen = services().saveFile(monthPictureFileName(grid_), fileDialogTypes({FileTypes::pPict}));
    if (!chosen)
        return true;
    const FolderItem file(*chosen);
    const QByteArray bytes = writePict(*picture);
    // This text stands when writePict returns no bytes, since the || then skips writeAll, which is
    // given error to fill with its own reason.
    std::string error = "The picture is too large for a PICT file.";
    if (bytes.isEmpty() || !file.writeAll(std::string_view(bytes.constData(), std::size_t(bytes.size())), &error))
        services().message("The picture could not be saved as \"" + file.name() + "\". " + error);
    return true;
}
