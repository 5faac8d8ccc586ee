/*
 * Formats values for printing, with number pictures such as "#,##9.99". formatValue chooses
 * between a named function, a picture and the plain display text. applyPicture splits the picture
 * into prefix, number layout and suffix, brings the number into plain decimal text, and then puts
 * grouping, sign and surroundings around it.
 */
#include "platform/report/print_picture.h"

#include "platform/chinese_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

struct Picture {
    QString prefix;
    QString suffix;
    int decimals = 0;
    bool grouping = false;
    bool numeric = false;
};

bool isPlace(QChar c) {
    return c == u'9' || c == u'#';
}

// "¥#,##9.99" gives prefix "¥", grouping and two decimals. The places before the point are not
// counted, so a longer number is neither cut nor padded to them. Without any place, numeric stays
// false and the picture is not used.
Picture parsePicture(const QString& picture) {
    Picture p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (isPlace(picture[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return p;
    // A point or comma right before the first place still belongs to the number (".99").
    while (first > 0 && (picture[first - 1] == u'.' || picture[first - 1] == u',')) --first;
    p.numeric = true;
    p.prefix = picture.left(first);
    p.suffix = picture.mid(last + 1);
    const QStringView body = QStringView(picture).mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QStringView whole = point < 0 ? body : body.left(point);
    p.grouping = whole.contains(u',');
    if (point >= 0)
        for (QChar c : body.mid(point + 1))
            if (isPlace(c)) ++p.decimals;
    return p;
}

// Expects digits without a sign, since a minus would count as a digit: "1234567" gives
// "1,234,567".
QString group(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

}  // namespace

QString applyPicture(const Value& number, const QString& picture) {
    const Picture p = parsePicture(picture);
    QString plain;  // "-1234.50": sign, whole digits, point and the picture's decimals
    if (const auto* i = std::get_if<qint64>(&number)) {
        if (!p.numeric) return QString::number(*i);
        plain = QString::number(*i);
        if (p.decimals > 0) plain += u'.' + QString(p.decimals, u'0');
    } else if (const auto* m = std::get_if<Money>(&number)) {
        if (!p.numeric) return m->toPlainString();
        // Money holds four decimals; further places in the picture are filled with zeros below.
        const int kept = std::min(p.decimals, 4);
        try {
            plain = m->rounded(kept).toString(kept);
        } catch (const MoneyOverflow&) {
            // toString(4) does not round and so cannot overflow. Cutting "12.3456" to two places
            // keeps 7 - 4 + 2 = 5 characters, "12.34"; with none kept, the point is left over and
            // is chopped next.
            plain = m->toString(4).left(m->toString(4).size() - 4 + kept);  // no room to round up: cut
            if (kept == 0) plain.chop(1);
        }
        if (p.decimals > kept) plain += QString(p.decimals - kept, u'0');
    } else {
        return displayText(number);
    }
    const bool negative = plain.startsWith(u'-');
    const QStringView body = QStringView(plain).mid(negative ? 1 : 0);
    const qsizetype point = body.indexOf(u'.');
    QString whole = (point < 0 ? body : body.left(point)).toString();
    if (p.grouping) whole = group(whole);
    // "-0.00" after rounding is zero.
    const bool zero =
        std::none_of(body.begin(), body.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    QString out = p.prefix;
    // The sign stands after the prefix: -1234.5 with "¥#,##9.99" gives "¥-1,234.50".
    if (negative && !zero) out += u'-';
    out += whole;
    if (point >= 0) out += body.mid(point);
    return out + p.suffix;
}

QString formatValue(const Value& value, ValueFunction apply, const QString& picture) {
    // A named function takes precedence and the picture is then ignored. Qdl is called before the
    // test for empty values, so it receives those too.
    switch (apply) {
        case ValueFunction::NumToMoney:
            return isEmptyValue(value) ? QString() : numtomoney(value);
        case ValueFunction::Qdl:
            return qdl(value);
        default:
            break;
    }
    if (isEmptyValue(value)) return {};
    // Only numbers follow a picture; other values fall through to their display text.
    if (!picture.isEmpty() && (std::holds_alternative<qint64>(value) || std::holds_alternative<Money>(value)))
        return applyPicture(value, picture);
    return displayText(value);
}

}  // namespace tamsel
