// The client library of the SMS gateway, bound by name by the program. Every call is one HTTP POST to the
// service's address with the fields of the call, form-encoded in UTF-8; the service answers with a decimal
// number as the whole body. See docs/sms-gateway.md. An office whose provider speaks another protocol
// replaces this library.
#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QUrl>

#include <utility>
#include <vector>

#if defined(_WIN32)
#define SMSGATE_EXPORT extern "C" __declspec(dllexport)
#else
#define SMSGATE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int kNoConnection = -3;
constexpr int kTimedOut = -4;
constexpr int kOther = -5;
// How long one call may take, from connecting to the end of the answer.
constexpr int kTimeLimitMs = 15000;

// The address given by setWebService.
QUrl& serviceAddress() {
    static QUrl address;
    return address;
}

// Why the last call failed, in GBK, where its code alone does not say it; empty otherwise.
QByteArray& lastErrorText() {
    static QByteArray text;
    return text;
}

QString fromGbk(const char* text) {
    if (!text) return {};
    QStringDecoder decode("GB18030");
    return decode(QByteArrayView(text));
}

// Only https leaves the machine; plain http is for a service on this machine.
bool allowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == u"https"_s) return true;
    if (url.scheme() != u"http"_s) return false;
    const QHostAddress host(url.host());
    return url.host() == u"localhost"_s || (!host.isNull() && host.isLoopback());
}

int post(const std::vector<std::pair<const char*, QString>>& fields) {
    lastErrorText().clear();
    const QUrl url = serviceAddress();
    if (!allowed(url)) return kNoConnection;
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += name;
        body += '=';
        body += value.toUtf8().toPercentEncoding();
    }
    QNetworkAccessManager network;
    // A redirect is followed only where the address rule holds for its target too: the account and the
    // password go with it.
    network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      u"application/x-www-form-urlencoded; charset=utf-8"_s);
    request.setTransferTimeout(kTimeLimitMs);
    QNetworkReply* reply = network.post(request, body);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QUrl refusedTarget;
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (allowed(target)) {
            emit reply->redirectAllowed();
            return;
        }
        refusedTarget = target;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    limit.start(kTimeLimitMs);
    if (!reply->isFinished()) loop.exec();
    limit.stop();
    const QNetworkReply::NetworkError error = reply->error();
    const QByteArray answer = reply->isOpen() ? reply->readAll().trimmed() : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (!refusedTarget.isEmpty()) {
        QStringEncoder gbk("GB18030");
        lastErrorText() =
            gbk(u"短信服务把请求转到了 "_s + refusedTarget.toDisplayString(QUrl::RemoveUserInfo) +
                u"，这个地址不是 https，也不在本机，帐号和密码不能发往那里，没有发送。"_s);
        return kNoConnection;
    }
    if (timedOut || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError)
        return kTimedOut;
    // No answer came at all, or none from where a redirect led (the status is then the redirect's).
    if (status == 0 ||
        (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError))
        return kNoConnection;
    if (error != QNetworkReply::NoError || status != 200) return kOther;
    bool ok = false;
    const int result = answer.toInt(&ok);
    return ok ? result : kOther;
}

}  // namespace

SMSGATE_EXPORT int setWebService(const char* address) {
    serviceAddress() = QUrl(fromGbk(address).trimmed());
    return 0;
}

SMSGATE_EXPORT int validateUser(const char* account, const char* password) {
    return post(
        {{"action", u"validateUser"_s}, {"account", fromGbk(account)}, {"password", fromGbk(password)}});
}

SMSGATE_EXPORT int sendBatchMessage(const char* account, const char* password, const char* numbers,
                                    const char* text) {
    return post({{"action", u"sendBatchMessage"_s},
                 {"account", fromGbk(account)},
                 {"password", fromGbk(password)},
                 {"numbers", fromGbk(numbers)},
                 {"text", fromGbk(text)}});
}

// Why the last call of validateUser or sendBatchMessage failed, where its code does not say it all (a
// redirect to an address that is not safe); the empty text otherwise. GBK, owned by the library.
SMSGATE_EXPORT const char* lastError() {
    return lastErrorText().constData();
}

// Timed messages are not offered by this service.
SMSGATE_EXPORT int sendTimelyMessage(const char*, const char*, const char*, const char*, const char*) {
    return kOther;
}
