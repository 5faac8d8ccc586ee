/*
 * Builds the page layouts of four receipts and the data that fills them. The two halves meet by
 * name: a template asks for a variable or a row field by its Chinese caption, and the data
 * functions store values under the same captions, so a caption changed on one side must change on
 * the other. The fee receipts print their lines through the detail band, while the deposit and
 * collection receipts put everything in the page header and carry a table without rows. Positions
 * are written in millimetres and converted as they enter the template.
 */
#include "fees/rules/receipt_templates.h"

#include "fees/rules/cash_flow.h"
#include "platform/report/units.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Rounds to the nearest whole report unit, since the layout takes integers.
int mm(double millimetres) {
    return int(std::lround(millimetres * kUnitsPerMm));
}

// Position and size are rounded separately, so two boxes that touch in millimetres may lie a unit
// apart or overlap by one.
QRect box(double x, double y, double w, double h) {
    return QRect(mm(x), mm(y), mm(w), mm(h));
}

// The cells appended in feeReceiptData follow this order, and feeCopy reads them back by these
// names. Adding or moving a field means changing the append as well.
const QStringList kLineFields = {u"收费项目"_s, u"单位"_s, u"数量"_s,    u"单价"_s,
                                 u"金额"_s,     u"备注"_s, u"chargeid"_s};

