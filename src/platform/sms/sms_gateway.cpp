/*
 * Loads the SMS client library at run time and puts its C functions behind the SmsGateway
 * interface. bindSmsGate() hands out a gateway only after the file has loaded and the required
 * functions were found; from then on each call encodes its texts, goes through a function pointer
 * and returns the library's number unchanged.
 */
#include "platform/sms/sms_gateway.h"

#include <QByteArray>
#include <QLibrary>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

using SetWebService = int (*)(const char*);
using ValidateUser = int (*)(const char*, const char*);
using SendBatchMessage = int (*)(const char*, const char*, const char*, const char*);
using SendTimelyMessage = int (*)(const char*, const char*, const char*, const char*, const char*);
using LastError = const char* (*)();

// GB18030 extends GBK to the whole of Unicode, so characters outside GBK get a code of their own
// too.
QByteArray gbk(const QString& text) {
    QStringEncoder encode("GB18030");
    return encode(text);
}

class LibraryGateway final : public SmsGateway {
  public:
    explicit LibraryGateway(std::unique_ptr<QLibrary> library) : library_(std::move(library)) {}
    // Must succeed before any other method is called, since those use the four required pointers
    // without a test. resolve() looks up the bare name only, so the function types above have to
    // agree with what the library exports.
    bool bind() {
        setWebService_ = reinterpret_cast<SetWebService>(library_->resolve("setWebService"));
        validateUser_ = reinterpret_cast<ValidateUser>(library_->resolve("validateUser"));
        sendBatch_ = reinterpret_cast<SendBatchMessage>(library_->resolve("sendBatchMessage"));
        sendTimely_ = reinterpret_cast<SendTimelyMessage>(library_->resolve("sendTimelyMessage"));
        lastError_ = reinterpret_cast<LastError>(library_->resolve("lastError"));  // not every library has it
        return setWebService_ && validateUser_ && sendBatch_ && sendTimely_;
    }
    void setWebService(const QString& address) override { setWebService_(gbk(address).constData()); }
    // The encoded texts are temporaries that live until the call returns; the library gets
    // pointers that are good for that long only. The same holds for the other calls.
    int validateUser(const QString& account, const QString& password) override {
        return validateUser_(gbk(account).constData(), gbk(password).constData());
    }
    int sendBatchMessage(const QString& account, const QString& password, const QString& numbers,
                         const QString& text) override {
        return sendBatch_(gbk(account).constData(), gbk(password).constData(), gbk(numbers).constData(),
                          gbk(text).constData());
    }
    int sendTimelyMessage(const QString& account, const QString& password, const QString& numbers,
                          const QString& text, const QString& when) override {
        return sendTimely_(gbk(account).constData(), gbk(password).constData(), gbk(numbers).constData(),
                           gbk(text).constData(), gbk(when).constData());
    }
    QString lastError() override {
        // A library without this function and one that answers null both read as no further
        // reason.
        const char* text = lastError_ ? lastError_() : nullptr;
        if (!text) return {};
        QStringDecoder decode("GB18030");
        return decode(QByteArrayView(text));
    }

  private:
    std::unique_ptr<QLibrary> library_;
    SetWebService setWebService_ = nullptr;
    ValidateUser validateUser_ = nullptr;
    SendBatchMessage sendBatch_ = nullptr;
    SendTimelyMessage sendTimely_ = nullptr;
    LastError lastError_ = nullptr;
};

}  // namespace

std::unique_ptr<SmsGateway> bindSmsGate(const QString& libraryPath) {
    auto library = std::make_unique<QLibrary>(libraryPath);
    if (!library->load()) return nullptr;
    auto gateway = std::make_unique<LibraryGateway>(std::move(library));
    if (!gateway->bind()) return nullptr;
    return gateway;
}

bool acceptableServiceAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == u"https"_s) return true;
    const QString host = url.host();
    const bool local =
        host == u"localhost"_s || host == u"::1"_s ||
        (host.startsWith(u"127."_s) && host.count(u'.') == 3 &&
         std::all_of(host.begin(), host.end(), [](QChar c) { return c.isDigit() || c == u'.'; }));
    return url.scheme() == u"http"_s && local;
}

}  // namespace tamsel
