/*
 * Draws the pages of a laid-out report through a QPainter, for a picture and for a printer alike.
 * Items arrive already placed, so nothing is measured or wrapped here. One paintReportPage draws
 * in report units; the other scales those units to device dots and hands over to it.
 * renderReportPage and printReport both go through the scaling one. Painting counts pages from 0,
 * while the print options count from 1.
 */
#include "platform/report/report_render.h"

#include "platform/report/units.h"

#include <QPainter>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Qt::Alignment alignment(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem& item : doc.pageItems(index)) {
        if (const auto* text = std::get_if<PlacedText>(&item)) {
            if (text->text.isEmpty()) continue;
            painter.setPen(QPen(Qt::black));
            painter.setFont(text->font);
            // TextDontClip lets a text wider than its rectangle run past the edge instead of being
            // cut, and TextSingleLine keeps any line break in it from starting a second line.
            painter.drawText(text->rect, int(alignment(text->align) | Qt::TextDontClip | Qt::TextSingleLine),
                             text->text);
        } else {
            const auto& line = std::get<PlacedLine>(item);
            QPen pen(Qt::black);
            pen.setWidthF(line.penWidth);
            // Width 0 gives a cosmetic pen, one device pixel thick at any scale. A positive width
            // is in painter units and grows with the scale.
            pen.setCosmetic(line.penWidth <= 0);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(line.line);
        }
    }
    painter.restore();
}

void paintReportPage(QPainter& painter, const ReportDocument& doc, int index, double dotsPerInch) {
    painter.save();
    painter.scale(dotsPerInch / kUnitsPerInch, dotsPerInch / kUnitsPerInch);
    paintReportPage(painter, doc, index);
    painter.restore();
}

QImage renderReportPage(const ReportDocument& doc, int index, double dotsPerInch) {
    const double scale = dotsPerInch / kUnitsPerInch;
    // A tiny page or resolution could round to 0 pixels, and a null image cannot be painted on.
    QImage image(std::max(1, qRound(doc.page().width * scale)),
                 std::max(1, qRound(doc.page().height * scale)), QImage::Format_RGB32);
    // Qt keeps the resolution per metre: 300 dpi is 300 / 0.0254, rounded to 11811.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintReportPage(painter, doc, index, dotsPerInch);
    return image;
}

Result<void> printReport(const ReportDocument& doc, QPrinter& printer, const PrintOptions& options) {
    if (!printer.isValid()) return failure(u"没有找到打印机，请先安装打印机再试！"_s);
    const int count = doc.pageCount();
    const int from = options.fromPage > 0 ? options.fromPage : 1;
    const int to = options.toPage > 0 ? std::min(options.toPage, count) : count;
    // Of 5 pages, 2 to 9 prints 2 to 5, while starting at 6 is refused. An empty report is refused
    // too, as 1 is greater than 0.
    if (from > to || from > count) return failure(u"打印页码超出范围：本报表共 %1 页。"_s.arg(count));
    if (options.copies < 1) return failure(u"打印份数至少为 1。"_s);

    printer.setFullPage(true);
    if (!printer.setPageLayout(doc.page().pageLayout()))
        return failure(u"打印机不接受这种纸张：%1。"_s.arg(doc.page().pageSize().name()));
    if (!doc.name().isEmpty()) printer.setDocName(doc.name());
    // A printer that makes copies itself gets the job once; otherwise every copy is painted.
    printer.setCopyCount(options.copies);
    const int passes = printer.supportsMultipleCopies() ? 1 : options.copies;
    if (passes > 1) printer.setCopyCount(1);

    QPainter painter;
    if (!painter.begin(&printer)) return failure(u"无法开始打印，请检查打印机是否可用。"_s);
    const double dpi = printer.resolution();
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (int page = from; page <= to; ++page) {
            // begin() has already opened the first sheet, so newPage() comes before every page but
            // that one, across passes too: two copies of three pages need five calls.
            if (!first && !printer.newPage()) {
                painter.end();
                return failure(u"打印中断：打印机不接受新的一页。"_s);
            }
            first = false;
            paintReportPage(painter, doc, page - 1, dpi);
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return failure(u"打印失败，请检查打印机是否可用。"_s);
    return {};
}

}  // namespace tamsel
