#pragma once

#include "platform/result.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace tamsel {

// A file that is written whole or not at all. The bytes go into a new file beside the target, straight
// through without a buffer (a buffer's failure at close would go unseen), every write checked by its count
// and the file by its size; only then does the new file take the target's place. Until then, and after any
// failure, an older file of that name is as it was. A failure's text is the reason in a few words ("磁盘空间
// 不足"), for the caller's own message.
class WholeFile {
  public:
    explicit WholeFile(const QString& path);
    ~WholeFile();  // a file never committed is thrown away
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Permissions, when given, are the new file's from its first byte on.
    Result<void> open(QFileDevice::Permissions permissions = {});
    // False once a write has failed; commit() then tells why.
    bool write(QByteArrayView bytes);
    // The file in its place, or the reason it is not.
    Result<void> commit();

  private:
    Error problem(const QString& reason) const;

    QSaveFile file_;
    QString path_;
    qint64 written_ = 0;
    QString failed_;
};

// Whether the writer failed on what stood at the target (an older file that could not be replaced, because
// another program holds it or it may not be changed, or a folder of that name) rather than on the disk or the
// folder that the file goes into.
bool targetInTheWay(const Error& error);
// Whether the writer failed because the disk that the file goes onto is full.
bool diskFull(const Error& error);

Result<void> writeWholeFile(const QString& path, QByteArrayView bytes,
                            QFileDevice::Permissions permissions = {});
// The file's bytes with these after them, written whole; a file that does not exist yet starts empty.
Result<void> appendWholeFile(const QString& path, QByteArrayView bytes);
Result<void> copyWholeFile(const QString& from, const QString& to);

}  // namespace tamsel
