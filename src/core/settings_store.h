#pragma once

#include "core/connection.h"
#include "platform/date_time.h"
#include "platform/result.h"

#include <QString>

namespace tamsel {

// The table Setting as a keyed store: the settings, the administrator's password and the id counters.
// Keys compare without regard to case. Every statement runs in the connection's current span, so ids drawn
// by a save that rolls back are handed out again.
class SettingsStore {
  public:
    explicit SettingsStore(Connection& conn) : conn_(conn) {}

    // The value trimmed; a missing key is created with the default.
    Result<QString> readValue(const QString& key, const QString& defaultValue);
    Result<void> writeValue(const QString& key, const QString& value);
    // The counter's number plus one, stored back; the first id is 1. Fails rather than hand out an id that
    // was not stored.
    Result<int> getNextId(const QString& key);
    // The next receipt number of a day: "SF", yyyymmdd and the day's three-digit sequence.
    Result<QString> nextReceiptCode(DateTime day);

    // The integer part of a decimal text, 0 when it is no number ("10.00" -> 10).
    static qint64 integerPart(const QString& text);

  private:
    Connection& conn_;
};

// The 16 settings as the run holds them.
struct Settings {
    QString exact;
    QString shutDownType;
    QString ethnic;
    QString sid;
    QString chargePrt;
    QString prepayment;
    QString childTypeNew;
    QString childChargeLevelNew;
    QString chargeMode;
    QString unitName;
    QString smsName;
    QString smsPassword;
    QString smsSign;
    bool autoBackup = true;
    int backupTimes = 10;
    QString backupDir;
};

// Reads the 16 settings in their order, creating missing ones with their defaults.
Result<Settings> screenSettings(SettingsStore& store, const QString& programFolder);
// The folder that a BackupDir names. A relative one, as the default "sysbak/" is, hangs from the program
// folder, so that a copied program folder keeps its backups in its own.
QString backupFolder(const QString& backupDir, const QString& programFolder);
// The key that seals the SMS gateway's password: a file of the program folder, never in a backup.
QString smsKeyFile(const QString& programFolder);

}  // namespace tamsel
