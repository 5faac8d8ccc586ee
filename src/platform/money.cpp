/*
 * Does exact decimal arithmetic on a 64-bit count of ten-thousandths. Results that do not fit
 * raise MoneyOverflow instead of wrapping, while parse reports them through its return value and
 * flag. Text output goes through rounded, so what is printed follows the same
 * halves-away-from-zero rule.
 */
#include "platform/money.h"

namespace tamsel {

namespace {

qint64 checkedAdd(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r)) throw MoneyOverflow();
    return r;
}

qint64 checkedMul(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw MoneyOverflow();
    return r;
}

// Indexed by the number of decimals dropped: keeping two places means units of kPow10[2] = 100
// raw.
constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000};

}  // namespace

Money Money::fromInt(qint64 whole) {
    return Money(checkedMul(whole, kScale));
}

std::optional<Money> Money::parse(QStringView text, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    bool overflow = false;
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++wholeDigits) {
        // After an overflow the scan goes on, so that trailing junk still makes the text no number
        // rather than one out of range.
        if (!overflow && (__builtin_mul_overflow(whole, 10, &whole) ||
                          __builtin_add_overflow(whole, text[i].unicode() - u'0', &whole)))
            overflow = true;
    }
    qint64 fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++places) {
            // A fifth decimal is refused, not rounded, even when it is 0.
            if (places == 4) return std::nullopt;
            fraction = fraction * 10 + (text[i].unicode() - u'0');
        }
    }
    // "5." and ".5" pass; a lone sign or point has no digit and fails.
    if (i != text.size() || (wholeDigits == 0 && places == 0)) return std::nullopt;
    qint64 raw = 0;
    // For "-1.5", 1 * 10000 + 5 * kPow10[3] gives 15000. raw is never negative, so negating it
    // below cannot overflow.
    if (overflow || __builtin_mul_overflow(whole, kScale, &raw) ||
        __builtin_add_overflow(raw, fraction * kPow10[4 - places], &raw)) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
    }
    return Money(negative ? -raw : raw);
}

Money Money::rounded(int places) const {
    // Returning here also keeps unit above 1; with unit 1 both tests below would fire on a rest of
    // 0.
    if (places >= 4) return *this;
    if (places < 0) places = 0;
    const qint64 unit = kPow10[4 - places];
    // The rest takes the sign of the value: at two places 12350 leaves 50 and becomes 12400, and
    // -12350 leaves -50 and becomes -12400.
    const qint64 rest = value_ % unit;
    qint64 base = value_ - rest;
    if (rest >= unit / 2) base = checkedAdd(base, unit);
    if (rest <= -unit / 2) base = checkedAdd(base, -unit);
    return Money(base);
}

QString Money::toString(int places) const {
    if (places < 0) places = 0;
    if (places > 4) places = 4;
    const qint64 v = rounded(places).value_;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    QString out = QString::number(magnitude / kScale);
    if (places > 0) {
        const quint64 frac = (magnitude % kScale) / quint64(kPow10[4 - places]);
        // Padding keeps leading zeros: 1.05 has frac 5, which must read "05".
        out += u'.' + QString::number(frac).rightJustified(places, u'0');
    }
    return v < 0 ? u'-' + out : out;
}

QString Money::toPlainString() const {
    QString out = toString(4);
    if (out.contains(u'.')) {
        while (out.endsWith(u'0')) out.chop(1);
        if (out.endsWith(u'.')) out.chop(1);
    }
    return out;
}

Money Money::operator+(Money other) const {
    return Money(checkedAdd(value_, other.value_));
}
Money Money::operator-(Money other) const {
    qint64 r = 0;
    if (__builtin_sub_overflow(value_, other.value_, &r)) throw MoneyOverflow();
    return Money(r);
}
Money Money::operator-() const {
    // Subtracting from zero lets the smallest value raise MoneyOverflow.
    return Money(0) - *this;
}

Money Money::times(Money factor) const {
    // Exact product in 1e-8 units, then back to 1e-4 with halves away from zero.
    __extension__ using Wide = __int128;
    // 128 bits hold the product of any two 64-bit values. For 0.0001 times 0.5 it is 5000, with
    // quotient 0 and rest 5000, which rounds up to 0.0001.
    const Wide product = static_cast<Wide>(value_) * factor.value_;
    const Wide q = product / kScale;
    const Wide rest = product % kScale;
    Wide r = q;
    if (rest >= kScale / 2) r += 1;
    if (rest <= -kScale / 2) r -= 1;
    if (r > INT64_MAX || r < INT64_MIN) throw MoneyOverflow();
    return Money(static_cast<qint64>(r));
}

Money Money::times(qint64 factor) const {
    return Money(checkedMul(value_, factor));
}

}  // namespace tamsel
