/*
 * Checks, seals and stores the system settings. The caller first runs checkSettings, then
 * sealSmsPassword, and hands the sealed text to saveSettings, which writes it in place of the
 * plain password.
 */
#include "admin/rules/settings_rules.h"

#include "platform/secrets.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tamsel {

Verdict checkSettings(const Settings& next, const QString& programFolder) {
    const QString folder = backupFolder(next.backupDir, programFolder);
    // An empty folder is tested separately because QDir would take it as the current directory and
    // find it existing.
    if (next.autoBackup && (folder.isEmpty() || !QDir(folder).exists()))
        return Refusal{u"备份路径不存在！"_s, u"错误"_s, MessageIcon::Critical, u"backupDir"_s};
    return std::nullopt;
}

Result<QString> sealSmsPassword(const QString& programFolder, const QString& password) {
    auto sealed = SecretBox(smsKeyFile(programFolder)).seal(password);
    if (!sealed) return failure(u"系统设置没有保存：短信密码要加密后保存，但"_s + sealed.error().text);
    return sealed;
}

Result<void> saveSettings(AppContext& app, const Settings& next, const QString& sealedPassword) {
    // All values are stored as text: the flag becomes .T. or .F., and a count of 7 becomes "7".
    const std::pair<QString, QString> values[] = {
        {u"UnitName"_s, next.unitName},
        {u"ShutDownType"_s, next.shutDownType},
        {u"Exact"_s, next.exact},
        {u"Ethnic"_s, next.ethnic},
        {u"Sid"_s, next.sid},
        {u"ChargePrt"_s, next.chargePrt},
        {u"Prepayment"_s, next.prepayment},
        {u"ChildTypeNew"_s, next.childTypeNew},
        {u"ChildChargeLevelNew"_s, next.childChargeLevelNew},
        {u"ChargeMode"_s, next.chargeMode},
        {u"SmsName"_s, next.smsName},
        {u"SmsPassword"_s, sealedPassword},
        {u"SmsSign"_s, next.smsSign},
        {u"AutoBackup"_s, next.autoBackup ? u".T."_s : u".F."_s},
        {u"BackupTimes"_s, QString::number(next.backupTimes)},
        {u"BackupDir"_s, next.backupDir},
    };
    if (!app.conn.beginTrans()) return app.conn.lastError();
    for (const auto& [key, value] : values) {
        // The first failed write rolls back those before it and ends the loop, so no mixture of
        // old and new settings is committed.
        if (auto written = app.store.writeValue(key, value); !written) {
            app.conn.rollbackTrans();
            return written;
        }
    }
    if (auto committed = app.conn.commitTrans(); !committed) return committed;
    // The run takes over the new settings only after the commit, so every earlier return leaves
    // app.settings untouched.
    app.settings = next;
    return {};
}

}  // namespace tamsel
