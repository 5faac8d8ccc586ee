#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>
#include <limits>

namespace tamsel {

// A local date and time of day to the second, or nothing. Stored as "YYYY-MM-DD HH:MM:SS"; light enough to
// keep a million of them in memory and to read them without QDateTime.
class DateTime {
  public:
    constexpr DateTime() = default;
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromDate(QDate date);
    static DateTime fromQDateTime(const QDateTime& dt);
    // "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD"; anything else gives null.
    static DateTime fromStored(const char* p, qsizetype n);
    static DateTime fromStored(const QString& text);

    constexpr bool isNull() const { return secs_ == kNull; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return isNull() ? 0 : int(secsOfDay() / 3600); }
    int minute() const { return isNull() ? 0 : int(secsOfDay() / 60 % 60); }
    int second() const { return isNull() ? 0 : int(secsOfDay() % 60); }
    bool isMidnight() const { return !isNull() && secsOfDay() == 0; }
    DateTime dateOnly() const;
    QDate date() const;
    QDateTime toQDateTime() const;
    // The stored form; the empty text for null.
    QString toStored() const;
    // Days since 1970-01-01 (negative before).
    qint64 dayNumber() const { return floorDiv(secs_, 86400); }
    constexpr qint64 secsSinceEpoch() const { return secs_; }

    // NOLINTNEXTLINE(modernize-use-nullptr): the check takes the 0 of the defaulted <=> for a null pointer
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

  private:
    static constexpr qint64 kNull = std::numeric_limits<qint64>::min();
    static constexpr qint64 floorDiv(qint64 a, qint64 b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
    qint64 secsOfDay() const { return secs_ - dayNumber() * 86400; }
    qint64 secs_ = kNull;
};

// The system's short date format with a four-digit year: how dates are shown and typed everywhere.
QString shortDateFormat();
// A whole date as the office types it: the short format (2021/11/2), with "-" or "." between its parts, or
// eight digits (20211102); the year always of four digits. Anything else is no date.
QDate parseTypedDate(const QString& text);

}  // namespace tamsel
