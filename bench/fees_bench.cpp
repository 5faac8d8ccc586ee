// tamsel-fees-bench BOOK: times, on the books given, the fee ledger and the fee statistics over every date
// ("显示所有"), each printed as a line "NAME<TAB>MS<TAB>SQL" where SQL is the same query for the sqlite3
// shell; then the receipt save on a copy of the books against one on a new book, as "save<TAB>NEW<TAB>LARGE"
// in microseconds, the median of many saves each, and the same for saving those receipts again from the
// receipt editor ("edit"). The line "keystroke<TAB>MS<TAB>SQL" is the median of many single keys typed into
// charge2's "拼音首字", SQL the shell's statement for the children that the key finds.

#include "core/database.h"
#include "core/procedures.h"
#include "fees/forms/charge2_form.h"
#include "fees/forms/charge_list_form.h"
#include "fees/forms/charge_total2_form.h"
#include "fees/forms/charge_total_form.h"
#include "fees/rules/receipt_save.h"
#include "framework/grid/xp_grid.h"
#include "framework/qt_services.h"
#include "framework/report_date.h"
#include "framework/text_boxes.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

class Silent : public Messages {
  public:
    bool show(MessageIcon, const QString&, const QString&, MessageButtons) override { return true; }
};

// Answers no picker: the bench chooses its child itself.
class NoScreens : public Screens {
  public:
    bool open(const QString&, const QVariantList&) override { return false; }
    QVariant pick(const QString&, const QVariantList&) override { return 0; }
    bool isRegistered(const QString&) const override { return false; }
};

// %1 takes the last year. Cutting TransDate to its first ten characters drops a time of day, so
// BETWEEN includes the whole of 31 December, and ISO dates compare correctly as text.
const QString kEvery = u"substr(t.TransDate, 1, 10) BETWEEN '1900-01-01' AND '%1-12-31'"_s;

QString ledgerSql(int lastYear) {
    return u"SELECT t.TransDate, t.TransCode, c.ChildName, ct.ChildTypeName, i.chargeName, l.ListUnit, "
           u"l.ListCount, l.ListPrice, l.ListTotal, l.ListMemo, t.TransHandle, t.TransMode, c.ChildId, "
           u"c.ChildTypeId, c.ChildPinYin, l.ListId, t.TransId FROM ChildType ct JOIN Child c ON "
           u"c.ChildTypeId = ct.ChildTypeId JOIN Trans t ON t.ChildId = c.ChildId JOIN ChargeList l ON "
           u"l.TransId "
           u"= t.TransId JOIN ChargeItem i ON i.chargeId = l.ChargeId WHERE "_s +
           kEvery.arg(lastYear) + u" ORDER BY t.TransDate, l.ListId;"_s;
}

// One row per class. withOwed adds two columns, the total less the arrears and the arrears
// themselves; the first three columns are the same either way.
QString classSql(int lastYear, bool withOwed) {
    return u"SELECT ct.ChildTypeId, ct.ChildTypeName, sum(t.TransSum)"_s +
           (withOwed ? u", sum(t.TransSum) - sum(t.TransArrears), sum(t.TransArrears)"_s : QString()) +
           u" FROM Trans t JOIN Child c ON c.ChildId = t.ChildId JOIN ChildType ct ON ct.ChildTypeId = "
           u"c.ChildTypeId WHERE "_s +
           kEvery.arg(lastYear) + u" GROUP BY ct.ChildTypeId ORDER BY ct.ChildTypeId;"_s;
}

// narrower is put straight after the date condition, so it must be empty or begin with " AND".
// Rows are grouped by item and class, so an item charged in two classes gives two rows although
// the class is not selected.
QString itemSql(int lastYear, const QString& narrower) {
    return u"SELECT i.chargeName, i.chargeUnit, sum(l.ListCount), sum(l.ListTotal) FROM ChargeList l JOIN "
           u"Trans "
           u"t ON t.TransId = l.TransId JOIN Child c ON c.ChildId = t.ChildId JOIN ChargeItem i ON "
           u"i.chargeId = "
           u"l.ChargeId WHERE "_s +
           kEvery.arg(lastYear) + narrower +
           u" GROUP BY i.chargeId, c.ChildTypeId ORDER BY i.chargeId, c.ChildTypeId;"_s;
}

