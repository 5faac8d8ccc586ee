#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace tamsel {

// A small keyed store of sections and entries, kept in one INI file. A damaged file reads as empty.
class KeyedStore {
  public:
    explicit KeyedStore(const QString& path);
    ~KeyedStore();
    KeyedStore(const KeyedStore&) = delete;
    KeyedStore& operator=(const KeyedStore&) = delete;

    void iniset(const QString& section);
    QString iniread(const QString& key, const QString& defaultValue) const;
    void iniwrite(const QString& key, const QString& value);
    // Writes pending entries to the file.
    void sync();

  private:
    std::unique_ptr<QSettings> settings_;
    QString section_;
};

}  // namespace tamsel
