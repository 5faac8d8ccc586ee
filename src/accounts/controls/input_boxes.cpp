/*
 * Limits number entry to the digits that fit the box and turns quick-search text into row
 * conditions. On each text change QuickFilter emits condition(), which asks the subclass first for
 * searchText() and then, unless that is empty, for conditionFor(). The lambdas returned hold
 * copies of the search text, so they do not depend on the box afterwards.
 */
#include "accounts/controls/input_boxes.h"

#include "platform/chinese_text.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel::controls {

NumberBox::NumberBox(QWidget* parent) : XpTextBox(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberBox::showEvent(QShowEvent* event) {
    XpTextBox::showEvent(event);
    // The limit is worked out at the first show and then kept, so a later resize or font change
    // does not alter it.
    if (places_ > 0) return;
    // A font sized in pixels reports -1 points and counts as 9; the floor of 3 keeps the divisor
    // at 1 or more. At 9 points a box 84 wide takes 84 / 7 = 12 digits.
    const int pointSize = std::max(3, font().pointSize() > 0 ? font().pointSize() : 9);
    places_ = std::max(1, width() / (pointSize - 2));
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"^\\d{0,%1}$"_s.arg(places_)), this));
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
    XpTextBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) selectAll();
}

QuickFilter::QuickFilter(QWidget* parent) : XpTextBox(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { emit changeFilter(condition()); });
}

Condition QuickFilter::condition() const {
    const QString search = searchText();
    if (search.isEmpty()) return {};
    return conditionFor(search);
}

namespace {

QString withoutQuotes(QString text, QChar quote) {
    text.remove(quote);
    return text.trimmed();
}

}  // namespace

QString GoodsFilter::searchText() const {
    return withoutQuotes(text(), u'"');
}

Condition GoodsFilter::conditionFor(const QString& search) const {
    // Only the initials are compared in upper case; name and code have to match the case as typed.
    const QString initials = search.toUpper();
    return [search, initials](const RowFields& row) {
        const QString name = row(u"GoodsName"_s);
        return name.startsWith(search) || row(u"GoodsCode"_s).startsWith(search) ||
               topy(name.trimmed()).startsWith(initials);
    };
}

QString CustFilter::searchText() const {
    return withoutQuotes(text(), u'"');
}

Condition CustFilter::conditionFor(const QString& search) const {
    const QString initials = search.toUpper();
    return [search, initials](const RowFields& row) {
        for (const auto field : {u"CustName", u"CustCode", u"CustContName", u"CustPhone", u"CustMemo"})
            if (row(QString::fromUtf16(field)).startsWith(search)) return true;
        return topy(row(u"CustName"_s).trimmed()).startsWith(initials) ||
               topy(row(u"CustContName"_s).trimmed()).startsWith(initials);
    };
}

QString TransFilter::searchText() const {
    return withoutQuotes(text(), u'\'').toUpper();
}

Condition TransFilter::conditionFor(const QString& search) const {
    return [search](const RowFields& row) { return row(u"TransCode"_s).toUpper().startsWith(search); };
}

}  // namespace tamsel::controls
