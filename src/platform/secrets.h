#pragma once

#include "platform/result.h"

#include <QString>

namespace tamsel {

// The stored form of a password: empty for an empty password, otherwise "$a" and the Base64 of a random
// salt and an Argon2id hash, 50 characters in all.
QString hashPassword(const QString& password);
// True when the stored form belongs to the typed password. A stored value that is the Base64 of the
// password's GBK bytes (the older form) matches too; an empty stored value matches only an empty password.
bool passwordMatches(const QString& stored, const QString& typed);

// A secret kept in the database that travels in every backup: sealed under a random key held in a file
// that only the owner may read, outside the database.
class SecretBox {
  public:
    explicit SecretBox(QString keyFile) : keyFile_(std::move(keyFile)) {}
    // "$s" and the Base64 of nonce and cipher text; the empty text stays empty. Refused, with the file and
    // the reason, when the key file cannot be read or written.
    Result<QString> seal(const QString& plain);
    // A value without the mark is taken as it stands; one that cannot be opened (another machine's key, a
    // damaged text) counts as empty.
    QString open(const QString& stored) const;

  private:
    QString keyFile_;
};

}  // namespace tamsel
