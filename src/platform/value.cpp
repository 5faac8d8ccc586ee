/*
 * Turns cell values into text and puts them in order. The case numbers in both switches are
 * positions in the Value variant, from 0 for nothing to 5 for a text, so a change to the order of
 * its types must be carried over here.
 */
#include "platform/value.h"

#include "platform/gbk.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace tamsel {

QString displayText(const Value& v, int moneyPlaces) {
    switch (v.index()) {
        case 1:
            return std::get<bool>(v) ? u"是"_s : u"否"_s;
        case 2:
            return QString::number(std::get<qint64>(v));
        case 3:
            return std::get<Money>(v).toString(moneyPlaces);
        case 4: {
            const DateTime d = std::get<DateTime>(v);
            if (d.isNull()) return {};
            // The date follows the default locale, while the time keeps one fixed pattern.
            const QLocale locale;
            const QString date = locale.toString(d.date(), QLocale::ShortFormat);
            return d.isMidnight() ? date : date + u' ' + d.toQDateTime().time().toString(u"HH:mm:ss"_s);
        }
        case 5:
            return std::get<QString>(v);
        default:
            return {};
    }
}

QString quantityText(const Value& v) {
    if (const auto* m = std::get_if<Money>(&v)) return m->toPlainString();
    return displayText(v);
}

int compareValues(const Value& a, const Value& b) {
    // Values of different kinds are ordered by their position in the variant: a whole number (2)
    // comes before an amount (3) whatever their sizes. Two empty ones count as equal, such as
    // nothing and an empty text.
    if (a.index() != b.index()) {
        if (isEmptyValue(a) && isEmptyValue(b)) return 0;
        return a.index() < b.index() ? -1 : 1;
    }
    switch (a.index()) {
        case 1:
            return int(std::get<bool>(a)) - int(std::get<bool>(b));
        case 2: {
            const qint64 x = std::get<qint64>(a), y = std::get<qint64>(b);
            // Compared rather than subtracted, as a difference could overflow or not fit the int
            // result.
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case 3: {
            const Money x = std::get<Money>(a), y = std::get<Money>(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case 4: {
            const DateTime x = std::get<DateTime>(a), y = std::get<DateTime>(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case 5:
            return compareGbk(std::get<QString>(a), std::get<QString>(b));
        default:
            return 0;
    }
}

}  // namespace tamsel
