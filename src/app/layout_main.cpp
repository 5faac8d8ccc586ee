// Lays out a program folder beside the installed executable: the backup folder, the receipt templates that
// are missing, an empty SmsGate.ini, and a new Data.sdb when there is none. It never overwrites a database,
// a template or the SMS settings.
#include "core/database.h"
#include "platform/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const QString& sub : {u"sysbak"_s, u"Report"_s, u"sendsmslog"_s})
        if (!folder.mkpath(sub)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.filePath(sub)));
            return 1;
        }
    QDirIterator stock(folder.filePath(u"templates"_s), QDir::Files);
    while (stock.hasNext()) {
        const QString source = stock.next();
        const QString target = folder.filePath(u"Report/"_s + stock.fileName());
        if (!QFile::exists(target) && !tamsel::copyWholeFile(source, target)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(target));
            return 1;
        }
    }
    // The SMS service's address is the office's to fill in.
    const QString smsIni = folder.filePath(u"SmsGate.ini"_s);
    if (!QFile::exists(smsIni) && !tamsel::writeWholeFile(smsIni, "address=\n")) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(smsIni));
        return 1;
    }
    const QString database = folder.filePath(u"Data.sdb"_s);
    if (!QFile::exists(database)) {
        if (auto made = tamsel::createDatabase(database); !made) {
            std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(database),
                         qPrintable(made.error().text));
            return 1;
        }
    }
    return 0;
}
