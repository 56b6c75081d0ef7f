/*
 * Draws the month into an image in memory, asks for a file and writes the image there as PICT
 * bytes. The drawing comes before the save dialog, so a lack of memory is reported before the user
 * has chosen a file, and cancelling the dialog writes nothing.
 */
#include "print/picture_export.h"

#include "calendar/file_types.h"
#include "calendar/month_grid.h"
#include "export/month_picture.h"
#include "framework/folder_item.h"
#include "framework/pict_codec.h"
#include "framework/system_services.h"
#include "print/print_jobs.h"
#include "render/month_page.h"

void exportMonthPicture(const MonthGrid& shown, QSize windowSize, const MonthPageStyle& style)
{
    // A copy takes the cells as laid out on screen; it is given the shown calendar and month for
    // the title and the file name.
    MonthGrid laidOut = shown;
    takeShownCalendar(laidOut, shown);
    laidOut.setGridSize(windowSize.width(), windowSize.height());
    PrintLayout area = shown.printLayout();
    area.calPrintWidth = windowSize.width();
    area.calPrintHeight = windowSize.height();
    laidOut.setPrintLayout(area);
    const std::optional<QImage> picture = drawMonthPicture(laidOut, style);
    if (!picture) {
        services().message("Cannot export due to memory");
        return;
    }
    const auto chosen = services().saveFile(monthPictureFileName(laidOut), fileDialogTypes({FileTypes::pPict}));
    if (!chosen)
        return;
    const FolderItem file(*chosen);
    const QByteArray bytes = writePict(*picture);
    // Stands as the reason when writePict returns no bytes, since the || then skips writeAll,
    // which is otherwise handed this string for its own reason.
    std::string error = "The picture is too large for a PICT file.";
    if (bytes.isEmpty() || !file.writeAll(std::string_view(bytes.constData(), std::size_t(bytes.size())), &error))
        services().message("The picture could not be saved as \"" + file.name() + "\". " + error);
}
