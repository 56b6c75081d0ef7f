/*
 * Paints a laid-out month's page into an image in memory and makes the picture's file name from
 * the same month title.
 */
#include "export/month_picture.h"

#include <QPainter>

#include "calendar/month_grid.h"
#include "framework/folder_item.h"
#include "render/month_page.h"

std::optional<QImage> drawMonthPicture(const MonthGrid& laidOut, const MonthPageStyle& style)
{
    const PrintLayout& area = laidOut.printLayout();
    QImage picture(area.calPrintWidth + 1, area.calPrintHeight + 1, QImage::Format_RGB32);
    // An image whose memory could not be had is null, and a painter cannot draw on it.
    if (picture.isNull())
        return std::nullopt;
    picture.fill(Qt::white);
    QPainter g(&picture);
    drawMonthPage(g, laidOut, style, laidOut.monthTitle(), QPoint(0, 0), QPoint(0, 0));
    g.end();
    return picture;
}

std::string monthPictureFileName(const MonthGrid& laidOut)
{
    const std::string proposed = laidOut.monthTitle() + ".pict";
    return isSinglePathComponent(proposed) ? proposed : std::string();
}