// ChildTypeId <> 0 leaves out children without a class. The middle sum is the total less the
// arrears: 500 charged with 120 owed gives 380.
QString childSql(int lastYear, const QString& narrower) {
    return u"SELECT c.ChildName, sum(t.TransSum), sum(t.TransSum) - sum(t.TransArrears), sum(t.TransArrears) "
           u"FROM "
           u"Trans t JOIN Child c ON c.ChildId = t.ChildId WHERE c.ChildTypeId <> 0 AND "_s +
           kEvery.arg(lastYear) + narrower + u" GROUP BY c.ChildId ORDER BY c.ChildId;"_s;
}

// GROUP BY 1, 2 refers to the trimmed name and unit, not to chargeId, so items with different ids
// but the same name and unit are added into one row.
QString childItemSql(int lastYear, int childId) {
    return u"SELECT rtrim(i.chargeName), rtrim(i.chargeUnit), sum(l.ListCount), sum(l.ListTotal) FROM "
           u"ChargeList "
           u"l JOIN Trans t ON t.TransId = l.TransId JOIN Child c ON c.ChildId = t.ChildId JOIN ChargeItem i "
           u"ON "
           u"i.chargeId = l.ChargeId WHERE t.ChildId = "_s +
           QString::number(childId) + u" AND "_s + kEvery.arg(lastYear) + u" GROUP BY 1, 2 ORDER BY 1, 2;"_s;
}

// Milliseconds of one step, the best of three.
template <class F>
qint64 best(F&& step) {
    // -1 means nothing measured yet, so the first run is always taken. Runs of 12, 9 and 10 ms
    // give 9, which keeps a cold first run or a passing load out of the result.
    qint64 least = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        const qint64 ms = timer.elapsed();
        if (least < 0 || ms < least) least = ms;
    }
    return least;
}

bool openBook(AppContext& app, const QString& path) {
    return app.conn.open(path).ok() && openData(app);
}

struct SaveTimes {
    qint64 save = -1;  // a new receipt
    qint64 edit = -1;  // the same receipt saved again from the editor
};

