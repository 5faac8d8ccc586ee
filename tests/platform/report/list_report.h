/*
 * Builds the template of a framed list for tests, reads its caption row back, and checks a
 * laid-out document for texts that would print badly. listReport turns a title and column
 * descriptions into header, detail, summary and footer bands; once layoutReport has made a
 * document of them, cutTexts can inspect it page by page. Positions are ten-thousandths of an
 * inch, so A4 is 82677 wide, and those in a band count from the band's own top. captions relies on
 * the height at which listReport places its caption labels.
 */
#pragma once

// A list printed the way the office prints its grids: title, caption row, one framed line per row,
// print time and page numbers in the footer, the sums in a summary line.

#include "platform/report/report_layout.h"
#include "platform/report/report_template.h"
#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QString>

#include <vector>

namespace tamsel::testing {

struct ListColumn {
    QString field;
    QString caption;
    // Width in grid pixels, converted by gridPixelsToUnits; the text box inside is 400 units
    // narrower.
    int pixels;
    QString picture;
    // Puts a sum of the field in the summary line, with the same picture as the rows.
    bool total = false;
};

// The margin serves left and right and is also the footer's height, so a larger one both narrows
// the list and leaves less height for rows.
inline ReportTemplate listReport(const QString& title, const std::vector<ListColumn>& columns,
                                 const ReportPageSetup& page = {}, int margin = mmToUnits(20)) {
    using namespace Qt::StringLiterals;
    ReportTemplate t;
    t.name = title;
    t.page = page;
    const int w = page.width, left = margin, right = margin, body = w - left - right;
    const ReportFont titleFont{u"黑体"_s, 22, true};
    const ReportFont bold{u"宋体"_s, 10, true};
    const ReportFont plain{u"宋体"_s, 10, false};

    t.pageHeader.height = 15000;
    // A 22 pt character is 22/72 inch wide, about 3056 units, so 3125 each leaves a little to
    // spare: six characters get 18750.
    const int titleWidth = 3125 * int(title.size());
    // Later pages leave the title out but keep the header's full 15000, so their rows start at the
    // same height.
    t.pageHeader.addLabel({(left + body - titleWidth) / 2, 7500, titleWidth, 4000}, title, titleFont)
        .firstPageOnly = true;
    t.pageHeader.addLine({left, 12500}, {left + body - 100, 12500}, 1);
    t.pageHeader.addLine({left, 14900}, {left + body - 100, 14900});
    t.detail.height = 2500;
    t.detail.addLine({left, 2400}, {left + body - 100, 2400});
    t.summary.height = 2500;
    t.summary.addLabel({left + 400, 300, 4000, 1700}, u"合计"_s, bold);
    t.summary.addLine({left, 2400}, {left + body - 100, 2400}, 1);
    for (ReportBand* band : {&t.pageHeader, &t.detail, &t.summary}) {
        // In detail and summary the side lines start 100 above the band, on the rule that closes
        // the band before: 14900 in the 15000 header, 2400 in a 2500 row. Starting at 0 would
        // leave a gap in the frame at each row.
        const int top = band == &t.pageHeader ? 12500 : -100;
        band->addLine({left, top}, {left, top + 2500}, 1);
        band->addLine({left + body, top}, {left + body, top + 2500}, 1);
    }
    int x = left + 200;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        const int cw = gridPixelsToUnits(c.pixels);
        t.pageHeader.addLabel({x + 400, 13000, cw - 400, 1700}, c.caption, bold);
        t.detail.addField({x + 400, 400, cw - 400, 1700}, {ValueRef::row(c.field, c.picture)}, plain);
        if (c.total)
            t.summary.addField({x + 400, 300, cw - 400, 1700}, {ValueRef::sum(c.field, c.picture)}, plain);
        x += cw;
        // The column that passes the right margin is still placed; those after it are dropped, and
        // no upright is drawn outside the frame.
        if (x > w - right) break;
        // The last column gets no upright of its own, since the frame's right side closes the row.
        if (i + 1 < columns.size()) {
            t.pageHeader.addLine({x, 12500}, {x, 15000});
            t.detail.addLine({x, -100}, {x, 2400});
            t.summary.addLine({x, -100}, {x, 2400});
        }
    }
    t.pageFooter.height = margin;
    t.pageFooter.addField({left, 0, 22000, 1700}, {u"打印时间："_s, ValueRef::variable(u"打印时间"_s)}, bold);
    t.pageFooter.addField({w - right - 8000, 0, 8000, 1700},
                          {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, bold);
    return t;
}

// The captions of a list's caption row, left to right.
inline std::vector<QString> captions(const ReportTemplate& t) {
    std::vector<QString> out;
    // Captions stand at 13000 and the title at 7500. Only that height tells them apart, so it must
    // change here and in listReport together.
    for (const ReportItem& item : t.pageHeader.items)
        if (const auto* l = std::get_if<ReportLabel>(&item); l && l->rect.y() == 13000)
            out.push_back(l->text);
    return out;
}

// What is wrong with the texts of a laid-out report, as they would print: a text runs off the sheet,
// crosses a line or comes nearer than `clearance` to an upright one, overlaps another text, or is set in a
// type size other than its template's sizes.
inline QStringList cutTexts(const ReportDocument& doc, const std::vector<double>& sizes = {10, 22},
                            double clearance = 0) {
    QStringList faults;
    for (int page = 0; page < doc.pageCount(); ++page) {
        // A line may come after the text it crosses, so both kinds are gathered for the whole page
        // before any comparison.
        std::vector<std::pair<QRectF, QString>> inks;
        std::vector<QLineF> lines;
        for (const PlacedItem& item : doc.pageItems(page)) {
            if (const auto* line = std::get_if<PlacedLine>(&item)) {
                lines.push_back(line->line);
                continue;
            }
            // std::get throws on anything but a text, so a further kind of placed item needs its
            // own branch above.
            const auto& t = std::get<PlacedText>(item);
            if (t.text.trimmed().isEmpty()) continue;  // nothing to see
            const QString where = QStringLiteral("page %1 \"%2\"").arg(page + 1).arg(t.text);
            // Sizes are compared exactly: a text shrunk from 10 to 9.5 pt is reported.
            if (std::find(sizes.begin(), sizes.end(), t.pointSize) == sizes.end())
                faults << where + QStringLiteral(" in %1 pt").arg(t.pointSize);
            // The ink: the advance at the text's alignment, the type's height about the box's middle.
            const double advance = QFontMetricsF(t.font).horizontalAdvance(t.text);
            const double left = t.align == TextAlign::Left    ? t.rect.left()
                                : t.align == TextAlign::Right ? t.rect.right() - advance
                                                              : t.rect.center().x() - advance / 2;
            // The height relies on fonts sized in pixels, one to a unit; for a font set in points
            // pixelSize() is -1.
            const double size = t.font.pixelSize();
            inks.emplace_back(QRectF(left, t.rect.center().y() - size / 2, advance, size), where);
        }
        const QRectF sheet(0, 0, doc.page().width, doc.page().height);
        for (size_t i = 0; i < inks.size(); ++i) {
            const auto& [ink, where] = inks[i];
            if (!sheet.contains(ink)) faults << where + QStringLiteral(" off the sheet");
            // Starting after i reports an overlapping pair once, under the earlier text.
            for (size_t j = i + 1; j < inks.size(); ++j)
                if (ink.intersects(inks[j].first))
                    faults << where + QStringLiteral(" over ") + inks[j].second;
            for (const QLineF& l : lines) {
                // A line's rectangle has no width or no height, and QRectF::intersects is false
                // for such a one, hence the comparisons by hand. They are strict: with a clearance
                // of 100 and ink ending at 3000, an upright at 3050 is a fault and one at 3100 is
                // not. normalized() lets a line run in either direction.
                const QRectF span = QRectF(l.p1(), l.p2()).normalized();
                const bool crosses = l.x1() == l.x2()
                                         ? span.left() > ink.left() - clearance &&
                                               span.left() < ink.right() + clearance &&
                                               span.bottom() > ink.top() && span.top() < ink.bottom()
                                         : span.top() > ink.top() && span.top() < ink.bottom() &&
                                               span.right() > ink.left() && span.left() < ink.right();
                if (crosses) faults << where + QStringLiteral(" crossed by a line");
            }
        }
    }
    return faults;
}

}  // namespace tamsel::testing
