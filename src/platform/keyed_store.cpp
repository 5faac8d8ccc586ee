#include "platform/keyed_store.h"

#include <QSettings>

namespace tamsel {

KeyedStore::KeyedStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

KeyedStore::~KeyedStore() {
    settings_->sync();
}

void KeyedStore::iniset(const QString& section) {
    section_ = section;
}

QString KeyedStore::iniread(const QString& key, const QString& defaultValue) const {
    if (settings_->status() != QSettings::NoError) return defaultValue;
    const QVariant v = settings_->value(section_ + u'/' + key);
    return v.isValid() ? v.toString() : defaultValue;
}

void KeyedStore::iniwrite(const QString& key, const QString& value) {
    settings_->setValue(section_ + u'/' + key, value);
}

void KeyedStore::sync() {
    settings_->sync();
}

}  // namespace tamsel
