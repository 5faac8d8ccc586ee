/*
 * Keeps named text values in the database and builds on them the id counters, the daily receipt
 * numbers and the settings struct of a run. The other methods reach the database through readValue
 * and writeValue: getNextId reads a counter and stores the raised number before handing it out,
 * and nextReceiptCode draws from a counter whose key holds the day. screenSettings reads a list of
 * keys in order, then unseals the password, settles the backup folder and converts the two values
 * that are not text.
 */
#include "core/settings_store.h"

#include "platform/secrets.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tamsel {

Result<QString> SettingsStore::readValue(const QString& key, const QString& defaultValue) {
    auto found = conn_.query(u"SELECT SettingValue FROM Setting WHERE SettingId=?"_s, {key});
    if (!found) return found.error();
    if (found->empty()) {
        // A book that refuses writes for the run still starts on the default.
        auto inserted = conn_.execute(u"INSERT INTO Setting (SettingId, SettingValue) VALUES (?, ?)"_s,
                                      {key, defaultValue});
        if (!inserted && !conn_.writesRefused()) return inserted.error();
        // The row gets the default as given, but the caller gets it trimmed, the same text that a
        // later read of the row would give.
        return defaultValue.trimmed();
    }
    const Value& v = found->rows[0][0];
    if (const auto* text = std::get_if<QString>(&v)) return text->trimmed();
    if (const auto* number = std::get_if<qint64>(&v)) return QString::number(*number);
    // A stored NULL, or a value that is neither text nor integer, gives the empty text and not the
    // default.
    return QString();
}

Result<void> SettingsStore::writeValue(const QString& key, const QString& value) {
    auto updated = conn_.execute(u"UPDATE Setting SET SettingValue=? WHERE SettingId=?"_s, {value, key});
    if (!updated) return updated.error();
    // No updated row means that the key is not there yet, so it is created now.
    if (*updated == 0) {
        auto inserted =
            conn_.execute(u"INSERT INTO Setting (SettingId, SettingValue) VALUES (?, ?)"_s, {key, value});
        if (!inserted) return inserted.error();
    }
    return {};
}

// Accepts an optional sign, digits and an optional fraction, which is dropped and not rounded:
// "-3.7" gives -3 and ".5" gives 0. The whole text must fit this form, so "12a" gives 0 and not
// 12.
qint64 SettingsStore::integerPart(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    qint64 value = 0;
    const qsizetype start = i;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        if (value > (INT32_MAX - 9) / 10) return 0;
        value = value * 10 + (t[i].unicode() - u'0');
    }
    bool fraction = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) fraction = true;
    }
    if (i != t.size() || (i == start && !fraction)) return 0;
    return negative ? -value : value;
}

Result<int> SettingsStore::getNextId(const QString& key) {
    auto current = readValue(key, u"0"_s);
    if (!current) return current.error();
    const qint64 next = integerPart(*current) + 1;
    // A negative counter ends here before anything is written: a stored "-5" would give -4.
    if (next > INT32_MAX || next < 1) return failure(u"编号计数器“"_s + key + u"”已超出范围。"_s);
    if (auto stored = writeValue(key, QString::number(next)); !stored) return stored.error();
    return int(next);
}

Result<QString> SettingsStore::nextReceiptCode(DateTime day) {
    const QString date = day.date().toString(u"yyyyMMdd"_s);
    auto sequence = getNextId(u"SF"_s + date);
    if (!sequence) return sequence.error();
    // After 999 the day goes on with A00 … Z99, so that the number keeps its 13 characters.
    const int n = *sequence;
    if (n <= 999) return u"SF"_s + date + QString::number(n).rightJustified(3, u'0');
    // Splits the rest into a letter and two digits: 1000 leaves 0 and gives A00, 1123 leaves 123
    // and gives B23, 3599 leaves 2599 and gives Z99.
    const int beyond = n - 1000;
    if (beyond >= 26 * 100) return failure(u"当天的收费单号已经用完（每天最多3599张），请明天再开单。"_s);
    return u"SF"_s + date + QChar(u'A' + beyond / 100) +
           QString::number(beyond % 100).rightJustified(2, u'0');
}

Result<Settings> screenSettings(SettingsStore& store, const QString& programFolder) {
    Settings s;
    struct Entry {
        const char16_t* key;
        QString defaultValue;
        QString* target;
    };
    QString autoBackup, backupTimes;
    const QString backupDir = u"sysbak/"_s;
    // The targets point into s and at the two local texts, which serve the fields that are not
    // strings and are converted after the loop.
    const Entry entries[] = {
        {u"Exact", u"模糊匹配"_s, &s.exact},
        {u"ShutDownType", u"是"_s, &s.shutDownType},
        {u"Ethnic", u"汉族"_s, &s.ethnic},
        {u"Sid", u"是"_s, &s.sid},
        {u"ChargePrt", u"标准"_s, &s.chargePrt},
        {u"Prepayment", u"是"_s, &s.prepayment},
        {u"ChildTypeNew", u"1"_s, &s.childTypeNew},
        {u"ChildChargeLevelNew", u"1"_s, &s.childChargeLevelNew},
        {u"ChargeMode", u"日常收费二"_s, &s.chargeMode},
        {u"UnitName", u"Orvane软件"_s, &s.unitName},
        {u"SmsName", QString(), &s.smsName},
        {u"SmsPassword", QString(), &s.smsPassword},
        {u"SmsSign", u"Orvane软件"_s, &s.smsSign},
        {u"AutoBackup", u".T."_s, &autoBackup},
        {u"BackupTimes", u"10"_s, &backupTimes},
        {u"BackupDir", backupDir, &s.backupDir},
    };
    for (const Entry& e : entries) {
        auto value = store.readValue(QString::fromUtf16(e.key), e.defaultValue);
        if (!value) return value.error();
        *e.target = *value;
    }
    // The gateway password is kept sealed; a value this machine cannot open counts as empty.
    s.smsPassword = SecretBox(smsKeyFile(programFolder)).open(s.smsPassword);
    // Books of earlier versions hold this folder's own default as a full path, which a copy of the program
    // folder would take along; it is kept as the relative default again. A value that cannot be written
    // back is used as it stands.
    if (!QDir::isRelativePath(s.backupDir) &&
        backupFolder(s.backupDir, programFolder) == backupFolder(backupDir, programFolder) &&
        store.writeValue(u"BackupDir"_s, backupDir).ok())
        s.backupDir = backupDir;
    // Only the exact text ".T." turns the backup on.
    s.autoBackup = autoBackup == u".T."_s;
    // integerPart stays within the range of int, so the cast loses nothing.
    s.backupTimes = int(SettingsStore::integerPart(backupTimes));
    return s;
}

QString backupFolder(const QString& backupDir, const QString& programFolder) {
    const QString typed = QDir::fromNativeSeparators(backupDir.trimmed());
    // Without this an empty setting would resolve to the program folder itself.
    if (typed.isEmpty()) return {};
    // An absolute path stays as it is; "sysbak/" under "/prog" becomes "/prog/sysbak". The
    // cleaning drops the closing slash and any "..", which lets screenSettings compare two
    // spellings of one folder.
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(typed));
}

QString smsKeyFile(const QString& programFolder) {
    return QDir(programFolder).filePath(u"Secret.key"_s);
}

}  // namespace tamsel
