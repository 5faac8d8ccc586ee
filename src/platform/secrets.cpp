/*
 * Keeps two kinds of secret text: passwords, which can only be checked, and sealed values, which
 * can be read back. A password is hashed with a random salt kept inside the stored text, so that
 * passwordMatches() can repeat the hash and compare. A sealed value is encrypted under a key that
 * loadKey() reads from a file; seal() may create that file, open() never does.
 */
#include "platform/secrets.h"

#include "platform/file_errors.h"
#include "platform/gbk.h"
#include "platform/whole_file.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <array>

using namespace Qt::StringLiterals;

namespace tamsel {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 20;
const QString kHashMark = u"$a"_s;
const QString kSealMark = u"$s"_s;

// sodium_init() gives 0 the first time, 1 when the library was ready already and -1 on failure.
// The static keeps the first answer for the whole run, a failure included.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The cost limits are not kept in the stored text, so changing them or the algorithm here would
// stop every password hashed before from matching.
bool argon(const QByteArray& password, const unsigned char* salt, unsigned char* out) {
    static_assert(crypto_pwhash_SALTBYTES == kSaltBytes);
    return crypto_pwhash(out, kHashBytes, password.constData(), size_t(password.size()), salt,
                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

QString hashPassword(const QString& password) {
    if (password.isEmpty()) return {};
    if (!sodiumReady()) return {};
    // Salt first, the hash right behind it: 16 + 20 = 36 bytes, which make 48 Base64 characters
    // without padding, and 50 with the mark.
    std::array<unsigned char, kSaltBytes + kHashBytes> raw{};
    randombytes_buf(raw.data(), kSaltBytes);
    if (!argon(password.toUtf8(), raw.data(), raw.data() + kSaltBytes)) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(raw.data()), int(raw.size()));
    return kHashMark + QString::fromLatin1(bytes.toBase64());
}

bool passwordMatches(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (typed.isEmpty()) return false;
    if (stored.startsWith(kHashMark)) {
        const QByteArray raw = QByteArray::fromBase64(stored.mid(kHashMark.size()).toLatin1());
        // A marked text of another length falls through to the older comparison, which cannot
        // match it because Base64 has no "$".
        if (raw.size() == kSaltBytes + kHashBytes && sodiumReady()) {
            std::array<unsigned char, kHashBytes> hash{};
            const auto* salt = reinterpret_cast<const unsigned char*>(raw.constData());
            if (argon(typed.toUtf8(), salt, hash.data()))
                return sodium_memcmp(hash.data(), salt + kSaltBytes, kHashBytes) == 0;
            return false;
        }
    }
    const QByteArray older = toGbk(typed).toBase64();
    const QByteArray given = stored.toLatin1();
    return given.size() == older.size() &&
           sodium_memcmp(given.constData(), older.constData(), size_t(older.size())) == 0;
}

namespace {

// The key file's bytes, made on first use; the reason when it cannot be read or made.
Result<QByteArray> loadKey(const QString& path, bool create) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES) return key;
        return failure(u"密钥文件“%1”已损坏。"_s.arg(QDir::toNativeSeparators(path)));
    }
    // A key file that exists but cannot be opened is not replaced with a new key: the values
    // sealed under the old one could never be opened again.
    if (!create || file.exists())
        return failure(
            u"无法读取密钥文件“%1”：%2。"_s.arg(QDir::toNativeSeparators(path), fileErrorText(file)));
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    if (auto written = writeWholeFile(path, key, QFileDevice::ReadOwner | QFileDevice::WriteOwner); !written)
        return failure(
            u"无法写入密钥文件“%1”：%2。"_s.arg(QDir::toNativeSeparators(path), written.error().text));
    return key;
}

}  // namespace

Result<QString> SecretBox::seal(const QString& plain) {
    if (plain.isEmpty()) return QString();
    if (!sodiumReady()) return failure(u"加密组件无法初始化。"_s);
    const auto key = loadKey(keyFile_, true);
    if (!key) return key.error();
    const QByteArray message = plain.toUtf8();
    // Laid out as nonce, authentication tag and cipher text, so 24 + 16 bytes come on top of the
    // message. Five bytes of text make 45, which is 60 Base64 characters and 62 with the mark.
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()),
                          nonce, reinterpret_cast<const unsigned char*>(key->constData()));
    return kSealMark + QString::fromLatin1(box.toBase64());
}

QString SecretBox::open(const QString& stored) const {
    if (!stored.startsWith(kSealMark)) return stored;
    if (!sodiumReady()) return {};
    const auto loaded = loadKey(keyFile_, false);
    const QByteArray key = loaded ? *loaded : QByteArray();
    const QByteArray box = QByteArray::fromBase64(stored.mid(kSealMark.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The length test also keeps the size of plain from going negative; a box of exactly 40 bytes
    // holds an empty text.
    if (key.isEmpty() || box.size() < overhead) return {};
    QByteArray plain(box.size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return {};
    return QString::fromUtf8(plain);
}

}  // namespace tamsel
