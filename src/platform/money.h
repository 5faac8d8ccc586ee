#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace tamsel {

// An exact amount in ten-thousandths. It never meets a double; it rounds halves away from zero, and only
// where a caller names the number of places.
class Money {
  public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { return Money(tenThousandths); }
    static Money fromInt(qint64 whole);
    // Accepts an optional sign, digits and at most four decimals; blanks around are ignored. A number too
    // large for an amount is none either, and says so through outOfRange.
    static std::optional<Money> parse(QStringView text, bool* outOfRange = nullptr);

    constexpr qint64 raw() const { return value_; }
    constexpr bool isZero() const { return value_ == 0; }
    constexpr bool isNegative() const { return value_ < 0; }

    // Rounded to the given number of decimal places (0 to 4), halves away from zero.
    Money rounded(int places) const;
    // The whole part after rounding to whole units.
    qint64 wholeRounded() const { return rounded(0).value_ / kScale; }
    // Fixed decimals, rounding first: 1725.5 -> "1725.50".
    QString toString(int places = 2) const;
    // Without trailing zeros: 1.5000 -> "1.5", 3 -> "3".
    QString toPlainString() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    // Product of two amounts (price times quantity), rounded to four places.
    Money times(Money factor) const;
    Money times(qint64 factor) const;

    // NOLINTNEXTLINE(modernize-use-nullptr): the check takes the 0 of the defaulted <=> for a null pointer
    friend constexpr auto operator<=>(Money, Money) = default;

  private:
    constexpr explicit Money(qint64 v) : value_(v) {}
    qint64 value_ = 0;
};

// Raised by arithmetic that leaves the range of Money.
class MoneyOverflow : public std::overflow_error {
  public:
    MoneyOverflow() : std::overflow_error("money overflow") {}
};

}  // namespace tamsel
