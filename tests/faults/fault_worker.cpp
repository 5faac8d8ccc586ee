// Works on a book until it is killed, telling on stdout what it is about to do and what it has done, so that
// a test can kill it at any moment and check afterwards what survived.
//   fault_worker FOLDER SEED money       deposits, receipts, edits, collections and voids, for ever
//   fault_worker FOLDER SEED backup ZIP  backups into ZIP, for ever
//   fault_worker FOLDER SEED restore ZIP restores from ZIP, for ever
//   fault_worker FOLDER SEED grow N      saves N new children at once and is killed in the middle of the
//                                        commit, at its first write to the book after page 1
//   fault_worker FOLDER SEED fold        opens a book left in WAL mode, and is killed as it folds the WAL
//                                        into the file, at its first write to the book after page 1
// Lines: "begin KIND TARGET" before a step, "ok KIND ID..." once it is committed.

#include "core/app_context.h"
#include "core/backup.h"
#include "core/procedures.h"
#include "core/transaction.h"
#include "fees/rules/money_moves.h"
#include "fees/rules/receipt_save.h"
#include "framework/qt_services.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using namespace tamsel;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

ReceiptDraft editOf(AppContext& app, Id transId) {
    const Trans* t = app.trans.find(transId);
    ReceiptDraft d;
    d.storedId = transId;
    d.collectedAtOpen = *collectedOn(app, transId);
    d.code = t->transCode;
    d.date = t->transDate;
    d.childId = t->childId;
    d.childName = app.child.find(t->childId)->childName;
    d.mode = t->transMode;
    d.handle = t->transHandle;
    d.arrears = t->transArrears;
    for (const ChargeList& l : app.chargeList)
        if (l.transId == int(transId))
            d.lines.push_back(
                {l.chargeId, {}, l.listUnit, l.listCount, l.listPrice, l.listTotal, l.listMemo});
    return d;
}

std::vector<ReceiptLine> someLines(AppContext& app, std::mt19937& random) {
    std::vector<ReceiptLine> lines;
    for (const ChargeItem& i : app.chargeItem)
        if (random() % 2) {
            const qint64 count = qint64(random() % 4) + 1;
            lines.push_back({i.chargeId,
                             i.chargeName,
                             i.chargeUnit,
                             Money::fromInt(count),
                             i.chargeMoney,
                             i.chargeMoney.times(count),
                             {}});
        }
    return lines;
}

// A file system under SQLite that kills the process at the first write to the book's file past page 1, once
// armed. In a commit that grows the book, page 1 with its new page count is written first: the kill leaves
// the header counting pages that the file does not hold yet, beside a hot journal.
namespace killer {

sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;
bool armed = false;

struct File {
    sqlite3_file base;  // the methods below
    bool book;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0);

File* of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    file->base.pMethods = nullptr;
    file->book = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
    if (rc == SQLITE_OK && file->inner()->pMethods) file->base.pMethods = &methods;
    return rc;
}

void install() {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "killer";
    vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
    vfs.xOpen = open;
    methods.iVersion = 2;  // with shared memory, for a book in WAL mode
    methods.xClose = [](sqlite3_file* f) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xClose(inner);
    };
    methods.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xRead(inner, buffer, amount, offset);
    };
    methods.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (armed && of(f)->book && offset > 0) std::raise(SIGKILL);
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xWrite(inner, buffer, amount, offset);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xTruncate(inner, size);
    };
    methods.xSync = [](sqlite3_file* f, int flags) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xSync(inner, flags);
    };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xFileSize(inner, size);
    };
    methods.xLock = [](sqlite3_file* f, int level) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xLock(inner, level);
    };
    methods.xUnlock = [](sqlite3_file* f, int level) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xUnlock(inner, level);
    };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xCheckReservedLock(inner, out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xFileControl(inner, op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xSectorSize(inner);
    };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xDeviceCharacteristics(inner);
    };
    methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xShmMap(inner, region, size, extend, out);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xShmLock(inner, offset, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* f) {
        sqlite3_file* inner = of(f)->inner();
        inner->pMethods->xShmBarrier(inner);
    };
    methods.xShmUnmap = [](sqlite3_file* f, int drop) {
        sqlite3_file* inner = of(f)->inner();
        return inner->pMethods->xShmUnmap(inner, drop);
    };
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killer