ReportFont font(double size, bool bold = false) {
    ReportFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

// The paper, size and margins shared by the four receipts. Of the 93 mm height, the margins take
// 11 and leave 82 for the bands.
ReportTemplate receiptSheet(const QString& name) {
    ReportTemplate t;
    t.name = name;
    t.page.paperName = u"Tamsel收费单"_s;
    t.page.width = mm(240);
    t.page.height = mm(93);
    t.page.topMargin = mm(6);
    t.page.bottomMargin = mm(5);
    return t;
}

// One fee receipt copy of the given width, starting at x: header, ruled lines, totals.
void feeCopy(ReportTemplate& t, double x, double w, bool small) {
    // Scales font sizes and most vertical measures only; widths come from w. In a small copy the
    // rule at 19.5 mm moves to 15.6 mm and 9-point text becomes 7.2.
    const double s = small ? 0.8 : 1.0;
    ReportBand& head = t.pageHeader;
    // The larger height wins, because the template "charge" runs this twice on one set of bands
    // and a band must hold whatever either call puts there.
    head.height = std::max(head.height, mm(25 * s));
    head.addField(box(x, 0, w, 8 * s), {ValueRef::variable(u"报表标题2"_s)}, font(15 * s, true),
                  TextAlign::Center);
    head.addField(box(x, 9 * s, w * 0.42, 5 * s), {u"单号："_s, ValueRef::variable(u"单号"_s)}, font(9 * s));
    head.addField(box(x + w * 0.42, 9 * s, w * 0.3, 5 * s), {u"日期："_s, ValueRef::variable(u"日期"_s)},
                  font(9 * s));
    head.addField(box(x + w * 0.72, 9 * s, w * 0.28, 5 * s),
                  {u"第"_s, ValueRef::page(), u"页 共"_s, ValueRef::pageCount(), u"页"_s}, font(9 * s),
                  TextAlign::Right);
    // Names, the class and the fee level show whole: a long one wraps, and the header grows.
    head.addField(box(x, 14 * s, w * 0.42, 5 * s), {u"幼儿姓名："_s, ValueRef::variable(u"姓名"_s)},
                  font(10 * s, true))
        .fit = TextFit::Wrap;
    head.addField(box(x + w * 0.42, 14 * s, w * 0.3, 5 * s), {u"班级："_s, ValueRef::variable(u"班级"_s)},
                  font(9 * s))
        .fit = TextFit::Wrap;
    head.addField(box(x + w * 0.72, 14 * s, w * 0.28, 5 * s),
                  {u"收费标准："_s, ValueRef::variable(u"收费标准"_s)}, font(9 * s))
        .fit = TextFit::Wrap;
    // Column heads between two rules.
    struct Col {
        const char16_t* caption;
        double from, width;
        TextAlign align;
    };
    // from and width are fractions of the copy's width, and the caption doubles as the row field
    // to print. In a small copy of 110 mm, 金额 starts 82.5 mm in and is 27.5 mm wide; the 1 mm
    // inset on each side leaves 25.5 mm for text. The small copy leaves out the unit and the line
    // memo to fit.
    const std::vector<Col> cols =
        small ? std::vector<Col>{{u"收费项目", 0, 0.40, TextAlign::Left},
                                 {u"数量", 0.40, 0.15, TextAlign::Right},
                                 {u"单价", 0.55, 0.20, TextAlign::Right},
                                 {u"金额", 0.75, 0.25, TextAlign::Right}}
              : std::vector<Col>{
                    {u"收费项目", 0, 0.28, TextAlign::Left}, {u"单位", 0.28, 0.08, TextAlign::Left},
                    {u"数量", 0.36, 0.10, TextAlign::Right}, {u"单价", 0.46, 0.14, TextAlign::Right},
                    {u"金额", 0.60, 0.16, TextAlign::Right}, {u"备注", 0.78, 0.22, TextAlign::Left}};
    head.addLine({mm(x), mm(19.5 * s)}, {mm(x + w), mm(19.5 * s)}, 0.8);
    for (const Col& c : cols)
        head.addLabel(box(x + c.from * w + 1, 20 * s, c.width * w - 2, 4.5 * s),
                      QString::fromUtf16(c.caption), font(9 * s, true), c.align);
    head.addLine({mm(x), mm(24.8 * s)}, {mm(x + w), mm(24.8 * s)});

    ReportBand& detail = t.detail;
    detail.height = mm(5.2 * s);
    for (const Col& c : cols) {
        const QString field = QString::fromUtf16(c.caption);
        // Price and amount get a two-decimal picture. The quantity gets none, because wholeOrMoney
        // has already decided whether it prints with decimals.
        const QString picture = field == u"数量"_s                           ? QString()
                                : (field == u"单价"_s || field == u"金额"_s) ? u"9999999.99"_s
                                                                             : QString();
        // An item's name, its unit and the line memo wrap in their columns, and the line grows.
        detail
            .addField(box(x + c.from * w + 1, 0.4 * s, c.width * w - 2, 4.4 * s),
                      {ValueRef::row(field, picture)}, font(9 * s), c.align)
            .fit = c.align == TextAlign::Left ? TextFit::Wrap : TextFit::Shrink;
    }
    // Belongs to the detail band, so a rule is drawn under each receipt line.
    detail.addLine({mm(x), mm(5.1 * s)}, {mm(x + w), mm(5.1 * s)});

    ReportBand& sum = t.summary;
    sum.height = std::max(sum.height, mm(22 * s));
    sum.addField(box(x, 1, w * 0.5, 5 * s), {u"应收："_s, ValueRef::variable(u"应收"_s)}, font(10 * s, true));
    sum.addField(box(x + w * 0.5, 1, w * 0.5, 5 * s), {u"实收："_s, ValueRef::variable(u"实收"_s)},
                 font(10 * s, true));
    // The amount in words is added up from the 金额 column of the rows, not from the variable 应收,
    // which holds text ending in 元 and not a number.
    sum.addField(box(x, 6 * s, w, 5 * s), {u"金额大写："_s, ValueRef::sum(u"金额"_s).numToMoney()},
                 font(9 * s));
    sum.addField(box(x, 11 * s, w * 0.34, 5 * s), {u"欠款："_s, ValueRef::variable(u"欠款"_s)}, font(9 * s));
    sum.addField(box(x + w * 0.34, 11 * s, w * 0.33, 5 * s), {u"预缴余额："_s, ValueRef::variable(u"预缴"_s)},
                 font(9 * s));
    sum.addField(box(x + w * 0.67, 11 * s, w * 0.33, 5 * s), {u"经手人："_s, ValueRef::variable(u"经手人"_s)},
                 font(9 * s));
    // The memo shows whole, up to its 250 bytes: it wraps and the totals grow.
    sum.addField(box(x, 16 * s, w, 5 * s), {u"备注："_s, ValueRef::variable(u"单据备注"_s)}, font(9 * s))
        .fit = TextFit::Wrap;
}

// A receipt of one payment without lines: deposits and collections.
ReportTemplate paymentSheet(const QString& name, const QString& paidCaption, const QString& paidVar,
                            const QString& leftCaption, const QString& leftVar, bool withClass) {
    ReportTemplate t = receiptSheet(name);
    ReportBand& head = t.pageHeader;
    // The whole receipt sits in the header, as there are no lines to print: 78 of the 82 mm
    // between the margins.
    head.height = mm(78);
    head.addField(box(10, 0, 220, 14), {ValueRef::variable(u"报表标题"_s)}, font(15, true),
                  TextAlign::Center);
    head.addLine({mm(10), mm(16)}, {mm(230), mm(16)}, 0.8);
    head.addField(box(12, 19, 100, 7), {u"幼儿姓名："_s, ValueRef::variable(u"姓名"_s)}, font(11, true));
    head.addField(box(130, 19, 100, 7), {u"日期："_s, ValueRef::variable(u"日期"_s)}, font(10));
    if (withClass)
        head.addField(box(12, 27, 100, 7), {u"所在班级："_s, ValueRef::variable(u"班级"_s)}, font(10));
    head.addLine({mm(10), mm(35)}, {mm(230), mm(35)});
    // The same variable is printed here in figures and below in words, so the data must supply a
    // number. The unit 元 is added by the template for that reason.
    head.addField(box(12, 38, 100, 7), {paidCaption, ValueRef::variable(paidVar, u"9999999.99"_s), u" 元"_s},
                  font(11, true));
    head.addField(box(12, 46, 218, 7), {u"金额大写："_s, ValueRef::variable(paidVar).numToMoney()}, font(10));
    head.addField(box(12, 54, 100, 7), {leftCaption, ValueRef::variable(leftVar, u"9999999.99"_s), u" 元"_s},
                  font(10));
    head.addLine({mm(10), mm(63)}, {mm(230), mm(63)});
    head.addField(box(130, 66, 100, 7), {u"经手人："_s, ValueRef::variable(u"经手人"_s)}, font(10));
    head.addLabel(box(12, 66, 110, 7), u"请妥善保管此收据"_s, font(9));
    return t;
}

// Quantities are whole numbers on the receipt unless one was stored with decimals.
Value wholeOrMoney(Money m) {
    // raw() counts in steps of 1/kScale, so a remainder of 0 means a whole number. A quantity of 3
    // becomes the integer 3, while 2.5 stays Money and keeps its decimals.
    if (m.raw() % Money::kScale == 0) return qint64(m.raw() / Money::kScale);
    return m;
}

// The name a receipt goes by in the preview and the print queue: its kind and what tells it apart.
QString receiptTitle(const QString& kind, const QStringList& marks) {
    // Blank marks are dropped, so no double spaces appear: the kind 收费单 with the marks " 0012 "
    // and "" gives "收费单 0012".
    QStringList parts{kind};
    for (const QString& mark : marks)
        if (!mark.trimmed().isEmpty()) parts << mark.trimmed();
    return parts.join(u' ');
}

}  // namespace

