/*
 * Converts calendar dates and times to and from one signed count of seconds since 1970-01-01, and
 * to and from text. Values are built through fromParts, which checks ranges and gives null for an
 * impossible date or time; the other from… functions end there. Reading goes the other way:
 * dayNumber floors the seconds to a day, and civilFromDays turns that day into year, month and
 * day. Null is tested before decoding, because its sentinel is an ordinary integer that would
 * otherwise come out as a date.
 */
#include "platform/date_time.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// Howard Hinnant's civil-date algorithms.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year and January and
    // February belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy
    // 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down: year -1 falls in era -1, and
    // yoe stays within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

struct Civil {
    int y;
    int m;
    int d;
};

// The inverse of daysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence
// day 1 of month 1; the year steps from 1969 to 1970 because January closes the March-based year.
Civil civilFromDays(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = static_cast<qint64>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The caller must make sure that n characters can be read. On failure out may hold the digits read
// so far, so only the return value counts.
bool digits(const char* p, int n, int& out) {
    out = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        out = out * 10 + (p[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return {};
    DateTime out;
    // 1970-01-02 00:01:00 becomes 1 * 86400 + 60 = 86460.
    out.secs_ = daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + qint64(hour) * 3600 +
                qint64(minute) * 60 + second;
    return out;
}

DateTime DateTime::fromDate(QDate date) {
    return date.isValid() ? fromParts(date.year(), date.month(), date.day()) : DateTime{};
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    // The clock reading is taken as it stands, without converting the time zone; milliseconds are
    // dropped.
    const QTime t = dt.time();
    return fromParts(dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second());
}

DateTime DateTime::fromStored(const char* p, qsizetype n) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length is tested first, and the short-circuit keeps the later reads inside the n
    // characters.
    if (n < 10 || !digits(p, 4, y) || p[4] != '-' || !digits(p + 5, 2, mo) || p[7] != '-' ||
        !digits(p + 8, 2, d))
        return {};
    if (n >= 16) {
        if ((p[10] != ' ' && p[10] != 'T') || !digits(p + 11, 2, h) || p[13] != ':' || !digits(p + 14, 2, mi))
            return {};
        if (n >= 19 && (p[16] != ':' || !digits(p + 17, 2, s))) return {};
    }
    return fromParts(y, mo, d, h, mi, s);
}

DateTime DateTime::fromStored(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    return fromStored(bytes.constData(), bytes.size());
}

int DateTime::year() const {
    return isNull() ? 0 : civilFromDays(dayNumber()).y;
}
int DateTime::month() const {
    return isNull() ? 0 : civilFromDays(dayNumber()).m;
}
int DateTime::day() const {
    return isNull() ? 0 : civilFromDays(dayNumber()).d;
}

DateTime DateTime::dateOnly() const {
    if (isNull()) return {};
    DateTime out;
    // The day is floored, so an hour before 1970 (-3600) belongs to day -1 and gives -86400, not
    // 0.
    out.secs_ = dayNumber() * 86400;
    return out;
}

QDate DateTime::date() const {
    if (isNull()) return {};
    const Civil c = civilFromDays(dayNumber());
    return QDate(c.y, c.m, c.d);
}

QDateTime DateTime::toQDateTime() const {
    if (isNull()) return {};
    return QDateTime(date(), QTime(hour(), minute(), second()));
}

QString DateTime::toStored() const {
    if (isNull()) return {};
    const Civil c = civilFromDays(dayNumber());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.y, c.m, c.d, hour(), minute(),
                  second());
    return QString::fromLatin1(buf);
}

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The test is needed because "yy" also matches inside "yyyy" and would double it; "dd/MM/yy"
    // becomes "dd/MM/yyyy".
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QDate parseTypedDate(const QString& text) {
    // The \2 demands the same separator twice: 2021/11/2 matches, 2021/11-2 does not. The patterns
    // check only the shape; a month 13 yields an invalid QDate.
    static const QRegularExpression parts(u"^(\\d{4})([/.-])(\\d{1,2})\\2(\\d{1,2})$"_s);
    static const QRegularExpression digits(u"^(\\d{4})(\\d{2})(\\d{2})$"_s);
    const QString t = text.trimmed();
    QRegularExpressionMatch m = digits.match(t);
    if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = parts.match(t);
    if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return {};
}

}  // namespace tamsel
