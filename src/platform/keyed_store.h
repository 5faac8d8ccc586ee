#pragma once

#include "platform/result.h"

#include <QMap>
#include <QString>

namespace tamsel {

// A small keyed store of sections and entries, kept in one INI file that is always written whole. A file
// that is no such store reads as empty.
class KeyedStore {
  public:
    explicit KeyedStore(const QString& path);
    ~KeyedStore();
    KeyedStore(const KeyedStore&) = delete;
    KeyedStore& operator=(const KeyedStore&) = delete;

    void iniset(const QString& section);
    QString iniread(const QString& key, const QString& defaultValue) const;
    void iniwrite(const QString& key, const QString& value);
    // Writes pending entries to the file; when it cannot, the file stays as it was and they stay pending.
    Result<void> sync();

  private:
    QString path_;
    QMap<QString, QMap<QString, QString>> sections_;
    QString section_;
    bool pending_ = false;
};

}  // namespace tamsel