ReportData feeReceiptData(const AppContext& app, const ReceiptPrint& p) {
    ReportData d;
    // Turns an amount into finished text with its unit. These variables can therefore be printed
    // but not calculated with, unlike the plain Money values of the deposit and collection
    // receipts.
    auto yuan = [](Money m) { return Value(amountText(m) + u" 元"_s); };
    // 报表标题1 and 报表标题2 hold the same title; the first breaks the line after the unit's name, the
    // second runs on and is the one feeCopy prints.
    d.variables = {
        {u"单号"_s, p.code.trimmed()},
        {u"日期"_s, p.date.dateOnly()},
        {u"姓名"_s, p.childName.trimmed()},
        {u"单据备注"_s, p.memo},
        {u"班级"_s, p.className.trimmed()},
        {u"收费标准"_s, p.level.trimmed()},
        {u"经手人"_s, p.handle},
        {u"应收"_s, yuan(p.due)},
        {u"欠款"_s, yuan(p.owing)},
        {u"实收"_s, yuan(p.received)},
        {u"预缴"_s, yuan(p.balance)},
        {u"报表标题1"_s, app.settings.unitName + u"\r收费单"_s},
        {u"报表标题2"_s, app.settings.unitName + u"收费单"_s},
    };
    // Cells go in by position, in the order of kLineFields. Price and total stay Money so that the
    // picture and the sum in words can work on them.
    auto rows = std::make_shared<ReportTable>(kLineFields);
    for (const ReceiptLine& l : p.lines)
        rows->append({l.name, l.unit, wholeOrMoney(l.count), l.price, l.total, l.memo, qint64(l.chargeId)});
    d.rows = rows;
    d.title = receiptTitle(u"收费单"_s, {p.code, p.childName});
    return d;
}

