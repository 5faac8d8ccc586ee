/*
 * Builds a fee book on a real database file, fills it with children and receipt drafts, and checks
 * that its money adds up. Children pass through the in-memory table, while the checks read the
 * file by SQL, so a difference between the two shows. Opening balances are kept in deposits as the
 * baseline for the later check. Other helpers make writes to a table fail on demand and read a
 * printed PDF back as text.
 */
#include "books.h"

#include "fees/rules/receipt_templates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace tamsel::test {

FeeBook::FeeBook() : FeeBook([](Connection&) {}) {}

FeeBook::FeeBook(const std::function<void(Connection&)>& writeOlder) {
    {
        // The scope ends before book.open(), so this connection is gone when the book opens the
        // same file.
        Connection older;
        EXPECT_TRUE(older.open(book.databasePath()).ok());
        writeOlder(older);
    }
    book.open();
    book.app().userId = 0;
}

int FeeBook::addChild(const QString& name, qint64 balanceYuan, const QString& status) {
    const int id = *app().store.getNextId(u"child"_s);
    Child c;
    c.childId = id;
    c.childName = name;
    c.childTypeId = 1;
    c.childChargeLevelId = 1;
    c.childStatus = status;
    c.prepayment = Money::fromInt(balanceYuan);
    EXPECT_TRUE(app().child.append(c).ok());
    EXPECT_TRUE(app().child.writeBackRow(id).ok());
    // expectBooksAddUp() checks balances only for children listed here, so a test that changes a
    // prepayment other than through a receipt must adjust this entry too.
    deposits[id] = Money::fromInt(balanceYuan);
    return id;
}

// Prices come from the items in memory: with item 1 at 1200.00 and item 2 at 15.50, {{1, 1}, {2,
// 2}} gives lines of 1200.00 and 31.00. Each item id must exist, because its row is read without a
// test for null.
ReceiptDraft FeeBook::draft(int childId, std::vector<std::pair<int, qint64>> itemsAndCount,
                            qint64 arrearsYuan) {
    ReceiptDraft d;
    d.code = *app().store.nextReceiptCode(app().clock->today());
    d.date = app().clock->today();
    d.childId = childId;
    if (const Child* c = app().child.find(childId)) d.childName = c->childName;
    d.mode = u"现金"_s;
    d.handle = u"李老师"_s;
    d.arrears = Money::fromInt(arrearsYuan);
    for (auto [item, count] : itemsAndCount) {
        const ChargeItem* i = app().chargeItem.find(item);
        ReceiptLine l{item,
                      i->chargeName,
                      i->chargeUnit,
                      Money::fromInt(count),
                      i->chargeMoney,
                      i->chargeMoney.times(count),
                      {}};
        d.lines.push_back(l);
    }
    return d;
}

Money FeeBook::balance(int childId) {
    return amount(u"SELECT coalesce(Prepayment, 0) FROM Child WHERE ChildId="_s + QString::number(childId));
}

void FeeBook::expectBooksAddUp() {
    // coalesce gives a receipt without lines a total of 0; a NULL there would make the comparison
    // NULL and leave the row uncounted.
    EXPECT_EQ(number(u"SELECT count(*) FROM Trans t WHERE TransSum <> (SELECT coalesce(sum(ListTotal), 0) "
                     u"FROM ChargeList l WHERE l.TransId = t.TransId)"_s),
              0)
        << "a receipt's sum is not the sum of its lines";
    // For items of 1200 with 200 in arrears and a balance of 300, both sides are 1000: 700 cash +
    // 300 prepayment + 0 collections.
    EXPECT_EQ(number(u"SELECT count(*) FROM Trans t WHERE TransSum - TransArrears <> "
                     u"(SELECT coalesce(sum(CashFlowMoney), 0) FROM CashFlow f WHERE f.CashFlowType = 1 AND "
                     u"f.CashFlowCode = t.TransId) + coalesce(TransPrepaid, 0) + "
                     u"(SELECT coalesce(sum(Price2), 0) FROM OweList o WHERE o.TransId = t.TransId)"_s),
              0)
        << "a receipt's received amount is not its cash, prepayment and collections";
    EXPECT_EQ(number(u"SELECT count(*) FROM CashFlow WHERE CashFlowType = 1 AND CashFlowCode NOT IN "
                     u"(SELECT TransId FROM Trans)"_s),
              0)
        << "receipt cash without its receipt";
    for (const auto& [child, deposited] : deposits) {
        const Money taken = amount(u"SELECT coalesce(sum(TransPrepaid), 0) FROM Trans WHERE ChildId="_s +
                                   QString::number(child));
        EXPECT_EQ(balance(child), deposited - taken) << "child " << child;
        // The rows in memory agree with the file.
        EXPECT_EQ(app().child.find(child)->prepayment, balance(child)) << "child " << child;
    }
}

// The triggers fire per row, so reads still work, and so does an UPDATE or DELETE that matches no
// row.
void FeeBook::breakTable(const QString& table) {
    for (const char16_t* op : {u"INSERT", u"UPDATE", u"DELETE"})
        book.sql(u"CREATE TRIGGER break_"_s + table + QString::fromUtf16(op) + u" BEFORE "_s +
                 QString::fromUtf16(op) + u" ON "_s + table +
                 u" BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
}

void FeeBook::mendTable(const QString& table) {
    for (const char16_t* op : {u"INSERT", u"UPDATE", u"DELETE"})
        book.sql(u"DROP TRIGGER break_"_s + table + QString::fromUtf16(op));
}

void FeeBook::installReceiptTemplates() {
    // QFile::copy does not create folders, so this one has to exist first.
    QDir(book.folder()).mkpath(u"Report"_s);
    for (const QString& name : stockReceiptTemplateNames())
        QFile::copy(QStringLiteral(TAMSEL_ASSETS_DIR) + u"/templates/"_s + name + u".json"_s,
                    book.folder() + u"/Report/"_s + name + u".json"_s);
    app().programFolder = book.folder();
}

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The lone "-" sends the text to standard output, where run() reads it. The folding also turns a
// full-width （ into (, so expected strings must be given in folded form.
QString pdfText(const QString& pdf) {
    // The CJK faces map some characters to their radicals' code points; compatibility form folds them back.
    return run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s})
        .normalized(QString::NormalizationForm_KC);
}

QString pdfInfo(const QString& pdf) {
    return run(u"pdfinfo"_s, {pdf});
}

}  // namespace tamsel::test
