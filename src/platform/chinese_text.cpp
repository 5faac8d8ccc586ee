/*
 * Converts numbers to text, as capital Chinese numerals or as short decimals, and tests whether a
 * text is a decimal number. The functions that take a Value branch on the type it holds: Money,
 * qint64, or anything else, which gets a fixed answer.
 */
#include "platform/chinese_text.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

void replaceAll(QString& text, const QString& from, const QString& to) {
    text.replace(from, to);
}

}  // namespace

QString numtomoney(Money amount) {
    static const QString kDigits[] = {u"零"_s, u"壹"_s, u"贰"_s, u"叁"_s, u"肆"_s,
                                      u"伍"_s, u"陆"_s, u"柒"_s, u"捌"_s, u"玖"_s};
    static const QString kPlace[] = {QString(), u"拾"_s, u"佰"_s, u"仟"_s};
    static const QString kGroup[] = {QString(), u"万"_s, u"亿"_s, u"万"_s, u"亿"_s};

    const Money rounded = amount.rounded(2);
    // Tested after rounding, so 0.004 counts as zero and a tiny negative amount never yields a
    // lone 负.
    if (rounded.isZero()) return {};
    if (rounded.isNegative()) return u"负"_s + numtomoney(-rounded);

    const QString fixed = rounded.toString(2);
    const qsizetype point = fixed.indexOf(u'.');
    // A whole part of 0 is dropped, so 0.50 reads 伍角 with no 元 before it.
    const QString whole = fixed.left(point) == u"0"_s ? QString() : fixed.left(point);

    QString text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const qsizetype p = whole.size() - i;  // position from the right, 1 for units
        text += kDigits[whole[i].unicode() - u'0'];
        text += kPlace[(p - 1) % 4];
        if ((p - 1) % 4 == 0) text += kGroup[(p - 1) / 4];
    }
    // The order of these steps matters: place marks after 零 go first, since that brings the runs
    // of 零 together, and group marks follow. 10050 goes from 壹万零仟零佰伍拾零 by way of 壹万零零伍拾 to 壹万零伍拾.
    if (text.endsWith(u"零"_s)) text.chop(1);
    replaceAll(text, u"零仟"_s, u"零"_s);
    replaceAll(text, u"零佰"_s, u"零"_s);
    replaceAll(text, u"零拾"_s, u"零"_s);
    while (text.contains(u"零零"_s)) replaceAll(text, u"零零"_s, u"零"_s);
    replaceAll(text, u"零万"_s, u"万"_s);
    replaceAll(text, u"零亿"_s, u"亿"_s);
    // An all-zero group of ten thousands under a hundred million says nothing.
    replaceAll(text, u"亿万"_s, u"亿"_s);
    // Needed a second time because the steps above can leave a new final 零: 100000000 has become
    // 壹亿零 here.
    if (text.endsWith(u"零"_s)) text.chop(1);
    if (!text.isEmpty()) text += u"元"_s;

    const int tenths = fixed[point + 1].unicode() - u'0';
    const int hundredths = fixed[point + 2].unicode() - u'0';
    // An empty place is first written as 零, then trailing ones are cut: 1.05 ends in 元零伍分, 1.50 in
    // 元伍角.
    text += tenths ? kDigits[tenths] + u"角"_s : u"零"_s;
    text += hundredths ? kDigits[hundredths] + u"分"_s : u"零"_s;
    for (int k = 0; k < 2; ++k)
        if (text.endsWith(u"零"_s)) text.chop(1);
    return text;
}

QString numtomoney(const Value& value) {
    if (const auto* m = std::get_if<Money>(&value)) return numtomoney(*m);
    if (const auto* i = std::get_if<qint64>(&value)) return numtomoney(Money::fromInt(*i));
    return u"不是数值！"_s;
}

QString qdl(const Value& value) {
    Money m;
    if (const auto* money = std::get_if<Money>(&value))
        m = *money;
    else if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    else
        return u"0"_s;
    // Twelve characters at most: the decimals get what the whole part and the point leave.
    const qint64 whole = m.raw() / Money::kScale;
    const qsizetype wholeLength =
        QString::number(whole < 0 ? -whole : whole).size() + (m.isNegative() ? 1 : 0);
    // 123456789.1234 has nine whole digits, so two decimals stay: 9 + 1 + 2 = 12. From eleven
    // whole digits on, none stay.
    const int places = static_cast<int>(std::max<qsizetype>(0, std::min<qsizetype>(4, 11 - wholeLength)));
    QString text = m.rounded(places).toPlainString();
    if (text == u"-0"_s) text = u"0"_s;
    return text;
}

bool isnum(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digits = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is required: "5." and ".5" pass, while a lone sign, a lone point and an
    // empty text do not.
    return digits;
}

}  // namespace tamsel
