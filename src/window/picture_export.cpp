// The month page of the calendar window, and Export As PICT: the window drawn with its own
// style into a picture one pixel larger each way, so its right and bottom lines lie inside it.

#include <QPainter>

#include "calendar/file_types.h"
#include "framework/folder_item.h"
#include "framework/pict_codec.h"
#include "framework/system_services.h"
#include "render/month_page.h"
#include "window/cal_window.h"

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

void CalWindow::drawCalForPrinter(QPainter& g, int x, int y, int x2, int y2, const MonthGrid& laidOut) const
{
    drawMonthPage(g, laidOut, monthPageStyle(), laidOut.monthTitle(), QPoint(x, y), QPoint(x2, y2));
}

bool CalWindow::_FileExportAsPict_Action()
{
    QImage picture(gridWidth() + 1, gridHeight() + 1, QImage::Format_RGB32);
    if (picture.isNull()) {
        services().message("Cannot export due to memory");
        return true;
    }
    picture.fill(Qt::white);
    grid_.calPrintWidth = gridWidth();
    grid_.calPrintHeight = gridHeight();
    {
        QPainter g(&picture);
        drawCalForPrinter(g, 0, 0, 0, 0, grid_);
    }

    // A month name that would reach outside the chosen folder proposes no name.
    std::string proposed = grid_.monthTitle() + ".pict";
    if (!isSinglePathComponent(proposed))
        proposed.clear();
    const auto chosen = services().saveFile(proposed, fileDialogTypes({FileTypes::pPict}));
    if (!chosen)
        return true;
    const FolderItem file(*chosen);
    const QByteArray bytes = writePict(picture);
    std::string error = "The picture is too large for a PICT file.";
    if (bytes.isEmpty() || !file.writeAll(std::string_view(bytes.constData(), std::size_t(bytes.size())), &error))
        services().message("The picture could not be saved as \"" + file.name() + "\". " + error);
    return true;
}
