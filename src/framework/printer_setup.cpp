#include "framework/printer_setup.h"

#include <optional>

#include <QLocale>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QPageSize>
#include <QSizeF>

#include "framework/text.h"

namespace {

const char* const kTag = "TibbetPageSetup1";

QPageSize defaultPageSize()
{
    const QLocale::Territory t = QLocale::system().territory();
    const bool letter = t == QLocale::UnitedStates || t == QLocale::Canada || t == QLocale::Mexico;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

std::string number(double v)
{
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

PrinterSetup::PrinterSetup()
    : pageLayout(defaultPageSize(), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
}

std::string PrinterSetup::SetupString() const
{
    const QSizeF size = pageLayout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF m = pageLayout.margins(QPageLayout::Millimeter);
    return std::string(kTag) + ";size=" + number(size.width()) + "x" + number(size.height()) +
           ";orientation=" + (pageLayout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") +
           ";margins=" + number(m.left()) + "," + number(m.top()) + "," + number(m.right()) + "," +
           number(m.bottom());
}

bool PrinterSetup::setSetupString(const std::string& s)
{
    const std::vector<std::string> parts = text::split(s, ";");
    if (parts.size() != 4 || parts[0] != kTag)
        return false;
    const auto value = [&parts](std::size_t i, const std::string& key) -> std::optional<std::string> {
        if (parts[i].rfind(key + "=", 0) != 0)
            return std::nullopt;
        return parts[i].substr(key.size() + 1);
    };
    const auto size = value(1, "size");
    const auto orientation = value(2, "orientation");
    const auto margins = value(3, "margins");
    if (!size || !orientation || !margins)
        return false;
    const double w = text::val(text::nthField(*size, "x", 1));
    const double h = text::val(text::nthField(*size, "x", 2));
    const std::vector<std::string> m = text::split(*margins, ",");
    if (!(w > 0 && h > 0 && w < 10000 && h < 10000) || m.size() != 4)
        return false;
    QPageLayout layout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       *orientation == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::StandardMode);
    const QMarginsF wanted(text::val(m[0]), text::val(m[1]), text::val(m[2]), text::val(m[3]));
    if (!layout.setMargins(wanted))
        return false; // margins that do not fit the page
    pageLayout = layout;
    return true;
}

int PrinterSetup::Width() const { return pageLayout.paintRectPoints().width(); }

int PrinterSetup::Height() const { return pageLayout.paintRectPoints().height(); }

int PrinterSetup::PageWidth() const { return pageLayout.fullRectPoints().width(); }

std::unique_ptr<QPrinter> PrinterSetup::makePrinter(const std::string& docName) const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(false);
    printer->setPageLayout(pageLayout);
    printer->setDocName(QString::fromStdString(docName));
    return printer;
}

bool beginPointPainter(QPainter& g, QPrinter& printer)
{
    if (!g.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;
    g.scale(scale, scale);
    return true;
}
