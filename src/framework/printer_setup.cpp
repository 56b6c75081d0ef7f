#include "framework/printer_setup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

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

// Numbers are written and read the same whatever the locale: a decimal point, six places at
// most, no trailing zeros.
std::string number(double v)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    std::string s(buffer, ec == std::errc() ? end : buffer);
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

std::optional<double> readNumber(std::string_view s)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// A number as it will be read back once written: a layout is checked with these, so that one
// that is taken is never stored in a form the next read refuses.
std::optional<double> asStored(std::optional<double> v)
{
    return v ? readNumber(number(*v)) : std::nullopt;
}

// Earlier builds wrote the numbers in the locale's form, so under a decimal comma every number
// held one comma ("210,x297,", margins "10,,12,5,10,,10,"): each pair of comma-separated
// pieces is then one number.
std::optional<double> readSizeNumber(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return readNumber(text);
}

std::optional<std::vector<double>> readMargins(const std::string& text)
{
    const std::vector<std::string> pieces = text::split(text, ",");
    const bool commaForm = pieces.size() == 8;
    if (pieces.size() != 4 && !commaForm)
        return std::nullopt;
    std::vector<double> margins;
    for (std::size_t i = 0; i < pieces.size(); i += commaForm ? 2 : 1) {
        const auto v = asStored(readNumber(commaForm ? pieces[i] + "." + pieces[i + 1] : pieces[i]));
        if (!v)
            return std::nullopt;
        margins.push_back(*v);
    }
    return margins;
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
    const auto w = asStored(readSizeNumber(text::nthField(*size, "x", 1)));
    const auto h = asStored(readSizeNumber(text::nthField(*size, "x", 2)));
    const auto m = readMargins(*margins);
    // A page under a millimetre a side is no paper, and Qt cannot hold it as a page size.
    if (!w || !h || !(*w >= 1 && *h >= 1 && *w < 10000 && *h < 10000) || !m)
        return false;
    QPageLayout layout(QPageSize(QSizeF(*w, *h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       *orientation == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    if (!layout.isValid())
        return false;
    layout.setMode(QPageLayout::StandardMode);
    const QMarginsF wanted((*m)[0], (*m)[1], (*m)[2], (*m)[3]);
    if (!layout.setMargins(wanted) || layout.paintRect(QPageLayout::Millimeter).isEmpty())
        return false; // margins that do not fit the page, or leave nothing to print on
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

bool beginPointPainter(QPainter& g, QPagedPaintDevice& device)
{
    if (!g.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / 72.0;
    g.scale(scale, scale);
    return true;
}
