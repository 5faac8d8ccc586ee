#include "children/rules/sms_send.h"

#include "platform/file_errors.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

Refusal refuse(const QString& message) {
    return Refusal{message, u"短信助理"_s, MessageIcon::Warning, QString()};
}

QString stamp(DateTime at) {
    return QLocale().toString(at.date(), QLocale::ShortFormat) + u' ' +
           at.toQDateTime().time().toString(u"HH:mm:ss"_s);
}

// The gateway's own text for one of its codes; empty for a code it gives none.
QString gatewayCodeText(int code) {
    static const QHash<int, QString> texts = {
        {-1, u"余额不足."_s},
        {-2, u"帐号或密码错误."_s},
        {-3, u"连接服务商失败."_s},
        {-4, u"超时."_s},
        {-5, u"其他错误."_s},
        {-6, u"短信内容为空."_s},
        {-7, u"目标号码为空."_s},
        {-8, u"用户通道设置不对，需要设置三个通道."_s},
        {-9, u"捕获未知异常."_s},
        {-10, u"超过最大定时时间限制."_s},
        {-11, u"目标号码在黑名单里."_s},
        {-12, u"消息内容包含禁用词语."_s},
        {-13, u"没有权限使用该网关."_s},
        {-14, u"找不到对应的Channel ID."_s},
    };
    return texts.value(code);
}

}  // namespace

bool validSmsNumber(const QString& tel) {
    static const QRegularExpression digits(u"^[0-9]{11}$"_s);
    return digits.match(tel.trimmed()).hasMatch();
}

std::vector<SmsNumber> smsNumbers(const QStringList& tels) {
    std::vector<SmsNumber> out;
    out.reserve(size_t(tels.size()));
    for (const QString& t : tels) out.push_back(SmsNumber{t, validSmsNumber(t), QString()});
    return out;
}

QStringList splitTypedNumbers(const QString& typed) {
    static const QRegularExpression separators(u"[;；]"_s);
    QStringList out;
    for (const QString& piece : typed.split(separators)) {
        const QString t = piece.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

int validCount(const std::vector<SmsNumber>& numbers) {
    int n = 0;
    for (const SmsNumber& s : numbers) n += s.valid ? 1 : 0;
    return n;
}

QString smsCountText(const QString& text) {
    const qsizetype count = text.trimmed().size();
    const qsizetype parts = (count + kSmsPart - 1) / kSmsPart;
    return u"短信内容70字/条,当前"_s + QString::number(count) + u"字, 共"_s + QString::number(parts) +
           u"条"_s;
}

Verdict checkSmsText(const QString& text) {
    if (text.trimmed().isEmpty()) return refuse(u"短信内容不能为空!"_s);
    if (!text.endsWith(u"】"_s)) return refuse(u"短信末尾必须加签名！"_s);
    // A text over the cap would lose its signature if it were cut, so it is not sent at all.
    if (text.size() > kSmsCap) return refuse(u"短信内容不能超过350字，请删减后再发送!"_s);
    return std::nullopt;
}

Result<QString> smsServiceAddress(const QString& programFolder) {
    const QString file = QDir(programFolder).filePath(u"SmsGate.ini"_s);
    const QString address = QSettings(file, QSettings::IniFormat).value(u"address"_s).toString().trimmed();
    if (address.isEmpty())
        return failure(u"没有短信服务的地址，请在程序目录下的文件 SmsGate.ini 中填写 address=服务地址。"_s);
    if (!acceptableServiceAddress(address))
        return failure(u"文件 SmsGate.ini 中的短信服务地址必须以 https:// 开头（本机服务可用 http://）。"_s);
    return address;
}

Verdict smsLogin(SmsGateway& gateway, const QString& address, const QString& account,
                 const QString& password) {
    gateway.setWebService(address);
    const int result = gateway.validateUser(account, password);
    if (result == 0) return refuse(u"登陆失败,错误信息:非法用户!"_s);
    if (result != 1) {
        // The library's own reason says more than its code.
        if (const QString reason = gateway.lastError(); !reason.isEmpty())
            return refuse(u"登陆失败,错误信息:"_s + reason);
        // A code with a text of its own ("连接服务商失败.") says it, with the code.
        const QString text = gatewayCodeText(result);
        const QString number = QString::number(result);
        return refuse(u"登陆失败,错误信息:"_s + (text.isEmpty() ? number : text + u"("_s + number + u")"_s));
    }
    return std::nullopt;
}

QString smsLogPath(const QString& programFolder, DateTime at) {
    const QString base =
        QDir(programFolder).filePath(u"sendsmslog/"_s + at.toQDateTime().toString(u"yyyyMMddHHmmss"_s));
    QString path = base + u".txt"_s;
    for (int n = 2; QFileInfo::exists(path); ++n) path = base + u"-"_s + QString::number(n) + u".txt"_s;
    return path;
}

SmsSendOutcome sendSmsBatches(SmsGateway& gateway, const QString& account, const QString& password,
                              const QString& text, std::vector<SmsNumber>& numbers, const QString& logPath,
                              const Clock& clock, const std::function<void(const QString&)>& notice) {
    SmsSendOutcome outcome;
    for (SmsNumber& n : numbers) n.status.clear();
    size_t lastValid = numbers.size();
    for (size_t i = numbers.size(); i-- > 0;)
        if (numbers[i].valid) {
            lastValid = i;
            break;
        }
    QString batch;
    QByteArray lines;
    std::vector<size_t> waiting;
    int running = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        SmsNumber& n = numbers[i];
        if (!n.valid) continue;
        const QString tel = n.tel.trimmed();
        batch += tel + u';';
        ++running;
        lines += (QString::number(running) + u';' + tel + u';' + stamp(clock.now())).toUtf8() + '\r';
        n.status = u"等待发送"_s;
        waiting.push_back(i);
        if (waiting.size() < size_t(kSmsBatch) && i != lastValid) continue;
        if (notice) notice(batch);
        ++outcome.batches;
        const int result = gateway.sendBatchMessage(account, password, batch, text);
        if (result < 0) {
            outcome.refusedCode = result;
            outcome.reason = gateway.lastError();
            for (size_t w : waiting) numbers[w].status = u"发送失败"_s;
            return outcome;
        }
        for (size_t w : waiting) numbers[w].status = u"发送成功"_s;
        if (outcome.logError.isEmpty()) {
            const QString folder = QFileInfo(logPath).absolutePath();
            if (!QDir().mkpath(folder))
                outcome.logError = folderErrorText(folder);
            else if (auto logged = appendWholeFile(logPath, lines); !logged)
                outcome.logError = logged.error().text;
        }
        batch.clear();
        lines.clear();
        waiting.clear();
    }
    return outcome;
}

QString smsErrorText(int code, const QString& reason) {
    if (!reason.isEmpty()) return u"发送错误,错误信息:"_s + reason;
    const QString text = gatewayCodeText(code);
    return u"发送错误,错误信息:"_s + (text.isEmpty() ? QString::number(code) : text);
}

}  // namespace tamsel