// Paid and balance go in as Money, because the template formats them and writes the paid amount
// out in words.
ReportData depositReceiptData(const AppContext& app, DateTime date, const QString& childName,
                              const QString& className, const QString& handle, Money paid, Money balance) {
    ReportData d;
    d.variables = {{u"日期"_s, date.dateOnly()},
                   {u"姓名"_s, childName.trimmed()},
                   {u"班级"_s, className.trimmed()},
                   {u"经手人"_s, handle},
                   {u"本次缴费"_s, paid},
                   {u"当前余额"_s, balance},
                   {u"报表标题"_s, app.settings.unitName + u"\r预缴款收费单"_s}};
    // No columns and no rows: everything this receipt shows comes from the variables.
    d.rows = std::make_shared<ReportTable>(QStringList{});
    d.title = receiptTitle(u"预缴款收费单"_s, {childName});
    return d;
}

// Works like depositReceiptData, but under the captions that charge4 asks for: 本次交费 and 本单尚欠款. No
// class is passed, and charge4 prints none.
ReportData collectionReceiptData(const AppContext& app, DateTime date, const QString& childName,
                                 const QString& handle, Money paid, Money arrearsLeft) {
    ReportData d;
    d.variables = {
        {u"日期"_s, date.dateOnly()},   {u"姓名"_s, childName.trimmed()},
        {u"经手人"_s, handle},          {u"本次交费"_s, paid},
        {u"本单尚欠款"_s, arrearsLeft}, {u"报表标题"_s, app.settings.unitName + u"\r欠款收款单"_s}};
    d.rows = std::make_shared<ReportTable>(QStringList{});
    d.title = receiptTitle(u"欠款收款单"_s, {childName});
    return d;
}

// The tool that writes the template files goes through this list. A new name also needs its own
// branch in stockReceiptTemplate, or it would come out as charge4.
QStringList stockReceiptTemplateNames() {
    return {u"charge"_s, u"charge2"_s, u"charge3"_s, u"charge4"_s};
}

// A name that matches no branch yields the charge4 layout, named "charge4" whatever was asked for.
ReportTemplate stockReceiptTemplate(const QString& name) {
    if (name == u"charge2"_s) {
        ReportTemplate t = receiptSheet(name);
        feeCopy(t, 10, 220, false);
        return t;
    }
    if (name == u"charge"_s) {
        ReportTemplate t = receiptSheet(name);
        // The copies cover 6 to 116 mm and 124 to 234 mm, which leaves 4 mm on either side of the
        // cut at 120. They must be set before the cut is drawn, since its length is taken from the
        // band heights that feeCopy fixes.
        feeCopy(t, 6, 110, true);
        feeCopy(t, 124, 110, true);
        // The cut between the two copies.
        t.pageHeader.addLine({mm(120), 0}, {mm(120), t.pageHeader.height});
        // The detail band repeats for each receipt line, so its piece of the cut carries the
        // header's line on down the rows.
        t.detail.addLine({mm(120), 0}, {mm(120), t.detail.height});
        return t;
    }
    if (name == u"charge3"_s)
        return paymentSheet(name, u"本次缴费："_s, u"本次缴费"_s, u"缴后余额："_s, u"当前余额"_s, true);
    return paymentSheet(u"charge4"_s, u"本次交费："_s, u"本次交费"_s, u"本单尚欠款："_s, u"本单尚欠款"_s,
                        false);
}

}  // namespace tamsel