// Takes its own copy, so the sort leaves the caller's list in order. The list must not be empty;
// 41 times give the element at index 20, with 20 on either side.
qint64 median(std::vector<qint64> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Receipts of three lines for one child of a book.
class Saver {
  public:
    // Keeps the first three items of the level, or fewer if it has fewer. items_ points into
    // app.chargeItem, so that table must not be refilled or changed while the Saver is in use.
    Saver(AppContext& app, int childId, int level) : app_(app), childId_(childId) {
        for (const ChargeItem& i : app.chargeItem)
            if (i.chargeLevelId == level && items_.size() < 3) items_.push_back(&i);
    }
    // A new receipt; false when it was not saved.
    bool save() {
        const Child* child = app_.child.find(childId_);
        ReceiptDraft d;
        // The draft is built before the clock starts, so finding the next receipt code is not part
        // of the measured save.
        d.code = *app_.store.nextReceiptCode(app_.clock->today());
        d.date = app_.clock->today();
        d.childId = childId_;
        d.childName = child->childName;
        d.mode = u"现金"_s;
        d.handle = u"李老师"_s;
        for (const ChargeItem* i : items_)
            d.lines.push_back({int(i->chargeId),
                               i->chargeName,
                               i->chargeUnit,
                               Money::fromInt(1),
                               i->chargeMoney,
                               i->chargeMoney,
                               {}});
        return timed(saves_, d);
    }
    // The n-th receipt saved again, as the receipt editor does.
    bool edit(size_t n) {
        // A copy is changed, and the stored id makes timed() treat it as an edit and not remember
        // it as another new receipt.
        ReceiptDraft d = saved_[n].second;
        d.storedId = saved_[n].first;
        return timed(edits_, d);
    }
    SaveTimes times() const { return {median(saves_), median(edits_)}; }

  private:
    // Only saveReceipt is inside the timing, in whole microseconds. The time is kept even when the
    // save fails, so the medians hold good only if the caller stops at the first false, as main
    // does.
    bool timed(std::vector<qint64>& into, const ReceiptDraft& d) {
        QElapsedTimer timer;
        timer.start();
        const ReceiptSaveOutcome out = saveReceipt(app_, d);
        into.push_back(timer.nsecsElapsed() / 1000);
        // Only new receipts are remembered, in the order saved, so edit(n) matches the n-th save;
        // remembering edits too would grow the list while it is being worked through.
        if (out.saved && d.storedId == 0) saved_.emplace_back(out.saved->transId, d);
        return out.saved.has_value();
    }
    AppContext& app_;
    int childId_;
    std::vector<const ChargeItem*> items_;
    std::vector<qint64> saves_, edits_;
    std::vector<std::pair<Id, ReceiptDraft>> saved_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        err << u"用法：tamsel-fees-bench PATH"_s << Qt::endl;
        return 2;
    }
    // The copies live beside the books, on the same disk.
    QTemporaryDir work{QFileInfo(args[0]).absolutePath() + u"/fees-bench-XXXXXX"_s};
    // The save part writes receipts, so it works on a copy and the file given is only read.
    const QString large = work.filePath(u"large.sdb"_s);
    const QString fresh = work.filePath(u"new.sdb"_s);
    if (!work.isValid() || !QFile::copy(args[0], large) || !createDatabase(fresh).ok()) {
        err << u"无法准备帐套副本"_s << Qt::endl;
        return 1;
    }

    Silent silent;
    SystemClock clock;
    NoScreens screens;
    AppContext app(work.path());
    app.messages = &silent;
    app.clock = &clock;
    app.screens = &screens;
    app.userId = 0;
    if (!openBook(app, large)) {
        err << u"无法打开 "_s << args[0] << Qt::endl;
        return 1;
    }
    // Thirty years ahead, so that the shell's upper date lies well beyond today: in a run of 2024
    // the condition ends at 2054-12-31.
    const int lastYear = clock.today().year() + 30;
    auto line = [&](const QString& name, qint64 ms, const QString& sql) {
        out << name << u'\t' << ms << u'\t' << sql << Qt::endl;
    };

    {
        ChargeListForm ledger(app, nullptr);
        ledger.init();
        const qint64 ms = best([&] { ledger.reportDate->chooseRange(u"显示所有"_s); });
        line(u"ledger"_s, ms, ledgerSql(lastYear));
    }
    {
        ChargeTotalForm totals(app, nullptr);
        totals.init();
        line(u"chargetotal"_s, best([&] { totals.reportDate->chooseRange(u"显示所有"_s); }),
             classSql(lastYear, false) + itemSql(lastYear, {}));
        // front() needs at least one class total to be there. first is a copy, so its id stays
        // usable after the clicks below.
        const FeeClassTotal first = totals.classes().front();
        totals.classGrid->setCurrentSlot(0);
        const QModelIndex row = totals.classGrid->model()->index(0, 0);
        // Emitting the signal runs the slots connected to clicked directly, so the time covers the
        // handler without a mouse event.
        line(u"chargetotal_class"_s, best([&] { emit totals.classGrid->clicked(row); }),
             itemSql(lastYear, u" AND c.ChildTypeId = "_s + QString::number(first.childTypeId)));
        // Takes the entry in the middle of the box: of 301 entries, the one at index 150.
        const int child = totals.childBox->itemData(totals.childBox->count() / 2).toInt();
        line(u"chargetotal_child"_s, best([&] { totals.chooseChild(child); }), childItemSql(lastYear, child));
    }
    {
        ChargeTotal2Form owed(app, nullptr);
        owed.init();
        line(u"chargetotal2"_s, best([&] { owed.reportDate->chooseRange(u"显示所有"_s); }),
             classSql(lastYear, true) + childSql(lastYear, {}));
        const FeeClassTotal first = owed.classes().front();
        owed.classGrid->setCurrentSlot(0);
        const QModelIndex row = owed.classGrid->model()->index(0, 0);
        line(u"chargetotal2_class"_s, best([&] { emit owed.classGrid->clicked(row); }),
             childSql(lastYear, u" AND c.ChildTypeId = "_s + QString::number(first.childTypeId)));
    }

    {
        // From an empty box, one letter: the child list is narrowed from every child with a class.
        Charge2Form charge(app, nullptr);
        charge.init();
        std::vector<qint64> keys;
        for (int i = 0; i < 9; ++i) {
            charge.pinYin->clear();
            // clear() does not emit textEdited, which Qt keeps for the user's own edits, so the
            // signal is sent by hand to let the form take in the empty box before the next key.
            emit charge.pinYin->textEdited(QString());
            QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, u"Z"_s);
            QElapsedTimer timer;
            timer.start();
            // sendEvent delivers the key at once and returns after the handlers have run, so the
            // elapsed time covers what they do, but not work they leave for the event loop.
            QCoreApplication::sendEvent(charge.pinYin, &z);
            keys.push_back(timer.nsecsElapsed());
        }
        // The keys are timed in nanoseconds, so dividing by 1e6 gives milliseconds: 1234567 is
        // printed as 1.23.
        out << u"keystroke\t"_s << QString::number(double(median(keys)) / 1e6, 'f', 2) << u'\t'
            << u"SELECT c.ChildName, c.ChildId, t.ChildTypeName, c.ChildTypeId, c.childChargeLevelId, "
               u"c.Prepayment, c.ChildPinYin FROM Child c JOIN ChildType t ON t.ChildTypeId = c.ChildTypeId "
               u"WHERE upper(c.ChildPinYin) LIKE 'Z%';"_s
            << Qt::endl;
    }

    // Receipts for a child of the large books and for the one child of a new book, taken in turns so that
    // both meet the same load on the machine.
    const Child* someone = nullptr;
    // The loop runs to the end, so the last child whose class is found in childType is the one
    // used.
    for (const Child& c : app.child)
        if (c.childTypeId != 0 && app.childType.find(c.childTypeId)) someone = &c;
    if (!someone) return 1;
    AppContext empty(work.path());
    empty.messages = &silent;
    empty.clock = &clock;
    empty.userId = 0;
    if (!openBook(empty, fresh)) return 1;
    Child c;
    c.childId = *empty.store.getNextId(u"child"_s);
    c.childName = u"王梓涵"_s;
    c.childTypeId = 1;
    // This level must agree with the one given to onNewBook below, which picks the items of its
    // receipts by it.
    c.childChargeLevelId = 1;
    if (!empty.child.append(c) || !empty.child.writeBackRow(c.childId)) return 1;
    Saver onLargeBook(app, int(someone->childId), someone->childChargeLevelId);
    Saver onNewBook(empty, int(c.childId), 1);
    // Odd, so the median is one measured value, the 21st of 41 once sorted.
    const size_t n = 41;
    for (size_t i = 0; i < n; ++i)
        if (!onLargeBook.save() || !onNewBook.save()) return 1;
    // Edits start only after all saves are done, as edit(i) reads the i-th receipt remembered by
    // save().
    for (size_t i = 0; i < n; ++i)
        if (!onLargeBook.edit(i) || !onNewBook.edit(i)) return 1;
    const SaveTimes onLarge = onLargeBook.times(), onNew = onNewBook.times();
    out << u"save\t"_s << onNew.save << u'\t' << onLarge.save << Qt::endl;
    out << u"edit\t"_s << onNew.edit << u'\t' << onLarge.edit << Qt::endl;
    return 0;
}