// Children saved in one go, as an import of a long list does.
void grow(AppContext& app, int count) {
    Transaction save(app.conn, app.child);
    for (int i = 0; i < count; ++i) {
        Child c = childByName(u"新生"_s + QString::number(i));
        c.childId = *app.store.getNextId(u"child"_s);
        c.childTypeId = 1;
        c.childChargeLevelId = 1;
        c.childMemo = QString(40, u'注');
        if (!app.child.append(c)) return;
    }
    killer::armed = true;
    if (save.commit()) say(u"ok grow %1"_s.arg(count));
}

void moneyForEver(AppContext& app, std::mt19937& random) {
    std::vector<int> children;
    for (const Child& c : app.child) children.push_back(c.childId);
    auto anyReceipt = [&]() -> Id {
        if (app.trans.count() == 0) return 0;
        std::vector<Id> ids;
        for (const Trans& t : app.trans) ids.push_back(t.transId);
        return ids[random() % ids.size()];
    };
    for (;;) {
        const int child = children[random() % children.size()];
        const QString name = app.child.find(child)->childName;
        switch (random() % 5) {
            case 0: {
                say(u"begin deposit %1"_s.arg(child));
                const Money amount = Money::fromRaw(qint64(random() % 5000000) + 100);
                if (saveDeposit(app, {child, name, amount, u"现金"_s, {}, app.clock->today()}).done)
                    say(u"ok deposit %1"_s.arg(app.cashFlow.count()));
                break;
            }
            case 1: {
                ReceiptDraft d;
                d.code = *app.store.nextReceiptCode(app.clock->today());
                d.date = app.clock->today();
                d.childId = child;
                d.childName = name;
                d.mode = u"现金"_s;
                d.lines = someLines(app, random);
                say(u"begin receipt %1"_s.arg(d.code));
                if (auto out = saveReceipt(app, d); out.saved)
                    say(u"ok receipt %1"_s.arg(out.saved->transId));
                break;
            }
            case 2:
                if (Id t = anyReceipt()) {
                    ReceiptDraft d = editOf(app, t);
                    d.lines = someLines(app, random);
                    d.arrears = Money::fromInt(qint64(random() % 50));
                    say(u"begin edit %1"_s.arg(t));
                    if (auto out = saveReceipt(app, d); out.saved)
                        say(u"ok edit %1 %2"_s.arg(t).arg(out.saved->transId));
                }
                break;
            case 3:
                if (Id t = anyReceipt(); t && app.trans.find(t)->transArrears > Money()) {
                    say(u"begin collect %1"_s.arg(t));
                    const Collection c{t,         name, app.trans.find(t)->transArrears,
                                       u"现金"_s, {},   app.clock->today()};
                    if (saveCollection(app, c).done) say(u"ok collect %1"_s.arg(t));
                }
                break;
            case 4:
                if (Id t = anyReceipt(); t && random() % 3 == 0) {
                    say(u"begin void %1"_s.arg(t));
                    if (voidReceipt(app, t).done) say(u"ok void %1"_s.arg(t));
                }
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) return 2;
    const QString& folder = args[1];
    std::mt19937 random(args[2].toUInt());
    const QString& mode = args[3];

    if (mode == u"grow"_s || mode == u"fold"_s) killer::install();
    // In WAL mode nothing but the fold writes to the book's own file.
    killer::armed = mode == u"fold"_s;
    AppContext app(folder);
    SystemClock clock;
    app.clock = &clock;
    if (!app.conn.open(folder + u"/Data.sdb"_s) || !app.local.open(folder) || !openData(app)) return 3;
    auto settings = screenSettings(app.store, folder);
    if (!settings) return 3;
    app.settings = *settings;
    app.userId = 0;

    if (mode == u"money"_s) moneyForEver(app, random);
    if (mode == u"grow"_s) {
        grow(app, args.value(4).toInt());
        return 0;
    }
    if (mode == u"fold"_s) return 0;
    const QString archive = args.value(4);
    for (int n = 1;; ++n) {
        say(u"begin %1 %2"_s.arg(mode).arg(n));
        const auto done =
            mode == u"backup"_s ? backupData(app.conn, archive) : restoreData(app.conn, archive);
        if (!done) return 4;
        if (mode == u"restore"_s && !app.conn.open(folder + u"/Data.sdb"_s)) return 5;
        say(u"ok %1 %2"_s.arg(mode).arg(n));
    }
}
