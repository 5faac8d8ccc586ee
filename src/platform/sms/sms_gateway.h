#pragma once

#include <QString>

#include <memory>

namespace tamsel {

// The SMS gateway as the program sees it: the four calls of the client library, with the results that the
// library gives (1 accepted and 0 refused for a login; a negative error code or an accepted batch for a
// send).
class SmsGateway {
  public:
    virtual ~SmsGateway() = default;
    virtual void setWebService(const QString& address) = 0;
    virtual int validateUser(const QString& account, const QString& password) = 0;
    // numbers: each number followed by ";", at most 1000 of them.
    virtual int sendBatchMessage(const QString& account, const QString& password, const QString& numbers,
                                 const QString& text) = 0;
    virtual int sendTimelyMessage(const QString& account, const QString& password, const QString& numbers,
                                  const QString& text, const QString& when) = 0;
    // Why the last login or send failed where its code does not say it all; empty when the library tells
    // nothing more.
    virtual QString lastError() { return {}; }
};

// Binds the four functions of the client library file (its name without the platform's suffix); nothing
// when the file or one of the functions is missing. Texts cross in GBK. A library may also export
// lastError, which tells why a call failed.
std::unique_ptr<SmsGateway> bindSmsGate(const QString& libraryPath);

// A service address the program hands over: https, or plain http to a service on this machine.
bool acceptableServiceAddress(const QString& address);

}  // namespace tamsel
