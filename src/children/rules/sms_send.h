#pragma once

#include "core/app_context.h"
#include "core/refusal.h"
#include "platform/sms/sms_gateway.h"

#include <functional>
#include <vector>

namespace tamsel {

// One number of the SMS form's list.
struct SmsNumber {
    QString tel;
    bool valid = false;
    QString status;  // empty, "等待发送", "发送成功" or "发送失败"
};

// A mobile number is exactly 11 digits once trimmed.
bool validSmsNumber(const QString& tel);
// The list's rows for numbers handed over or typed, each marked.
std::vector<SmsNumber> smsNumbers(const QStringList& tels);
// Typed numbers: split at ";" and "；", each piece trimmed and taken whole; empty pieces are dropped.
QStringList splitTypedNumbers(const QString& typed);
int validCount(const std::vector<SmsNumber>& numbers);

constexpr int kSmsCap = 350;
constexpr int kSmsPart = 70;
constexpr int kSmsBatch = 1000;
// "短信内容70字/条,当前" + count + "字, 共" + parts + "条".
QString smsCountText(const QString& text);

// The checks before anything is sent, all under the title "短信助理".
Verdict checkSmsText(const QString& text);

// The service's address from SmsGate.ini of the program folder: https, or http on this machine.
Result<QString> smsServiceAddress(const QString& programFolder);

// setWebService and validateUser; a refused login comes back as its message.
Verdict smsLogin(SmsGateway& gateway, const QString& address, const QString& account,
                 const QString& password);

// The file of a send's log in the folder sendsmslog, named by the time of the send; a second send in the
// same second gets a name of its own.
QString smsLogPath(const QString& programFolder, DateTime at);

struct SmsSendOutcome {
    int batches = 0;      // handed over
    int refusedCode = 0;  // the gateway's code for the refused batch, 0 when none was refused
    QString reason;       // the library's reason for the refusal, where it gives one
    QString logError;     // why the log could not be written, empty when it was
};

// Hands the valid numbers over in batches of at most 1000, in list order, and keeps each row's status;
// every accepted batch adds its lines to the log. `notice` shows each batch's numbers as it goes.
SmsSendOutcome sendSmsBatches(SmsGateway& gateway, const QString& account, const QString& password,
                              const QString& text, std::vector<SmsNumber>& numbers, const QString& logPath,
                              const Clock& clock, const std::function<void(const QString&)>& notice);

// "发送错误,错误信息:" followed by the library's reason, or else the text for the code.
QString smsErrorText(int code, const QString& reason = {});

}  // namespace tamsel
