/*
 * Builds a new database file with an invented kindergarten, driven by one seeded generator.
 * generateBook creates the file and hands a connection to Generator::run, which plans classes,
 * people and money in memory, fits receipts and lines to the size asked for, prices them and
 * writes the lot in one transaction. writeAll replays the planned money as one stream of events by
 * time, so ids, receipt numbers and balances come out in order. The steps share the vectors of
 * Generator and one Rng: their order matters, and one draw more or less changes what follows it.
 * Amounts, memos and counters follow the rules checkBook tests.
 */
#include "book_generator.h"

#include "book_words.h"
#include "row_writer.h"

#include "core/database.h"
#include "core/settings_store.h"
#include "core/tables.h"
#include "platform/chinese_text.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

// xoshiro256** seeded through splitmix64: the same numbers for a seed on every machine and compiler.
class Rng {
  public:
    // An all-zero state would make next() return 0 forever. splitmix64 gives a different word at
    // each of the four steps, so at most one can be 0 and any seed works, 0 included.
    explicit Rng(quint64 seed) {
        for (quint64& s : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    quint64 next() {
        // Taken from the state before it moves on. The steps below build on each other's new
        // values, so their order is part of the sequence.
        const quint64 result = rotl(s_[1] * 5, 7) * 9;
        // Has to be read before s_[1] is changed below.
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // 0 <= result < bound.
    int below(int bound) { return bound <= 1 ? 0 : int(next() % quint64(bound)); }
    // Both ends can come up. When hi equals lo nothing is drawn from the generator, because
    // below(1) returns 0 at once.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // 0 is never true and 100 is always true, yet both use up a draw.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty: below(0) gives 0, and list[0] would then be read.
    template <class C>
    QString word(const C& list) {
        return QString::fromUtf16(list[size_t(below(int(list.size())))]);
    }
    // Leading zeros stay, so the result is text of exactly n characters, not a number.
    QString digits(int n) {
        QString out;
        for (int i = 0; i < n; ++i) out += QChar(u'0' + below(10));
        return out;
    }

  private:
    // k must lie between 1 and 63, since a shift by 64 is undefined; next() uses 7 and 45.
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<quint64, 4> s_{};
};

// The targets for one size of book. Where they are not 0 they depend on each other: fitLines
// cannot finish unless lines lies between receipts and ten times receipts, ten being the items of
// a level, and planGuardians cannot unless guardians is at most three times children.
struct Scale {
    int years;
    // Also the number of entries read from words::kSectionNumbers, which must be at least as long.
    int sections;  // classes per grade
    int children;
    int guardians;  // 0: as they come
    int staff;
    int receipts;  // 0: as they come
    int lines;     // 0: as they come
    // Income and expense records together, the monthly wages, rent and utilities among them.
    int records;
    // Children with a photo, not different pictures: makePhotos draws 16 and writeAll hands them
    // out in turn.
    int photos;
    int assessments;
    // planStaff takes them from the staff list up to index handlers + 2, so staff must be at least
    // handlers + 3.
    int handlers;
};

constexpr Scale kDemo{2, 3, 300, 0, 40, 0, 0, 240, 0, 6, 3};
// Works out at about 33 receipts a child and 5 lines a receipt; kTenth keeps both ratios and the
// ten years.
constexpr Scale kLarge{10, 20, 6000, 10000, 300, 200000, 1000000, 30000, 500, 600, 6};
constexpr Scale kTenth{10, 2, 600, 1000, 30, 20000, 100000, 3000, 50, 60, 6};

// Demo leaves the switch and shares the last return with any value outside the enum, so each path
// returns a scale.
constexpr Scale scaleOf(BookSize size) {
    switch (size) {
        case BookSize::Large:
            return kLarge;
        case BookSize::Tenth:
            return kTenth;
        case BookSize::Demo:
            break;
    }
    return kDemo;
}

QString w(const char16_t* s) {
    return QString::fromUtf16(s);
}

Money yuan(qint64 whole) {
    return Money::fromInt(whole);
}

// The raw value counts ten-thousandths of a yuan, so a cent is 100: 1550 cents become 155000,
// which is 15.50 yuan.
Money cents(qint64 c) {
    return Money::fromRaw(c * 100);
}

// Qt numbers Monday 1 to Sunday 7. Public holidays are not known here and pass as office days.
bool weekend(QDate d) {
    return d.dayOfWeek() >= 6;
}

// The nearest office day on or after d, or before it when that would pass the last day of the books.
QDate officeDay(QDate d, QDate last) {
    while (weekend(d)) d = d.addDays(1);
    // The result can be earlier than d: with d a Saturday and last the Sunday after it, the first
    // loop lands on Monday, and this one goes back from Sunday to Friday. Callers with a lower
    // bound have to test it again.
    if (d > last) {
        d = last;
        while (weekend(d)) d = d.addDays(-1);
    }
    return d;
}

// A school year is named after the September it starts in, so January to August belong to the year
// before.
int schoolYear(QDate d) {
    return d.month() >= 9 ? d.year() : d.year() - 1;
}

// At most 23, which fits the quint8 of ReceiptPlan::mealDays.
int weekdaysIn(int year, int month) {
    int n = 0;
    const QDate first(year, month, 1);
    for (int i = 0; i < first.daysInMonth(); ++i) n += weekend(first.addDays(i)) ? 0 : 1;
    return n;
}

// secsOfDay must be below 86400. 30600 gives 08:30:00: 30600 / 3600 is 8, and 510 % 60 is 30.
DateTime at(QDate d, int secsOfDay) {
    return DateTime::fromParts(d.year(), d.month(), d.day(), secsOfDay / 3600, secsOfDay / 60 % 60,
                               secsOfDay % 60);
}

// A mainland ID-card number with its check character.
QString idNumber(Rng& rng, QDate birthday, bool male) {
    static constexpr std::array<const char16_t*, 6> regions = {u"430102", u"430103", u"430104",
                                                               u"430105", u"430111", u"430121"};
    // The last of these three digits tells the sex: odd numbers from 1 to 997 for males, even ones
    // from 2 to 998 for females.
    int seq = rng.range(1, 499) * 2 - (male ? 1 : 0);
    QString id =
        rng.word(regions) + birthday.toString(u"yyyyMMdd"_s) + QString::number(seq).rightJustified(3, u'0');
    // The 17 digits are weighted and summed modulo 11, and the remainder picks the check character
    // from the string below; a remainder of 2 gives X.
    static constexpr int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (id[i].unicode() - u'0') * weights[i];
    return id + QChar(u"10X98765432"[sum % 11]);
}

QString mobile(Rng& rng) {
    static constexpr std::array<const char16_t*, 12> prefixes = {
        u"130", u"133", u"135", u"136", u"137", u"138", u"139", u"150", u"158", u"186", u"187", u"189"};
    // A separate statement, so that the prefix is drawn before the digits; within one expression
    // either could come first.
    const QString prefix = rng.word(prefixes);
    return prefix + rng.digits(8);
}

QString address(Rng& rng) {
    // One draw after another: the order in which operands are evaluated is not fixed.
    QString out = rng.word(words::kDistricts);
    out += rng.word(words::kRoads);
    out += QString::number(rng.range(1, 399)) + u"号"_s;
    out += rng.word(words::kEstates);
    out += QString::number(rng.range(1, 30)) + u"栋"_s;
    // Kept in a variable because it makes the room number: floor 12 and flat 3 give 1203.
    const int floor = rng.range(1, 32);
    out += QString::number(floor * 100 + rng.range(1, 4)) + u"室"_s;
    return out;
}

// ---- fee schedule ------------------------------------------------------------------------------------

enum class Fee { Tuition, Meals, Bus, Books, Uniform, Insurance, Interest, Activity, Nap, Errand, Boarding };

// One fee of a level. The code tests fee; name and unit are just written out.
struct FeeDef {
    Fee fee;
    const char16_t* name;
    const char16_t* unit;
    qint64 priceCents;
};

// Its place in feeSchedule() plus one is the level's id, and childChargeLevelId - 1 leads back to
// it.
struct LevelDef {
    const char16_t* name;
    const char16_t* memo;
    std::vector<FeeDef> items;
};

// Level 1 and its first three items are the starter rows of a new database.
const std::vector<LevelDef>& feeSchedule() {
    // Order is meaning here: run and writeAll both number the items 1, 2, 3 and so on through the
    // levels, and receipts keep indexes into a level's list. A level may hold up to kMaxLines
    // items, since fitLines can put each of them on one receipt.
    static const std::vector<LevelDef> schedule = {
        {u"普通",
         u"",
         {{Fee::Tuition, u"保教费", u"月", 120000},
          {Fee::Meals, u"伙食费", u"天", 1550},
          {Fee::Bus, u"校车费", u"月", 20000},
          {Fee::Books, u"书本费", u"学期", 18000},
          {Fee::Uniform, u"园服费", u"套", 26000},
          {Fee::Insurance, u"保险费", u"年", 10000},
          {Fee::Interest, u"兴趣班费", u"月", 30000},
          {Fee::Activity, u"活动费", u"次", 5000},
          {Fee::Nap, u"午托费", u"月", 15000},
          {Fee::Errand, u"代办费", u"次", 8000}}},
        {u"全托",
         u"周一至周五在园住宿",
         {{Fee::Tuition, u"保教费", u"月", 180000},
          {Fee::Meals, u"伙食费", u"天", 2200},
          {Fee::Boarding, u"住宿费", u"月", 60000},
          {Fee::Bus, u"校车费", u"月", 20000},
          {Fee::Books, u"书本费", u"学期", 18000},
          {Fee::Uniform, u"园服费", u"套", 26000},
          {Fee::Insurance, u"保险费", u"年", 10000},
          {Fee::Interest, u"兴趣班费", u"月", 30000},
          {Fee::Activity, u"活动费", u"次", 5000},
          {Fee::Errand, u"代办费", u"次", 8000}}},
        {u"教职工子女",
         u"本园教职工子女优惠",
         {{Fee::Tuition, u"保教费", u"月", 90000},
          {Fee::Meals, u"伙食费", u"天", 1550},
          {Fee::Bus, u"校车费", u"月", 15000},
          {Fee::Books, u"书本费", u"学期", 18000},
          {Fee::Uniform, u"园服费", u"套", 26000},
          {Fee::Insurance, u"保险费", u"年", 10000},
          {Fee::Interest, u"兴趣班费", u"月", 24000},
          {Fee::Activity, u"活动费", u"次", 5000},
          {Fee::Nap, u"午托费", u"月", 12000},
          {Fee::Errand, u"代办费", u"次", 8000}}},
    };
    return schedule;
}

// A fee with the id its row will get. levels_ mirrors feeSchedule(), so the same two indexes find
// an item in either.
struct StoredItem {
    int id;
    Fee fee;
    QString unit;
    Money price;
};

// ---- what is planned before anything is written ----------------------------------------------------

struct Kid {
    // The row as it will be inserted; its prepayment stays open until writeAll has replayed the
    // money.
    Child row;
    // The year in whose September the child's first school year starts; graduation comes three
    // years later.
    int cohort = 0;
    int section = 0;
    QDate join, end;  // end: the last day in the kindergarten (today for those still there)
    // Never both true: leaving early takes graduated back.
    bool graduated = false, left = false;
    bool bus = false, nap = false, interest = false, depositor = false;
    int guardians = 1;
    // Index into parents_ of the first guardian, whose details go on the leave record; -1 while
    // there is none.
    int firstParent = -1;
    // The prepaid money left, moved by deposits and receipts in writeAll and untouched during
    // planning.
    Money balance;
    // Julian days, filled by priceReceipts and read by planDeposits, which must therefore run
    // later. A deposit on such a day could be replayed after the receipt, while the check puts
    // deposits first.
    QSet<qint64> receiptDays;
};

constexpr int kMaxLines = 12;

struct ReceiptPlan {
    ReceiptPlan(int k, QDate d, int s, int l) : kid(k), date(d), secs(s), level(l) {}
    // Index into kids_, not the child's id, which is one higher.
    int kid;
    QDate date;
    int secs;
    int level;
    quint8 count = 0;
    std::array<quint8, kMaxLines> items{};  // indexes into the level's items
    // Both stay 0 on extra receipts, which are planned without meals; lineAmount allows for
    // fitLines adding them.
    quint8 mealDays = 0, absent = 0;
    bool discount = false;
    int handler = 0, payMode = 0;
    // arrears is what stays owing on the day of the receipt, arrearsLeft what remains after the
    // planned collections. The cash follows from the first; the Trans row stores the second.
    Money sum, arrears, arrearsLeft;
    // Set when writeAll reaches the receipt, 0 before that.
    int transId = 0;

    // Searches the first count entries and no further: unused ones are filled with 0, which is a
    // valid index and would be found as item 0.
    bool has(int item) const {
        return std::find(items.begin(), items.begin() + count, quint8(item)) != items.begin() + count;
    }
};

struct DepositPlan {
    int kid;
    QDate date;
    int secs;
    Money amount;
    int handler, payMode;
};

// receipt is an index into receipts_, so that vector must not change once priceReceipts has made
// these plans.
struct CollectionPlan {
    int receipt;
    QDate date;
    int secs;
    // What was owing before this payment and how much it paid; the next one for the same receipt
    // starts at before - paid.
    Money before, paid;
    int handler, payMode;
};

// item counts from 1, one above its index in kExpendItems, and money is negative for an expense.
struct RecordPlan {
    QDate date;
    int secs;
    int item;
    Money money;
    int handler, payMode;
    QString code, invoice, memo;
};

// The order of the values breaks ties within one second, so a deposit is replayed before a receipt
// that could draw on it.
enum class Kind : quint8 { Deposit, Receipt, Collection, Record };

struct Event {
    qint64 when;
    Kind kind;
    // Which vector this points into depends on kind.
    int index;
    // No two events compare equal, because index differs within a kind. std::sort is not stable,
    // but with this it can give just one order.
    bool operator<(const Event& o) const {
        return std::tie(when, kind, index) < std::tie(o.when, o.kind, o.index);
    }
};

struct ExpendDef {
    const char16_t* type;
    const char16_t* name;
    // Range of a record's amount. Wages and rent have 0 and 0: planRecords computes them from the
    // number of staff.
    int lo, hi;  // yuan
};

// Items 1 to 4 are the starter rows of a new database.
constexpr std::array<ExpendDef, 12> kExpendItems = {{
    {u"收入", u"其它收入", 100, 3000},
    {u"支出", u"办公用品", 100, 2000},
    {u"支出", u"水电费", 2000, 8000},
    {u"支出", u"教职工工资", 0, 0},
    {u"支出", u"食材采购", 2000, 15000},
    {u"支出", u"教玩具采购", 500, 8000},
    {u"支出", u"房屋租金", 0, 0},
    {u"支出", u"设备维修", 200, 5000},
    {u"收入", u"场地出租", 2000, 10000},
    {u"收入", u"兴趣班分成", 1000, 6000},
    {u"收入", u"政府补贴", 10000, 50000},
    {u"支出", u"通讯网络费", 300, 800},
}};

// Holds the whole plan in memory between the steps. An object is good for one call of run(), as
// the vectors are appended to and not cleared.
class Generator {
  public:
    Generator(const BookOptions& options)
        : scale_(scaleOf(options.size)),
          rng_(options.seed),
          today_(options.today),
          start_(options.today.addYears(-scale_.years).addDays(1)) {}

    Result<BookCounts> run(Connection& conn);

  private:
    // From 08:00 to 17:30, both included.
    int officeSecs() { return rng_.range(8 * 3600, 17 * 3600 + 1800); }
    QString childName(bool male, QSet<QString>& taken);
    // The parts are drawn one after another, with a second given character in 60% of names.
    // Repeats are possible; childName adds the uniqueness that children need.
    QString personName(bool male) {
        const auto& given = male ? words::kBoyChars : words::kGirlChars;
        QString name = rng_.word(words::kSurnames);
        name += rng_.word(given);
        if (rng_.chance(60)) name += rng_.word(given);
        return name;
    }

    void planClasses();
    void planChildren();
    void planGuardians();
    void planStaff();
    void planReceipts();
    // Returns false, with nothing planned, when the day lies outside the child's stay or the
    // books.
    bool addExtraReceipt(int kid, QDate day);
    void fitReceipts();
    void fitLines();
    void priceReceipts();
    void planDeposits();
    void planRecords();
    // k is the position on the receipt, not the item's index in its level; count and price may be
    // null.
    Money lineAmount(const ReceiptPlan& p, int k, Money* count, Money* price) const;
    QByteArrayList makePhotos();

    Result<void> writeAll(Connection& conn, BookCounts& counts);

    Scale scale_;
    Rng rng_;
    // start_ is computed from scale_, so scale_ has to stay declared above it. With two years and
    // today on 30 June, start_ is 1 July two years earlier.
    QDate today_, start_;

    std::vector<ChildType> classes_;
    std::map<std::pair<int, int>, int> classOf_;  // (grade, section) -> class id
    // Filled in run() once the receipts are fitted, before lineAmount first needs it.
    std::vector<std::vector<StoredItem>> levels_;
    std::vector<ChargeItem> items_;
    std::vector<Kid> kids_;
    std::vector<Parents> parents_;
    std::vector<Department> departments_;
    std::vector<Position> positions_;
    std::vector<Teacher> staff_;
    std::vector<QString> handlers_;
    std::vector<QString> payModes_;
    std::vector<ReceiptPlan> receipts_;
    std::vector<DepositPlan> deposits_;
    std::vector<CollectionPlan> collections_;
    std::vector<RecordPlan> records_;
};

// Draws until a name is new and has no limit, so the word lists must offer far more names than
// there are children.
QString Generator::childName(bool male, QSet<QString>& taken) {
    // Names are kept apart: deposits and collections name the child in their memo only.
    for (;;) {
        QString name = personName(male);
        if (!taken.contains(name)) {
            taken.insert(name);
            return name;
        }
    }
}

// The three grades get ids 1 to 3, and the sections follow grade by grade, each with its grade as
// parent.
void Generator::planClasses() {
    const char16_t* grades[] = {u"小", u"中", u"大"};
    // Class 1 "小班" is a starter row; the other two grades and the sections hang below.
    classes_ = {{1, 0, u"小班"_s}, {2, 0, u"中班"_s}, {3, 0, u"大班"_s}};
    for (int g = 0; g < 3; ++g)
        for (int s = 0; s < scale_.sections; ++s) {
            // Counting grades and sections from 0, with three sections a grade, grade 1 and
            // section 2 get 4 + 3 + 2 = 9.
            const int id = int(classes_.size()) + 1;
            classes_.push_back({id, g + 1, w(grades[g]) + w(words::kSectionNumbers[size_t(s)]) + u"班"_s});
            classOf_[{g, s}] = id;
        }
}

void Generator::planChildren() {
    // Children stay three years, so those who entered two school years before the one the books
    // open in can still be there on the first day.
    const int firstCohort = schoolYear(start_) - 2;
    const int lastCohort = schoolYear(today_);
    // Two years of books starting on 1 July span five cohorts, and i % cohorts below shares 300
    // children out as 60 each.
    const int cohorts = lastCohort - firstCohort + 1;
    QSet<QString> names;
    for (int i = 0; i < scale_.children; ++i) {
        Kid k;
        k.cohort = firstCohort + i % cohorts;
        k.section = rng_.below(scale_.sections);
        const bool male = rng_.chance(52);
        const QDate sep(k.cohort, 9, 1);
        // Most join in the first 15 days of September, the others up to 290 days after the first,
        // around the middle of June.
        if (rng_.chance(85))
            k.join = sep.addDays(rng_.range(0, 14));
        else
            k.join = sep.addDays(rng_.range(15, 290));
        // A join date in the future is drawn again between the first of September and today. sep
        // itself cannot be later than today, since the last cohort is today's school year.
        if (k.join > today_) k.join = sep.addDays(rng_.below(int(sep.daysTo(today_)) + 1));
        k.join = officeDay(k.join, today_);
        if (k.join < sep) k.join = sep;  // a Sunday the first of September, with today the same day
        // 10 July, or the Monday after it when that is a weekend.
        const QDate graduation = officeDay(QDate(k.cohort + 3, 7, 10), QDate(k.cohort + 3, 7, 31));
        k.end = today_;
        if (graduation <= today_) {
            k.graduated = true;
            k.end = graduation;
        }
        // Leaving early, while the books are kept.
        const QDate firstEarly = std::max(k.join.addDays(30), start_);
        // Ends a day before graduation and before today, so a leaver is not mistaken for a child
        // still there, whose end is today_.
        const QDate lastEarly = std::min(graduation.addDays(-1), today_.addDays(-1));
        // chance() comes first so that it is drawn for each child, with or without room to leave
        // early.
        if (rng_.chance(7) && firstEarly < lastEarly) {
            k.left = true;
            k.graduated = false;
            k.end =
                officeDay(firstEarly.addDays(rng_.range(0, int(firstEarly.daysTo(lastEarly)))), lastEarly);
        }
        // 80% get level 0, 12% level 1 (60% of the other 20%) and 8% level 2, as indexes into
        // feeSchedule().
        const int level = rng_.chance(80) ? 0 : (rng_.chance(60) ? 1 : 2);
        k.bus = rng_.chance(30);
        // Level 1 has no nap fee in the schedule, and for its children nothing is drawn here.
        k.nap = level != 1 && rng_.chance(20);
        k.interest = rng_.chance(25);
        k.depositor = rng_.chance(15);

        Child& c = k.row;
        c.childName = childName(male, names);
        c.childPinYin = topy(c.childName);
        c.childSex = male ? u"男"_s : u"女"_s;
        // Born in the twelve months from September four years before the cohort, which makes the
        // child three, or just four, when its first school year begins.
        c.childBirthday = DateTime::fromDate(QDate(k.cohort - 4, 9, 1).addDays(rng_.range(0, 364)));
        c.childKey = rng_.chance(90) ? idNumber(rng_, c.childBirthday.date(), male) : QString();
        c.childAccount = u"湖南省长沙市"_s + rng_.word(words::kDistricts);
        c.childAccountType = rng_.chance(80) ? u"城镇户口"_s : u"农业户口"_s;
        c.childAdd = address(rng_);
        c.childChargeLevelId = level + 1;
        c.childCode = rng_.chance(70) ? rng_.digits(8) : QString();
        c.childEthnic = rng_.chance(94) ? u"汉族"_s : rng_.word(words::kEthnicOthers);
        c.childHometown = rng_.word(words::kProvinces);
        c.childJoinDate = DateTime::fromDate(k.join);
        c.childMemo = rng_.chance(8) ? rng_.word(words::kChildMemos) : QString();
        c.childPresent = rng_.chance(10) ? personName(rng_.chance(50)) : QString();
        c.childSion = level == 1 ? u"全托"_s : (rng_.chance(95) ? u"日托"_s : u"周托"_s);
        // The class is that of the last day. A graduate leaves in July of cohort + 3, which is
        // still school year cohort + 2, so the grade is 2.
        const int grade = std::clamp(schoolYear(k.end) - k.cohort, 0, 2);
        c.childTypeId = classOf_.at({grade, k.section});
        // The child-refs rule wants a leave date with 毕业 and with 离园, so both branches set one.
        if (k.graduated) {
            c.childStatus = u"毕业"_s;
            c.childLeaveDate = DateTime::fromDate(k.end);
        } else if (k.left) {
            c.childStatus = u"离园"_s;
            c.childLeaveDate = DateTime::fromDate(k.end);
        } else {
            // One roll serves both limits: 2% become 停学, 1% 其它 and the rest 在校.
            const int roll = rng_.below(100);
            c.childStatus = roll < 2 ? u"停学"_s : (roll < 3 ? u"其它"_s : u"在校"_s);
        }
        kids_.push_back(std::move(k));
    }
    // Ids follow the order of registration.
    std::stable_sort(kids_.begin(), kids_.end(), [](const Kid& a, const Kid& b) { return a.join < b.join; });
    // Numbers each cohort from 1 in order of joining: the seventh child of cohort 2023 becomes
    // 20230007.
    std::map<int, int> sidSeq;
    for (size_t i = 0; i < kids_.size(); ++i) {
        // From here on id and index differ by one. The later plans hold these indexes, so kids_
        // must not be sorted again.
        kids_[i].row.childId = int(i) + 1;
        kids_[i].row.childSid = QString::number(kids_[i].cohort) +
                                QString::number(++sidSeq[kids_[i].cohort]).rightJustified(4, u'0');
    }
}

void Generator::planGuardians() {
    const int n = int(kids_.size());
    if (scale_.guardians > 0) {
        // Each child starts with one guardian, and random children get a second or third until the
        // total is reached.
        int total = n;
        while (total < scale_.guardians) {
            Kid& k = kids_[size_t(rng_.below(n))];
            if (k.guardians < 3) {
                ++k.guardians;
                ++total;
            }
        }
    } else {
        for (Kid& k : kids_) {
            // 20% have one guardian, 70% two and 10% three.
            const int roll = rng_.below(100);
            k.guardians = roll < 20 ? 1 : (roll < 90 ? 2 : 3);
        }
    }
    struct Relation {
        const char16_t* name;
        bool male;
    };
    constexpr Relation first[] = {{u"父亲", true}, {u"母亲", false}};
    constexpr Relation others[] = {{u"爷爷", true}, {u"奶奶", false}, {u"外公", true}, {u"外婆", false}};
    for (Kid& k : kids_) {
        const bool motherFirst = rng_.chance(55);
        for (int g = 0; g < k.guardians; ++g) {
            // The second guardian is the other parent and the third a grandparent, so neither
            // parent appears twice. Just the third costs a draw here.
            Relation r = g == 0 ? first[motherFirst ? 1 : 0]
                                : (g == 1 ? first[motherFirst ? 0 : 1] : others[rng_.below(4)]);
            Parents p;
            p.parentsId = int(parents_.size()) + 1;
            p.childId = k.row.childId;
            // 欧阳 is the one surname of two characters handled here. Another one in
            // words::kSurnames would need the same test, or the relatives would get half of it.
            const QString surname =
                k.row.childName.startsWith(u"欧阳"_s) ? u"欧阳"_s : k.row.childName.left(1);
            // The father and his father share the child's surname. The mother's father does not,
            // so he gets a name drawn on its own.
            if (r.male && QString::fromUtf16(r.name) != u"外公"_s) {
                p.parentsName = surname + rng_.word(words::kBoyChars);
                p.parentsName += rng_.word(words::kBoyChars);
            } else {
                p.parentsName = personName(r.male);
            }
            p.parentsRelation = w(r.name);
            p.parentsSex = r.male ? u"男"_s : u"女"_s;
            p.parentsSms = g == 0;
            p.parentsTel = mobile(rng_);
            p.parentsUnit = g < 2 ? rng_.word(words::kWorkUnits) : QString();
            p.parentsPost = g < 2 ? rng_.word(words::kWorkPosts) : QString();
            // Read before push_back, so that it is the index this row is about to get.
            if (g == 0) k.firstParent = int(parents_.size());
            parents_.push_back(std::move(p));
        }
    }
}

void Generator::planStaff() {
    const char16_t* depts[] = {u"园务办公室", u"教学部", u"保育部", u"后勤部", u"财务室", u"保健室", u"食堂"};
    for (int i = 0; i < 7; ++i) departments_.push_back({i + 1, 0, w(depts[i])});
    struct Job {
        const char16_t* name;
        int dept;
        const char16_t* memo;
    };
    // The code below uses places in this table as numbers: 9 and 10 are mostly men, 5 and 6 get a
    // teacher's title. A new job belongs at the end and raises the 12 in the loop below. dept is
    // an id, counted from 1 in the order of depts.
    constexpr Job jobs[] = {{u"园长", 1, u"全面负责园务工作"},
                            {u"副园长", 1, u"分管教学与安全"},
                            {u"会计", 5, u""},
                            {u"出纳", 5, u"负责收费与现金管理"},
                            {u"保健医生", 6, u""},
                            {u"主班教师", 2, u""},
                            {u"配班教师", 2, u""},
                            {u"保育员", 3, u""},
                            {u"厨师", 7, u""},
                            {u"司机", 4, u"校车驾驶"},
                            {u"保安", 4, u""},
                            {u"后勤管理员", 4, u""}};
    for (int i = 0; i < 12; ++i) positions_.push_back({i + 1, w(jobs[i].name), w(jobs[i].memo)});
    for (int i = 0; i < scale_.staff; ++i) {
        // The first five posts are filled one by one: principal, deputy, cashier, accountant,
        // health doctor. The choice of handlers at the end depends on these places.
        int job;
        if (i == 0)
            job = 0;
        else if (i <= 2)
            job = i == 1 ? 1 : 3;
        else if (i <= 4)
            job = i == 3 ? 2 : 4;
        else {
            // The limits are running totals: 30% get job 5, 25% job 6, 25% job 7, then 8%, 5%, 5%
            // and the last 2%.
            const int roll = rng_.below(100);
            job = roll < 30   ? 5
                  : roll < 55 ? 6
                  : roll < 80 ? 7
                  : roll < 88 ? 8
                  : roll < 93 ? 9
                  : roll < 98 ? 10
                              : 11;
        }
        const bool male = (job == 9 || job == 10) ? rng_.chance(90) : rng_.chance(8);
        Teacher t;
        t.teacId = i + 1;
        t.depaId = jobs[job].dept;
        t.teacName = personName(male);
        t.teacPinYin = topy(t.teacName);
        t.teacSex = male ? u"男"_s : u"女"_s;
        const QDate birthday = today_.addYears(-rng_.range(21, 55)).addDays(-rng_.below(365));
        t.teacBirthday = DateTime::fromDate(birthday);
        t.teacKey = idNumber(rng_, birthday, male);
        t.teacAdd = address(rng_);
        t.teacCode = u"JG"_s + QString::number(i + 1).rightJustified(4, u'0');
        t.teacEduc = rng_.word(words::kEducations);
        t.teacEthnic = rng_.chance(95) ? u"汉族"_s : rng_.word(words::kEthnicOthers);
        t.teacHometown = rng_.word(words::kProvinces);
        // Up to 2000 days before the books open. The next line moves a date before the 20th
        // birthday up to it; staff are at least 21, so that day is not in the future.
        QDate joined = start_.addDays(rng_.range(-2000, int(start_.daysTo(today_))));
        if (joined < birthday.addYears(20)) joined = birthday.addYears(20);
        t.teacJoindate = DateTime::fromDate(std::min(joined, today_));
        t.teacMtel = mobile(rng_);
        t.teacPolit = rng_.word(words::kPolitical);
        t.teacPost = w(jobs[job].name);
        t.teacQQ = rng_.chance(70) ? QString::number(rng_.range(10000000, 999999999)) : QString();
        // The first five stay in service, the cashier and the accountant among them, and no draw
        // is made for them.
        t.teacStatus = i < 5 || rng_.chance(88) ? u"在职"_s : (rng_.chance(85) ? u"离职"_s : u"退体"_s);
        t.teacTitle = job >= 5 && job <= 6 ? rng_.word(words::kTeacherTitles) : QString();
        staff_.push_back(std::move(t));
    }
    // The principal's office takes the money: the cashier, the accountant, then teachers on duty.
    for (int i = 0; i < scale_.handlers; ++i)
        handlers_.push_back(staff_[size_t(i < 2 ? 2 + i : i + 3)].teacName);
    // Cash has to stay first, and the plans draw by index: records take 0, 3 or 4 and collections
    // 0 or 1, so another order would change which modes they get.
    payModes_ = {u"现金"_s, u"微信"_s, u"支付宝"_s, u"银行卡"_s, u"银行转账"_s};
}

// Plans one receipt a month for each child present, August left out, with extra ones now and then
// in between.
void Generator::planReceipts() {
    const auto& schedule = feeSchedule();
    // Gives -1 for a fee the level lacks, which add() below skips.
    auto find = [&](int level, Fee fee) -> int {
        for (size_t i = 0; i < schedule[size_t(level)].items.size(); ++i)
            if (schedule[size_t(level)].items[i].fee == fee) return int(i);
        return -1;
    };
    for (size_t ki = 0; ki < kids_.size(); ++ki) {
        Kid& k = kids_[ki];
        const QDate from = std::max(k.join, start_);
        const QDate to = std::min(k.end, today_);
        // Happens for a child who graduated before the books open.
        if (from > to) continue;
        const int level = k.row.childChargeLevelId - 1;
        // True for children who join while the books are kept; it brings uniform, books and
        // insurance onto their first receipt, whatever the month.
        bool first = k.join >= start_;
        for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
            if (month.month() == 8) continue;  // summer holiday
            // Due in the first 15 days of the month, but not before the child's first day in the
            // books.
            QDate day = std::max(month.addDays(rng_.range(0, 14)), from);
            if (first) day = from;
            day = officeDay(day, to);
            // officeDay can go back past from near the end of a stay, or on into the next month,
            // which has its own pass of this loop.
            if (day < from || day > to || day.month() != month.month()) continue;
            ReceiptPlan p{int(ki), day, officeSecs(), level};
            auto add = [&](Fee fee) {
                const int i = find(level, fee);
                if (i >= 0 && !p.has(i)) p.items[p.count++] = quint8(i);
            };
            add(Fee::Tuition);
            add(Fee::Meals);
            // Counts the weekdays of the whole month, even when the child joined in the middle of
            // it.
            p.mealDays = quint8(weekdaysIn(day.year(), day.month()));
            p.absent = quint8(rng_.chance(40) ? rng_.range(1, 5) : 0);
            if (level == 1) add(Fee::Boarding);
            if (k.bus) add(Fee::Bus);
            if (k.nap) add(Fee::Nap);
            if (k.interest) add(Fee::Interest);
            if (first || day.month() == 9 || day.month() == 3) add(Fee::Books);
            if (first) add(Fee::Uniform);
            if (first || day.month() == 9) add(Fee::Insurance);
            if (rng_.chance(10)) add(Fee::Activity);
            p.discount = rng_.chance(4);
            receipts_.push_back(p);
            first = false;
            if (rng_.chance(15)) addExtraReceipt(int(ki), officeDay(day.addDays(rng_.range(1, 20)), to));
        }
    }
    // A few families at the desk today.
    const QDate desk = officeDay(today_, today_);
    // Stops at five receipts or after 1000 tries, so a book with hardly any children present still
    // ends.
    for (int n = 0, tries = 0; n < 5 && tries < 1000; ++tries) {
        const int ki = rng_.below(int(kids_.size()));
        const Kid& k = kids_[size_t(ki)];
        if (k.end == today_ && k.join <= desk && addExtraReceipt(ki, desk)) ++n;
    }
}

// A receipt beside the monthly one: an activity, an errand, a class of interest.
bool Generator::addExtraReceipt(int ki, QDate day) {
    const Kid& k = kids_[size_t(ki)];
    if (day < std::max(k.join, start_) || day > std::min(k.end, today_)) return false;
    ReceiptPlan p{ki, day, officeSecs(), k.row.childChargeLevelId - 1};
    const auto& items = feeSchedule()[size_t(p.level)].items;
    // Without tuition, meals and boarding each level has seven or eight items left, so the loop
    // can find up to three different ones.
    const int want = rng_.range(1, 3);
    while (p.count < want) {
        const int i = rng_.below(int(items.size()));
        const Fee fee = items[size_t(i)].fee;
        if (fee == Fee::Tuition || fee == Fee::Meals || fee == Fee::Boarding || p.has(i)) continue;
        p.items[p.count++] = quint8(i);
    }
    receipts_.push_back(p);
    return true;
}

// Brings the receipts to the number asked for: second receipts of a month for activities and errands.
void Generator::fitReceipts() {
    if (scale_.receipts <= 0) return;
    // The last receipt takes the place of the one dropped. The order is lost, but writeAll sorts
    // by time anyway.
    while (int(receipts_.size()) > scale_.receipts) {
        const size_t i = size_t(rng_.below(int(receipts_.size())));
        receipts_[i] = receipts_.back();
        receipts_.pop_back();
    }
    // Just the receipts planned so far serve as a base, not those added in the loop.
    const size_t natural = receipts_.size();
    while (int(receipts_.size()) < scale_.receipts) {
        const ReceiptPlan& base = receipts_[size_t(rng_.below(int(natural)))];
        const Kid& k = kids_[size_t(base.kid)];
        const QDate day = officeDay(base.date.addDays(rng_.range(1, 20)), std::min(k.end, today_));
        // The day must be later than the base's; one moved back by officeDay leads to another
        // draw. base may no longer be valid once addExtraReceipt has grown receipts_, so it must
        // not be read after this call.
        if (day > base.date) addExtraReceipt(base.kid, day);
    }
}

// Brings the lines to the number asked for, one item more or less on receipts picked at random.
void Generator::fitLines() {
    if (scale_.lines <= 0) return;
    const auto& schedule = feeSchedule();
    qint64 lines = 0;
    for (const ReceiptPlan& p : receipts_) lines += p.count;
    const int n = int(receipts_.size());
    while (lines < scale_.lines) {
        ReceiptPlan& p = receipts_[size_t(rng_.below(n))];
        const int items = int(schedule[size_t(p.level)].items.size());
        if (p.count >= items) continue;
        int i;
        // Ends because count is below items, which leaves at least one index free.
        do i = rng_.below(items);
        while (p.has(i));
        p.items[p.count++] = quint8(i);
        ++lines;
    }
    while (lines > scale_.lines) {
        ReceiptPlan& p = receipts_[size_t(rng_.below(n))];
        // One line has to stay: the receipt-sum rule reports a receipt without lines.
        if (p.count <= 1) continue;
        --p.count;
        --lines;
    }
}

// Both priceReceipts and writeAll go through this, which keeps a receipt's sum equal to the lines
// stored with it.
Money Generator::lineAmount(const ReceiptPlan& p, int k, Money* count, Money* price) const {
    const StoredItem& item = levels_[size_t(p.level)][p.items[size_t(k)]];
    Money c = yuan(1);
    Money unit = item.price;
    // 22 meal days less 3 absent at 15.50 make 19 × 15.50 = 294.50. The floor of 1 serves the
    // receipts to which fitLines added meals, where mealDays is 0.
    if (item.fee == Fee::Meals) c = yuan(std::max(1, p.mealDays - p.absent));
    // Worked out in whole yuan: 1200 × 9 / 10 = 1080. Cents in a price would be dropped first.
    if (item.fee == Fee::Tuition && p.discount) unit = yuan(item.price.raw() / Money::kScale * 9 / 10);
    if (count) *count = c;
    if (price) *price = unit;
    return unit.times(c);
}

// Runs after the fitting, since a sum depends on the final lines, and plans the arrears and their
// collections along with it.
void Generator::priceReceipts() {
    for (ReceiptPlan& p : receipts_) {
        Money sum;
        for (int k = 0; k < p.count; ++k) sum += lineAmount(p, k, nullptr, nullptr);
        p.sum = sum;
        p.handler = rng_.below(int(handlers_.size()));
        p.payMode = rng_.chance(45) ? 0 : rng_.range(1, int(payModes_.size()) - 1);
        kids_[size_t(p.kid)].receiptDays.insert(p.date.toJulianDay());
        if (!rng_.chance(6)) continue;
        // Part of it left owing, in whole yuan.
        qint64 owed = sum.raw() * rng_.range(10, 100) / 100 / Money::kScale * Money::kScale;
        // 35% of 1549.50 is 542.325, which is cut to 542. A share below one yuan is cut to 0, and
        // then the whole sum is owed.
        if (owed <= 0) owed = sum.raw();
        p.arrears = Money::fromRaw(owed);
        p.arrearsLeft = p.arrears;
        if (!rng_.chance(75)) continue;
        const int paying = rng_.chance(70) ? 1 : 2;
        QDate day = p.date;
        for (int n = 0; n < paying && p.arrearsLeft > Money(); ++n) {
            // A day of its own for each collection, so that they follow one another.
            const QDate next = day.addDays(rng_.range(5, 45));
            // The days of a receipt's collections must rise strictly: OweList ids follow time, and
            // the check expects each collection to start from the balance the one before it left.
            if (next > today_ || officeDay(next, today_) <= day) break;
            day = officeDay(next, today_);
            Money paid = p.arrearsLeft;
            // The first of two takes about half, 271 of 542. Now and then a last one does too and
            // leaves a rest owing. At least one yuan is paid.
            if ((paying == 2 && n == 0) || rng_.chance(15))
                paid = yuan(std::max<qint64>(1, p.arrearsLeft.raw() / Money::kScale / 2));
            // The braces fix the order of the draws from left to right. In a call with plain
            // arguments it would be open, and one seed could give different books.
            collections_.push_back({int(&p - receipts_.data()), day, officeSecs(), p.arrearsLeft, paid,
                                    rng_.below(int(handlers_.size())), rng_.chance(50) ? 0 : 1});
            p.arrearsLeft -= paid;
        }
    }
}

void Generator::planDeposits() {
    for (size_t ki = 0; ki < kids_.size(); ++ki) {
        Kid& k = kids_[ki];
        const QDate from = std::max(k.join, start_);
        const QDate to = std::min(k.end, today_);
        if (!k.depositor || from >= to) continue;
        // One deposit, and another for each full 180 days: 400 days give 1 + 2 = 3.
        const int n = 1 + int(from.daysTo(to) / 180);
        for (int i = 0; i < n; ++i) {
            QDate day = officeDay(from.addDays(rng_.below(int(from.daysTo(to)) + 1)), to);
            // Never on a day with a receipt of the same child: the check orders a child's money by day.
            while (k.receiptDays.contains(day.toJulianDay()) || weekend(day)) day = day.addDays(-1);
            // Walking back may pass the child's first day; then this deposit is left out.
            if (day < from) continue;
            // 500 to 3000 yuan in steps of 100.
            deposits_.push_back({int(ki), day, officeSecs(), yuan(qint64(rng_.range(5, 30)) * 100),
                                 rng_.below(int(handlers_.size())), rng_.chance(50) ? 0 : rng_.range(1, 4)});
        }
    }
}

void Generator::planRecords() {
    // 40 staff give 160000 yuan of wages a month, which the draw below moves by up to 8000 either
    // way.
    const int staffPay = scale_.staff * 4000;
    const int rent = scale_.staff * 600;
    // amountYuan is positive for both kinds. The sign comes from the item's type, as the
    // cash-expend rule demands.
    auto add = [&](QDate day, int item, qint64 amountYuan, const QString& memo) {
        const ExpendDef& def = kExpendItems[size_t(item - 1)];
        const bool income = QStringView(def.type) == u"收入";
        const int secs = officeSecs();
        const int handler = rng_.below(int(handlers_.size()));
        const int payMode = rng_.chance(30) ? 0 : rng_.range(3, 4);
        // The two digits are random, so codes of one day may repeat.
        QString code = (income ? u"SR"_s : u"ZC"_s) + day.toString(u"yyyyMMdd"_s) + rng_.digits(2);
        QString invoice = rng_.chance(60) ? rng_.digits(8) : QString();
        records_.push_back({day, secs, item, yuan(income ? amountYuan : -amountYuan), handler, payMode,
                            std::move(code), std::move(invoice), memo});
    };
    // Wages, rent and the utilities every month; purchases and the rest filling the count asked for.
    for (QDate month(start_.year(), start_.month(), 1); month <= today_; month = month.addMonths(1)) {
        const QString label = month.toString(u"yyyy年M月"_s);
        // start_ may lie within its month, so days before it are moved up to it.
        auto day = [&](int d) { return officeDay(std::max(month.addDays(d - 1), start_), today_); };
        // Stops at a month whose fifth day is still to come, or when fewer than three places are
        // left, so the count asked for is not exceeded.
        if (month.addDays(4) > today_ || int(records_.size()) + 3 > scale_.records) break;
        add(day(5), 4, staffPay + rng_.range(-staffPay / 20, staffPay / 20), label + u"教职工工资"_s);
        add(day(1), 7, rent, label + u"园舍租金"_s);
        add(day(10), 3, rng_.range(2000, 8000), label + u"水电费"_s);
    }
    const int days = int(start_.daysTo(today_));
    while (int(records_.size()) < scale_.records) {
        const QDate day = officeDay(start_.addDays(rng_.below(days + 1)), today_);
        int item;
        // Wages and rent are booked above, and their range of 0 would give an amount of 0, which
        // the check reports.
        do item = rng_.range(1, int(kExpendItems.size()));
        while (item == 4 || item == 7);
        // Turns 45% of the other draws into food purchases.
        if (item != 5 && rng_.chance(45)) item = 5;  // the kitchen buys most often
        const ExpendDef& def = kExpendItems[size_t(item - 1)];
        add(day, item, rng_.range(def.lo, def.hi), w(def.name));
    }
}

// A photo of about 150 KB: a PNG of noise, which does not compress.
QByteArrayList Generator::makePhotos() {
    QByteArrayList photos;
    if (scale_.photos == 0) return photos;
    // Each picture has 224 × 224 × 3 = 150528 bytes of pixels, and the base64 text is about a
    // third longer than the PNG.
    for (int n = 0; n < 16; ++n) {
        QImage image(224, 224, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < image.width() * 3; x += 8) {
                // One draw fills eight bytes, the lowest first by shifting, so the byte order of
                // the machine does not show in the picture.
                quint64 bits = rng_.next();
                for (int b = 0; b < 8 && x + b < image.width() * 3; ++b, bits >>= 8)
                    line[x + b] = uchar(bits);
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        photos.push_back(bytes.toBase64());
    }
    return photos;
}

// Expects a complete plan and an open transaction. The first failure returns at once, and run
// rolls back. Ids start at 1 and have no gaps, which the counters at the end rely on.
Result<void> Generator::writeAll(Connection& conn, BookCounts& counts) {
    sqlite3* db = conn.handle();
    SettingsStore store(conn);
    // Steers the replay and is stored as the setting Prepayment, which checkBook reads to choose
    // what it expects.
    const bool prepayInUse = true;

    // Starter rows that a new database already has are replaced by the fuller lists.
    for (const char* sql : {"DELETE FROM ChildType", "DELETE FROM ChargeLevel", "DELETE FROM ChargeItem",
                            "DELETE FROM PayMode", "DELETE FROM ExpendItem"})
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return failure(QString::fromUtf8(sqlite3_errmsg(db)));

// Returns from the function it stands in. Inside a lambda it would leave just the lambda, so flow
// below hands its result back and the caller tests it.
#define TAMSEL_TRY(expr)                      \
    do {                                      \
        if (auto r_ = (expr); !r_) return r_; \
    } while (0)

    RowWriter<ChildType> classes(db);
    for (const ChildType& c : classes_) TAMSEL_TRY(classes.insert(c));

    RowWriter<ChargeLevel> levels(db);
    RowWriter<ChargeItem> items(db);
    const auto& schedule = feeSchedule();
    // Has to walk the schedule as run does, since the receipts were planned with the ids counted
    // there. The withdrawn item comes last and so shifts none of them.
    for (size_t l = 0; l < schedule.size(); ++l) {
        TAMSEL_TRY(levels.insert({int(l) + 1, w(schedule[l].name), w(schedule[l].memo)}));
        for (const FeeDef& s : schedule[l].items)
            TAMSEL_TRY(items.insert(
                {items.rows() + 1, int(l) + 1, w(s.name), {}, w(s.unit), cents(s.priceCents), {}, u"否"_s}));
    }
    // Withdrawn since the new building has central heating; no receipt of these books uses it.
    TAMSEL_TRY(
        items.insert({items.rows() + 1, 1, u"空调费"_s, {}, u"月"_s, yuan(60), u"已停止收取"_s, u"是"_s}));

    RowWriter<PayMode> modes(db);
    for (size_t i = 0; i < payModes_.size(); ++i) TAMSEL_TRY(modes.insert({int(i) + 1, payModes_[i]}));
    RowWriter<Handle> handles(db);
    for (size_t i = 0; i < handlers_.size(); ++i)
        TAMSEL_TRY(handles.insert({int(i) + 1, handlers_[i], i < 2 ? u"财务室"_s : QString()}));
    RowWriter<ExpendItem> expendItems(db);
    for (size_t i = 0; i < kExpendItems.size(); ++i)
        TAMSEL_TRY(
            expendItems.insert({int(i) + 1, w(kExpendItems[i].type), w(kExpendItems[i].name), QString()}));

    RowWriter<Department> depts(db);
    for (const Department& d : departments_) TAMSEL_TRY(depts.insert(d));
    RowWriter<Position> positions(db);
    for (const Position& p : positions_) TAMSEL_TRY(positions.insert(p));
    RowWriter<Teacher> teachers(db);
    for (const Teacher& t : staff_) TAMSEL_TRY(teachers.insert(t));

    RowWriter<Assess> assess(db);
    for (int i = 0; i < scale_.assessments; ++i) {
        const QString item = rng_.word(words::kAssessItems);
        // The first match counts, so a text with both 测评 and 奖 is a 测评.
        const QString type = item.contains(u"测评"_s)   ? u"测评"_s
                             : item.contains(u"迟到"_s) ? u"惩罚"_s
                             : item.contains(u"奖"_s)   ? u"奖励"_s
                                                        : u"荣誉"_s;
        const QDate day = officeDay(start_.addDays(rng_.below(int(start_.daysTo(today_)) + 1)), today_);
        TAMSEL_TRY(assess.insert({i + 1, DateTime::fromDate(day), item + u"，记入个人档案。"_s, item, type,
                                  rng_.range(1, int(staff_.size()))}));
    }
    RowWriter<Sms> sms(db);
    for (size_t i = 0; i < words::kSmsTexts.size(); ++i)
        TAMSEL_TRY(sms.insert({int(i) + 1, w(words::kSmsTexts[i])}));

    // The money, in the order it came in and went out.
    std::vector<Event> events;
    events.reserve(receipts_.size() + deposits_.size() + collections_.size() + records_.size());
    for (size_t i = 0; i < receipts_.size(); ++i)
        events.push_back({at(receipts_[i].date, receipts_[i].secs).secsSinceEpoch(), Kind::Receipt, int(i)});
    for (size_t i = 0; i < deposits_.size(); ++i)
        events.push_back({at(deposits_[i].date, deposits_[i].secs).secsSinceEpoch(), Kind::Deposit, int(i)});
    for (size_t i = 0; i < collections_.size(); ++i)
        events.push_back(
            {at(collections_[i].date, collections_[i].secs).secsSinceEpoch(), Kind::Collection, int(i)});
    for (size_t i = 0; i < records_.size(); ++i)
        events.push_back({at(records_[i].date, records_[i].secs).secsSinceEpoch(), Kind::Record, int(i)});
    // Sets the order of the ids in the tables below; the chain of collections and the running
    // balances depend on it.
    std::sort(events.begin(), events.end());

    RowWriter<Trans> trans(db);
    RowWriter<ChargeList> lines(db);
    RowWriter<CashFlow> cash(db);
    RowWriter<OweList> owe(db);
    RowWriter<ExpendList> expend(db);
    // The last number given out on each day, stored at the end as the settings SF plus date.
    std::map<QDate, int> dayCounters;
    // Adds a row to the cash journal. type is 1 for a receipt, 2 for a record, 3 for a deposit and
    // 4 for a collection. code is the receipt's or record's id, and 0 for the other two, whose
    // memo names the child instead.
    auto flow = [&](int type, int code, QDate day, DateTime time, Money money, int payMode, int handler,
                    const QString& memo) {
        return cash.insert({cash.rows() + 1, code, DateTime::fromDate(day), handlers_[size_t(handler)], memo,
                            payModes_[size_t(payMode)], money, type, time});
    };

    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Receipt: {
                ReceiptPlan& p = receipts_[size_t(e.index)];
                Kid& k = kids_[size_t(p.kid)];
                // A reference, so raising it also updates the map. Gaps agree with the check,
                // which just wants no number above the counter.
                int& counter = dayCounters[p.date];
                counter += rng_.chance(2) ? 2 : 1;  // now and then a form is closed without saving
                // The number has three digits, and the receipt-code rule wants 13 characters: 2 +
                // 8 + 3.
                if (counter > 999)
                    return failure(u"一天的收费单超过999张："_s + p.date.toString(Qt::ISODate));
                p.transId = trans.rows() + 1;
                const QString code = u"SF"_s + p.date.toString(u"yyyyMMdd"_s) +
                                     QString::number(counter).rightJustified(3, u'0');
                // What the family pays now; a prepaid balance is drawn on first, and the receipt records what
                // it took, as the receipt save does.
                const Money received = p.sum - p.arrears;
                // received leaves out what was owing that day, even if it is collected later; that
                // comes in as a cash flow of type 4.
                Money inCash = received;
                if (prepayInUse && p.sum > Money() && received >= Money() && !k.balance.isZero()) {
                    // With 500 prepaid, 1200 received takes the 500 and leaves 700 to pay in cash;
                    // 300 received takes 300, leaves 200 prepaid and needs no cash.
                    if (received > k.balance) {
                        inCash = received - k.balance;
                        k.balance = Money();
                    } else {
                        inCash = Money();
                        k.balance -= received;
                    }
                }
                // The row shows the end state, so arrearsLeft goes in although the collections
                // come later in the replay; the collection-chain rule compares it with their last
                // balance. The last value is what the prepaid money covered.
                TAMSEL_TRY(trans.insert({p.transId, k.row.childId, 0, code, DateTime::fromDate(p.date),
                                         handlers_[size_t(p.handler)],
                                         rng_.chance(3) ? u"家长现场缴费"_s : QString(), p.sum, p.arrearsLeft,
                                         payModes_[size_t(p.payMode)], received - inCash}));
                for (int i = 0; i < p.count; ++i) {
                    Money count, price;
                    const Money total = lineAmount(p, i, &count, &price);
                    const StoredItem& item = levels_[size_t(p.level)][p.items[size_t(i)]];
                    QString memo;
                    if (item.fee == Fee::Meals && p.absent)
                        memo = u"请假"_s + QString::number(p.absent) + u"天"_s;
                    if (item.fee == Fee::Tuition && p.discount) memo = u"九折优惠"_s;
                    TAMSEL_TRY(lines.insert(
                        {lines.rows() + 1, p.transId, item.id, item.unit, price, count, total, memo}));
                }
                // No row when prepaid money covered the amount or the whole sum is owing, since
                // the cash-receipt rule reports a cash flow of 0.
                if (!inCash.isZero())
                    TAMSEL_TRY(flow(1, p.transId, p.date, at(p.date, p.secs), inCash, p.payMode, p.handler,
                                    (inCash > Money() ? u"收费收入—"_s : u"退还收费—"_s) + k.row.childName));
                break;
            }
            case Kind::Deposit: {
                const DepositPlan& d = deposits_[size_t(e.index)];
                Kid& k = kids_[size_t(d.kid)];
                k.balance += d.amount;
                TAMSEL_TRY(flow(3, 0, d.date, at(d.date, d.secs), d.amount, d.payMode, d.handler,
                                u"预缴款收入—"_s + k.row.childName));
                break;
            }
            case Kind::Collection: {
                const CollectionPlan& c = collections_[size_t(e.index)];
                // Its transId is set by now, because collections are planned for later days than
                // their receipt.
                const ReceiptPlan& p = receipts_[size_t(c.receipt)];
                // One time for both rows, because the collection-cash rule pairs them by time,
                // amount and memo.
                const DateTime time = at(c.date, c.secs);
                TAMSEL_TRY(
                    owe.insert({owe.rows() + 1, time, c.before, c.paid, c.before - c.paid, p.transId}));
                TAMSEL_TRY(flow(4, 0, c.date, time, c.paid, c.payMode, c.handler,
                                u"欠款收款--"_s + kids_[size_t(p.kid)].row.childName));
                break;
            }
            case Kind::Record: {
                const RecordPlan& r = records_[size_t(e.index)];
                const ExpendDef& def = kExpendItems[size_t(r.item - 1)];
                // Read before the insert, so that the record and its cash flow carry the same id.
                const int id = expend.rows() + 1;
                TAMSEL_TRY(
                    expend.insert({id, r.code, DateTime::fromDate(r.date), handlers_[size_t(r.handler)],
                                   r.invoice, r.item, r.memo, payModes_[size_t(r.payMode)], r.money, 0}));
                TAMSEL_TRY(flow(2, id, r.date, at(r.date, r.secs), r.money, r.payMode, r.handler,
                                (r.money > Money() ? u"其它收入—"_s : u"费用支出—"_s) + w(def.name)));
                break;
            }
        }
    }

    // People last, with the balances the money left them.
    const QByteArrayList photos = makePhotos();
    std::vector<int> withPhoto;
    for (size_t i = 0; i < kids_.size(); ++i) withPhoto.push_back(int(i));
    // Shuffled by hand, because the way std::shuffle uses its generator differs between libraries.
    // Each place swaps with itself or a later one, so the front holds a random choice without
    // repeats.
    for (size_t i = 0; i < withPhoto.size(); ++i)
        std::swap(withPhoto[i], withPhoto[i + size_t(rng_.below(int(withPhoto.size() - i)))]);
    withPhoto.resize(size_t(std::min<int>(scale_.photos, int(withPhoto.size()))));
    // Back in order of index, so that the loop below can follow with nextPhoto alone.
    std::sort(withPhoto.begin(), withPhoto.end());
    RowWriter<Child> children(db);
    size_t nextPhoto = 0;
    for (size_t i = 0; i < kids_.size(); ++i) {
        Kid& k = kids_[i];
        // Final only now that the events have been replayed, which is why the children are written
        // after the money.
        k.row.prepayment = k.balance;
        const bool photo = nextPhoto < withPhoto.size() && withPhoto[nextPhoto] == int(i);
        // There are fewer pictures than photos asked for, so the 17th child with a photo gets the
        // first picture again.
        TAMSEL_TRY(children.insert(
            k.row, photo ? photos[qsizetype(nextPhoto % size_t(photos.size()))] : QByteArray()));
        if (photo) ++nextPhoto;
    }
    RowWriter<Parents> guardians(db);
    for (const Parents& p : parents_) TAMSEL_TRY(guardians.insert(p));

    // Early leavers, not graduates: the leave-refs rule looks for a child of that name with the
    // state 离园.
    std::vector<const Kid*> leavers;
    for (const Kid& k : kids_)
        if (k.left) leavers.push_back(&k);
    // Ids follow the day of leaving, and the stable sort keeps children who left on one day in
    // order of id.
    std::stable_sort(leavers.begin(), leavers.end(),
                     [](const Kid* a, const Kid* b) { return a->end < b->end; });
    RowWriter<Leave> leaves(db);
    // 退学 stands twice and so comes up in two of five draws.
    const char16_t* ways[] = {u"退学", u"退学", u"休学", u"停学", u"其它"};
    for (const Kid* k : leavers) {
        Leave l;
        l.leaveId = leaves.rows() + 1;
        l.leaveName = k->row.childName;
        l.leaveChildId = int(k->row.childId);
        l.leavePinYin = k->row.childPinYin;
        l.leaveSex = k->row.childSex;
        l.leaveKey = k->row.childKey;
        l.leaveAdd = k->row.childAdd;
        l.leaveMode = w(ways[rng_.below(5)]);
        l.leaveDate = DateTime::fromDate(k->end);
        if (k->firstParent >= 0) {
            const Parents& p = parents_[size_t(k->firstParent)];
            l.leaveParents = p.parentsName;
            l.leaveRelation = p.parentsRelation;
            l.leaveTel = p.parentsTel;
            l.leaveUnit = p.parentsUnit;
        }
        l.leaveReason = rng_.word(words::kLeaveReasons);
        l.leaveMemo = k->balance > Money() ? u"预缴款余额未退"_s : QString();
        TAMSEL_TRY(leaves.insert(l));
    }

    // A few money accounts under the starter account types, with entries over the last weeks; each balance
    // is its opening balance and its entries.
    struct AccountDef {
        const char16_t* typeId;
        const char16_t* group;
        const char16_t* name;
        const char16_t* human;
        int opening;  // yuan
    };
    static constexpr AccountDef kAccounts[] = {
        {u"4", u"财务管理", u"现金柜", u"周老师", 5000},
        {u"5", u"财务管理", u"工商银行基本户", u"园长", 86000},
        {u"5", u"财务管理", u"农业银行一般户", u"会计", 24000},
        {u"1", u"园务管理", u"园务备用金", u"后勤", 2000},
        {u"3", u"系统维护", u"设备维护基金", u"后勤", 3000},
    };
    struct EntryDef {
        int account;  // index into kAccounts
        int daysAgo;
        const char16_t* item;  // 1 and 2 are incomes, 3 and 4 expenses
        int cents;
        const char16_t* memo;
    };
    // Oldest first, so that the ids rise with the date.
    static constexpr EntryDef kEntries[] = {
        {0, 40, u"1", 1200000, u"收费现金存入"}, {0, 33, u"4", 86050, u"购买办公用品"},
        {1, 30, u"1", 4560000, u"本月收费转入"}, {1, 26, u"4", 1800000, u"支付房租"},
        {2, 21, u"2", 500000, u"政府补贴"},      {0, 14, u"3", 300000, u"取现备用"},
        {3, 12, u"4", 45500, u"园内绿化"},       {4, 9, u"4", 120000, u"空调维修"},
        {1, 5, u"4", 2350000, u"发放工资"},      {0, 2, u"2", 18000, u"废品回收"},
    };
    RowWriter<Account> accounts(db);
    RowWriter<Capital> capitals(db);
    std::vector<Money> balances;
    for (const AccountDef& a : kAccounts) balances.push_back(Money::fromInt(a.opening));
    for (const EntryDef& e : kEntries) {
        const bool income = e.item[0] == u'1' || e.item[0] == u'2';
        const Money amount = Money::fromRaw(qint64(e.cents) * 100);
        Capital c;
        c.capitalId = capitals.rows() + 1;
        // The first account becomes _000000001. The account rows below must build their ids the
        // same way.
        c.accountId = u"_"_s + QString::number(e.account + 1).rightJustified(9, u'0');
        c.capitalDate = DateTime::fromDate(today_.addDays(-e.daysAgo));
        c.capitalHuman = w(kAccounts[e.account].human);
        c.capitalMemo = w(e.memo);
        c.capitalMoney = income ? amount : -amount;
        c.capitalTypeId = w(e.item);
        // Summed before the accounts are written. The first one ends at 5000 + 12000 - 860.50 -
        // 3000 + 180 = 13319.50 yuan.
        balances[size_t(e.account)] += c.capitalMoney;
        TAMSEL_TRY(capitals.insert(c));
    }
    for (size_t i = 0; i < std::size(kAccounts); ++i) {
        const AccountDef& a = kAccounts[i];
        Account row;
        row.accountId = u"_"_s + QString::number(i + 1).rightJustified(9, u'0');
        row.accountTypeId = w(a.typeId);
        row.accountType = w(a.group);
        row.accountName = w(a.name);
        row.accountHuman = w(a.human);
        row.accountMoney = balances[i];
        TAMSEL_TRY(accounts.insert(row));
    }

    // Settings, then every counter at the largest id of its table and the day counters of receipt numbers.
    TAMSEL_TRY(store.writeValue(u"UnitName"_s, u"小天使幼儿园"_s));
    TAMSEL_TRY(store.writeValue(u"SmsSign"_s, u"小天使幼儿园"_s));
    TAMSEL_TRY(store.writeValue(u"Prepayment"_s, prepayInUse ? u"是"_s : u"否"_s));
    // rows() serves as the largest id because the ids of these tables run from 1 without gaps.
    const std::pair<const char16_t*, int> counters[] = {
        {u"child", children.rows()},         {u"ChildType", classes.rows()}, {u"Parents", guardians.rows()},
        {u"Teacher", teachers.rows()},       {u"Department", depts.rows()},  {u"position", positions.rows()},
        {u"Assess", assess.rows()},          {u"Sms", sms.rows()},           {u"Leave", leaves.rows()},
        {u"ChargeLevel", levels.rows()},     {u"chargeItem", items.rows()},  {u"trans", trans.rows()},
        {u"chargelist", lines.rows()},       {u"CashFlow", cash.rows()},     {u"OweList", owe.rows()},
        {u"ExpendItem", expendItems.rows()}, {u"ExpendList", expend.rows()}, {u"PayMode", modes.rows()},
        {u"Handle", handles.rows()},         {u"Account", accounts.rows()},  {u"Capital", capitals.rows()},
    };
    // An empty table gets no setting here, and checkBook reads a missing one as 0.
    for (const auto& [key, value] : counters)
        if (value > 0) TAMSEL_TRY(store.writeValue(w(key), QString::number(value)));
    for (const auto& [day, value] : dayCounters)
        TAMSEL_TRY(store.writeValue(u"SF"_s + day.toString(u"yyyyMMdd"_s), QString::number(value)));
#undef TAMSEL_TRY

    counts.classes = classes.rows();
    counts.children = children.rows();
    counts.guardians = guardians.rows();
    counts.staff = teachers.rows();
    counts.receipts = trans.rows();
    counts.lines = lines.rows();
    counts.collections = owe.rows();
    counts.cashFlows = cash.rows();
    counts.records = expend.rows();
    counts.photos = int(withPhoto.size());
    return {};
}

// The order is fixed by what each step needs: receipts need the children's dates, prices need
// levels_ and the final lines, and deposits need the receipt days.
Result<BookCounts> Generator::run(Connection& conn) {
    planClasses();
    planChildren();
    planGuardians();
    planStaff();
    planReceipts();
    fitReceipts();
    fitLines();
    // The items' ids, units and prices as the fee schedule is written below.
    const auto& schedule = feeSchedule();
    // Runs on through the levels without restarting, just as items.rows() does in writeAll.
    int id = 0;
    for (const auto& level : schedule) {
        std::vector<StoredItem> stored;
        for (const FeeDef& s : level.items)
            stored.push_back({++id, s.fee, cutToGbk(w(s.unit), 4), cents(s.priceCents)});
        levels_.push_back(std::move(stored));
    }
    priceReceipts();
    planDeposits();
    planRecords();
    BookCounts counts;
    if (!conn.beginTrans()) return conn.lastError();
    // Undoes the rows written so far; generateBook then removes the file as well.
    if (auto written = writeAll(conn, counts); !written) {
        conn.rollbackTrans();
        return written.error();
    }
    if (auto committed = conn.commitTrans(); !committed) return committed.error();
    return counts;
}

}  // namespace

Result<BookCounts> generateBook(const QString& path, const BookOptions& options) {
    if (!options.today.isValid()) return failure(u"日期不正确。"_s);
    // Tested before createDatabase, so that the removal at the end does not hit a file that was
    // there before.
    if (QFile::exists(path)) return failure(u"数据库文件已存在，不能覆盖："_s + path);
    if (auto created = createDatabase(path); !created) return created.error();
    // Holds an error until one of the two branches below replaces it.
    Result<BookCounts> result = failure(QString());
    {
        // The block ends the life of conn before the file is removed, since Windows may refuse to
        // delete a file that is still open.
        Connection conn;
        if (auto opened = conn.open(path); !opened) {
            result = opened.error();
        } else {
            // One transaction of a few hundred megabytes: keep what it writes in memory until the commit.
            sqlite3_exec(conn.handle(), "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
            Generator generator(options);
            result = generator.run(conn);
        }
    }
    // Only the file made here is removed.
    if (!result) QFile::remove(path);
    return result;
}

}  // namespace tamsel
