#pragma once

#include "core/connection.h"
#include "core/local_tables.h"
#include "core/services.h"
#include "core/settings_store.h"
#include "core/table.h"
#include "core/tables.h"
#include "platform/keyed_store.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace tamsel {

class PrinterCatalog;

// The state of the run that every screen reads and writes: the connection, one data object per table, the
// settings, who is working, and the services that reach outside the program. There are no other globals.
class AppContext {
  public:
    explicit AppContext(QString programFolder);

    QString programFolder;
    QString version = QStringLiteral("2.67");
    int themeType = -1;

    Connection conn;
    SettingsStore store{conn};
    LocalTables local;

    Table<Child> child{conn};
    Table<ChildType> childType{conn};
    Table<Handle> handle{conn};
    Table<Department> department{conn};
    Table<Position> position{conn};
    Table<Teacher> teacher{conn};
    Table<Trans> trans{conn};
    Table<ChargeList> chargeList{conn};
    Table<SysUser> sysUser{conn};
    Table<Permit> permit{conn,
                         QStringLiteral("1=0")};  // starts empty; the operator editor fills it per operator
    Table<ChargeItem> chargeItem{conn};
    Table<ChargeLevel> chargeLevel{conn};
    Table<Parents> parents{conn};
    Table<Assess> assess{conn};
    Table<ExpendItem> expendItem{conn};
    Table<ExpendList> expendList{conn};
    Table<PayMode> payMode{conn};
    Table<CashFlow> cashFlow{conn};
    Table<Leave> leave{conn};
    Table<Sms> sms{conn};
    Table<OweList> oweList{conn};
    // The accounts workspace reads these as it first opens; an older book gets the tables then.
    Table<Account> account{conn};
    Table<AccountType> accountType{conn};
    Table<CapitalType> capitalType{conn};
    Table<Capital> capital{conn};

    // The data objects in the order the start fills them.
    std::vector<TableBase*> tables() {
        return {&child,      &childType,  &handle,  &department, &position,    &teacher, &trans,
                &chargeList, &sysUser,    &permit,  &chargeItem, &chargeLevel, &parents, &assess,
                &expendItem, &expendList, &payMode, &cashFlow,   &leave,       &sms,     &oweList};
    }

    Settings settings;
    QString seleNodeKey;
    int userId = -1;
    QString userName = QStringLiteral("未登录");

    // The main screen, once it exists.
    QObject* screen = nullptr;
    // The account overview while it is open; the other account screens tell it what they changed.
    QPointer<QObject> wizard;

    Messages* messages = nullptr;
    Clock* clock = nullptr;
    Screens* screens = nullptr;
    WaitNotice* wait = nullptr;
    FilePicker* files = nullptr;
    // The printers; the system's own when none is set.
    PrinterCatalog* printers = nullptr;
    // The printer, paper and orientation last chosen for a printed list; they hold for the run.
    struct ListPaper {
        QString printer;
        int sizeId = 0;  // the standard size, or 0 for the paper below
        QString name;
        double width = 0;  // millimetres, upright
        double height = 0;
        bool landscape = false;
    };
    std::optional<ListPaper> listPaper;
    // Each grid's column widths and hidden columns, from run to run.
    KeyedStore* layouts = nullptr;

    bool isAdministrator() const { return userId == 0; }
    QString path(const QString& relative) const;
};

// The data-error message for a failed read, save or statement.
void dataErr(AppContext& app, const Error& error);
// A failure as the office is told it: one of the database's (it carries the database's code) through the
// data-error message, one in the program's own words as it stands, under the title given.
void tellFailure(AppContext& app, const QString& title, const Error& error);
// What went wrong as that message tells it: the kinds of database failure that an office meets in its own
// words, SQLite's after them.
QString dataErrorText(const Error& error);
// Shows the wait notice, the default text when none is given; clearwait removes it.
void showWait(AppContext& app, const QString& text = {});
void clearwait(AppContext& app);

}  // namespace tamsel
